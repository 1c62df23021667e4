// The one place the game shows advertisements through: the banner during levels, interstitials
// between levels and rewarded videos that pay through a callback; it also turns the purchase
// service's completed notice into the game's PurchaseSuccess event.
//
// Contract: authored into the scenes; the first instance becomes `instance`, keeps its scene object
// across loads and lives for the run; a later duplicate destroys its own scene object at creation.
// Callers reach it only through `instance`. A rewarded request needs a ready video and a network;
// otherwise it does nothing at all (the callback never runs). An interstitial request always ends
// in exactly one call of its callback: at once when paced out, not ready or without a network,
// otherwise when the shown ad closes or fails to show. One pending callback per kind: a new
// request replaces the one waiting. Pacing (15 s on the wall clock) applies only when ignoreTime is
// true. The analytics event goes out just before each show. A callback may outlive the screen that
// gave it: callers capture a Ref to themselves. Main thread only. Every request and how it ended is
// reported as an "ad" happening (label, level, outcome) for the app command and the window's script.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

namespace sdk {
struct AdError;
}

namespace monetisation {

class AdsManager : public engine::Behaviour {
public:
    static thread_local AdsManager* instance;
    static constexpr double kInterstitialPacingSeconds = 15.0;

    using Callback = std::function<void()>;

    Callback _rewardAdsCallBack;
    Callback _intersAdCallBack;
    // Wall clock (ms since 1970) when the last paced interstitial was let through.
    std::int64_t showIntersAdLastime = 0;

    void RequestBanner();
    void HideBanner();
    bool IsLoadedVideo() const;
    bool IsLoadedInterAd() const;
    void ShowRewardedAd(Callback callback, const std::string& keyEvent);
    void ShowInterAd(Callback callback, const std::string& keyEvent, int level, bool ignoreTime);

    // Handlers of the outside notices (public so the stand-ins' tests can name them).
    void PurchaseCompletedHandler(const std::string& product);
    void RewardedAdCompleted(const std::string& network, const std::string& placement);
    void RewardedAdSkipped(const std::string& network, const std::string& placement);
    void InterstitialAdCompleted(const std::string& network, const std::string& placement);
    void IntersAdShowFailed(const sdk::AdError& error);
    void BannerAdClickedEvent();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowRewardedAdOnMobile(Callback callback, const std::string& keyEvent);
    void ShowInterAdOnMobile(Callback callback, const std::string& keyEvent, int level);
    bool NetworkReachable() const;
    void Report(const char* kind, const std::string& label, int level, const char* outcome) const;

    // Subscription ids, dropped when the instance dies (a World ends before the process in tests).
    int purchaseSub_ = 0, completedSub_ = 0, skippedSub_ = 0, interSub_ = 0, failedSub_ = 0;
    std::string rewardLabel_, interLabel_;
    int interLevel_ = 0;
};

}  // namespace monetisation
