// Local stand-in for the ads part of the mobile services package: a banner, interstitials and
// rewarded videos with their notices, and ad removal.
//
// Process-wide, like the package. Nothing is fetched: an ad is "ready" while the stand-in's fill
// is on (and, for banners and interstitials, while ads have not been removed). A shown ad stays on
// screen until it ends: a rewarded video runs kVideoSeconds of real time and then sends the
// completed notice, or sends the skipped notice when it is closed before that; an interstitial
// sends the completed notice when it is closed (the package's notice means "closed"). Who closes
// an ad is the audience: on the desktop the player (through the views that show the ad), headless
// an audience that watches to the end (an interstitial is closed after kInterstitialSeconds) or
// one that closes every ad after kCloseEarlySeconds. A show while another ad of any kind is on
// screen is ignored, as the package does. Notices are sent from the frame (a routine of the
// stand-in host), never inside the call that showed the ad.
//
// Ad removal (RemoveAds) is kept in the preference store under the package's own key
// kAdRemovedKey, so it outlasts the run; after it no banner shows and no interstitial is ready;
// rewarded videos stay, since a player chooses to watch them. Main thread only. Tests call Reset.
#pragma once

#include <functional>
#include <string>

namespace sdk {

enum class BannerAdPosition { Top, Bottom };
enum class AdOnScreen { None, Interstitial, Rewarded };
enum class AdAudience { Player, WatchesToEnd, ClosesEarly };

class MobileAds {
public:
    static constexpr const char* kAdRemovedKey = "MobileServices.AdRemoved";
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 3.0f;
    static constexpr float kCloseEarlySeconds = 1.0f;
    static constexpr const char* kNetwork = "StandIn";
    static constexpr const char* kPlacement = "Default";

    // network, placement (as the package's notices carry them)
    using AdNotice = std::function<void(const std::string&, const std::string&)>;

    MobileAds() = delete;

    static void ShowBannerAd(BannerAdPosition position);
    static void HideBannerAd();
    static bool IsBannerShown();
    static BannerAdPosition BannerPosition();

    static bool IsRewardedAdReady();
    static void ShowRewardedAd();
    static bool IsInterstitialAdReady();
    static void ShowInterstitialAd();

    static void RemoveAds();
    static bool IsAdRemoved();

    // Subscriptions return an id for Unsubscribe.
    static int OnRewardedAdCompleted(AdNotice notice);
    static int OnRewardedAdSkipped(AdNotice notice);
    static int OnInterstitialAdCompleted(AdNotice notice);
    static void Unsubscribe(int id);

    // ---- the stand-in's own controls and what its views read
    static void SetFill(bool fill);  // on unless set otherwise
    static bool Fill();
    static void SetAudience(AdAudience audience);  // WatchesToEnd unless set otherwise
    static AdAudience Audience();
    static AdOnScreen OnScreen();
    // Real seconds the rewarded video on screen still runs; 0 when none.
    static float VideoSecondsLeft();
    // The player closes the ad on screen (a rewarded video before its end counts as skipped).
    static void CloseAd();
    // Forgets everything but the stored ad removal, and the subscriptions.
    static void Reset();
    // The World the ads showed in has ended (its host is gone): nothing is on screen any more, no
    // notice follows. A later World (the next headless game, a test) starts clear of it.
    static void WorldEnded();
};

}  // namespace sdk
