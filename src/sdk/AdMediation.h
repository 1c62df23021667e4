// Local stand-in for the ad-mediation SDK: the application-pause notification it takes, and the
// interstitial-show-failed notice it sends.
//
// Process-wide. The stand-in's interstitials come from MobileAds; when told to (FailNextShow),
// the next interstitial the package is asked to show does not appear and this SDK sends the
// show-failed notice instead, on a later frame. Main thread only; tests call Reset.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sdk {

struct AdError {
    int code = 0;
    std::string message;
};

class AdMediation {
public:
    using ShowFailedNotice = std::function<void(const AdError&)>;

    AdMediation() = delete;

    static void OnApplicationPause(bool paused);
    static int OnInterstitialAdShowFailed(ShowFailedNotice notice);
    static void Unsubscribe(int id);

    // ---- the stand-in's own controls
    static void FailNextShow();
    // Whether a failure is pending, and takes it (MobileAds asks when it shows an interstitial).
    static bool TakeFailure();
    static void NotifyShowFailed(const AdError& error);
    // Every paused flag passed, in order.
    static const std::vector<bool>& PauseFlags();
    static void Reset();
};

}  // namespace sdk
