// Local stand-in for the social-network SDK: initialisation with a completion callback, app
// activation, the login state and the current access token.
//
// Process-wide. Init completes on the next frame (a routine of the stand-in host) and succeeds
// unless a test says otherwise; nobody is ever signed in unless a test signs someone in. A token
// and the account it belongs to are secrets: this SDK never logs or reports them, and callers
// must not either (the happenings carry only whether a token is held). Main thread only; tests
// call Reset.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sdk {

struct AccessToken {
    std::string tokenString;
    std::string userId;
    std::int64_t expiresMs = 0;
};

class SocialSdk {
public:
    SocialSdk() = delete;

    static bool IsInitialized();
    static void Init(std::function<void()> onInitComplete);
    static void ActivateApp();
    static bool IsLoggedIn();
    // The token of the signed-in user; null when nobody is.
    static const AccessToken* CurrentAccessToken();

    // ---- the stand-in's own controls
    static void SetInitSucceeds(bool succeeds);
    static void SignIn(const AccessToken& token);
    static int InitRequests();
    static int Activations();
    static void Reset();
};

}  // namespace sdk
