// Banner, interstitial pacing, rewarded videos and purchase notices.
#include "monetisation/AdsManager.h"

#include "engine/scene/World.h"
#include "monetisation/FireBaseManager.h"
#include "sdk/AdMediation.h"
#include "sdk/InAppPurchases.h"
#include "sdk/MobileAds.h"
#include "sdk/ServiceHappenings.h"
#include "sdk/StandInHost.h"
#include "services/EventDispatcherExtension.h"

namespace monetisation {

// Turns show requests into SDK calls and holds the caller's callback until the SDK reports how the
// ad ended. A request stores its callback and label before the show call, and the notice handlers
// read them back, because they ignore the network and placement they are given. OnCreate claims
// the instance pointer and OnStart subscribes to the ad notices; both stop early in a duplicate.
// OnDestroy gives up the pointer and the subscriptions. The pointer is thread_local, so another
// thread has its own copy, which starts null.
thread_local AdsManager* AdsManager::instance = nullptr;

void AdsManager::OnCreate() {
    // A duplicate returns before subscribing, otherwise one purchase would post PurchaseSuccess
    // twice.
    if (instance && instance != this) {
        Owner().Destroy();
        return;
    }
    instance = this;
    Owner().DontDestroyOnLoad();
    // Pacing counts from creation, so a paced request in the first 15 seconds shows no ad.
    showIntersAdLastime = GetWorld().Time().wallClockMs;
    // Subscribed at creation rather than in OnStart, so a purchase that completes between the two
    // is still announced.
    purchaseSub_ = sdk::InAppPurchases::OnPurchaseCompleted([this](const std::string& p) { PurchaseCompletedHandler(p); });
}

void AdsManager::OnStart() {
    if (instance != this) return;
    sdk::StandInHost::Get();  // the stand-ins' host and views, before any ad is asked for
    skippedSub_ = sdk::MobileAds::OnRewardedAdSkipped([this](const std::string& n, const std::string& p) { RewardedAdSkipped(n, p); });
    completedSub_ =
        sdk::MobileAds::OnRewardedAdCompleted([this](const std::string& n, const std::string& p) { RewardedAdCompleted(n, p); });
    interSub_ = sdk::MobileAds::OnInterstitialAdCompleted(
        [this](const std::string& n, const std::string& p) { InterstitialAdCompleted(n, p); });
    failedSub_ = sdk::AdMediation::OnInterstitialAdShowFailed([this](const sdk::AdError& e) { IntersAdShowFailed(e); });
}

void AdsManager::OnDestroy() {
    // A duplicate must not clear the live instance's pointer, and it has no subscriptions of its
    // own to drop.
    if (instance != this) return;
    instance = nullptr;
    // The subscribed lambdas capture a raw this, so they must be gone before the object is.
    sdk::InAppPurchases::Unsubscribe(purchaseSub_);
    sdk::MobileAds::Unsubscribe(completedSub_);
    sdk::MobileAds::Unsubscribe(skippedSub_);
    sdk::MobileAds::Unsubscribe(interSub_);
    sdk::AdMediation::Unsubscribe(failedSub_);
}

bool AdsManager::NetworkReachable() const {
    return GetWorld().Reachability() != engine::NetworkReachability::NotReachable;
}

void AdsManager::Report(const char* kind, const std::string& label, int level, const char* outcome) const {
    if (!sdk::ServiceHappenings::Heard()) return;
    sdk::Happening h{"ad", {{"ad", kind}, {"label", label}}};
    // Level 0 stands for no level: banner and rewarded reports pass it, and the field is then left
    // out.
    if (level != 0) h.fields.emplace_back("level", std::to_string(level));
    h.fields.emplace_back("outcome", outcome);
    sdk::ServiceHappenings::Report(std::move(h));
}

// ---- banner

void AdsManager::RequestBanner() {
    Report("banner", "", 0, "requested");
    sdk::MobileAds::ShowBannerAd(sdk::BannerAdPosition::Bottom);
}

void AdsManager::HideBanner() {
    Report("banner", "", 0, "hide");
    sdk::MobileAds::HideBannerAd();
}

void AdsManager::BannerAdClickedEvent() {}

// ---- rewarded video

bool AdsManager::IsLoadedVideo() const { return sdk::MobileAds::IsRewardedAdReady() && NetworkReachable(); }

bool AdsManager::IsLoadedInterAd() const { return sdk::MobileAds::IsInterstitialAdReady() && NetworkReachable(); }

void AdsManager::ShowRewardedAd(Callback callback, const std::string& keyEvent) {
    ShowRewardedAdOnMobile(std::move(callback), keyEvent);
}

void AdsManager::ShowRewardedAdOnMobile(Callback callback, const std::string& keyEvent) {
    if (!IsLoadedVideo()) {
        // The network is asked about again to name the cause; an outage wins when the video is
        // also not ready.
        Report("rewarded", keyEvent, 0, NetworkReachable() ? "not ready" : "no network");
        return;
    }
    // Callback and label are set before the show call, so a notice arriving during that call would
    // already find them.
    _rewardAdsCallBack = std::move(callback);
    rewardLabel_ = keyEvent;
    if (FireBaseManager* analytics = FireBaseManager::instance()) analytics->LogShowRewardedAd(keyEvent);
    Report("rewarded", keyEvent, 0, "shown");
    sdk::MobileAds::ShowRewardedAd();
}

void AdsManager::RewardedAdCompleted(const std::string&, const std::string&) {
    Report("rewarded", rewardLabel_, 0, "completed");
    // Calling an empty std::function throws. The callback is cleared after it runs, so a later
    // repeat of the notice pays nothing.
    if (!_rewardAdsCallBack) return;
    // Invoke first, clear after (a copy runs, so the callback may end the screen that gave it).
    Callback callback = _rewardAdsCallBack;
    callback();
    _rewardAdsCallBack = nullptr;
}

void AdsManager::RewardedAdSkipped(const std::string&, const std::string&) {
    // Nothing is paid; the pending callback waits until the next request replaces it.
    Report("rewarded", rewardLabel_, 0, "skipped");
}

// ---- interstitial

void AdsManager::ShowInterAd(Callback callback, const std::string& keyEvent, int level, bool ignoreTime) {
    if (ignoreTime) {
        const std::int64_t now = GetWorld().Time().wallClockMs;
        // Milliseconds become seconds: a gap of 14,999 ms gives 14.999 and is paced out, while
        // 15,000 ms passes.
        const double elapsed = static_cast<double>(now - showIntersAdLastime) / 1000.0;
        if (elapsed < kInterstitialPacingSeconds) {
            Report("interstitial", keyEvent, level, "paced");
            if (callback) callback();
            return;
        }
        // The stamp moves before readiness is checked, so a request that then finds no ad still
        // restarts the 15 seconds. Requests with ignoreTime false neither read nor move it.
        showIntersAdLastime = now;
    }
    ShowInterAdOnMobile(std::move(callback), keyEvent, level);
}

void AdsManager::ShowInterAdOnMobile(Callback callback, const std::string& keyEvent, int level) {
    if (!sdk::MobileAds::IsInterstitialAdReady() || !NetworkReachable()) {
        Report("interstitial", keyEvent, level, NetworkReachable() ? "not ready" : "no network");
        if (callback) callback();
        return;
    }
    _intersAdCallBack = std::move(callback);
    interLabel_ = keyEvent;
    interLevel_ = level;
    // An interstitial with level 0 or below is still shown and reported, but sends no analytics
    // event.
    if (level > 0)
        if (FireBaseManager* analytics = FireBaseManager::instance()) analytics->LogShowIntersAd(keyEvent, level);
    Report("interstitial", keyEvent, level, "shown");
    sdk::MobileAds::ShowInterstitialAd();
}

void AdsManager::InterstitialAdCompleted(const std::string&, const std::string&) {
    Report("interstitial", interLabel_, interLevel_, "closed");
    if (!_intersAdCallBack) return;
    Callback callback = _intersAdCallBack;
    callback();
    _intersAdCallBack = nullptr;
}

void AdsManager::IntersAdShowFailed(const sdk::AdError&) {
    // A failed show releases the caller just as a closed ad does, otherwise whatever waits on the
    // callback would stall. The first of the two notices uses the callback up, so a later one only
    // reports.
    Report("interstitial", interLabel_, interLevel_, "failed");
    if (!_intersAdCallBack) return;
    Callback callback = _intersAdCallBack;
    callback();
    _intersAdCallBack = nullptr;
}

// ---- purchases

void AdsManager::PurchaseCompletedHandler(const std::string& product) {
    services::PostEvent(this, services::EventID::PurchaseSuccess, services::BoxText(product));
}

}  // namespace monetisation
