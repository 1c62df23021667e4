// The ads stand-in: readiness by fill, ads that run on the frame's clock, removal kept in the store.
#include "sdk/MobileAds.h"

#include <limits>

#include "engine/scene/NoticeList.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Routine.h"
#include "sdk/AdMediation.h"
#include "sdk/ServiceHappenings.h"
#include "sdk/StandInHost.h"
#include "sdk/StandInSettings.h"

namespace sdk {

namespace {

using Notices = engine::NoticeList<const std::string&, const std::string&>;

// Everything the static methods share, reached through State(). onScreen is the gate: the two
// full-screen Show calls set it, EndAd clears it, and both readiness checks need None, so at most
// one full-screen ad runs at a time while the banner stays independent of it. timer holds the
// routine that will end the ad, and is empty when nothing but CloseAd will end it.
struct AdsState {
    bool fill = true;
    AdAudience audience = AdAudience::WatchesToEnd;
    bool bannerShown = false;
    BannerAdPosition bannerPosition = BannerAdPosition::Bottom;
    AdOnScreen onScreen = AdOnScreen::None;
    double videoEnds = 0;  // unscaled world time at which the video on screen completes
    engine::RoutineHandle timer;
    Notices rewardedCompleted, rewardedSkipped, interstitialCompleted;
};

// A subscription id names its list and its place there: list number × kIdSpan + the list's own id.
constexpr int kIdSpan = 1 << 24;

// Built on a thread's first use and separate for each thread, so ads, settings and subscriptions
// made on one thread are not seen on another.
AdsState& State() {
    thread_local AdsState state;
    return state;
}

// Unscaled time, so a changed game speed does not stretch the video's countdown; 0 without a
// World.
double Now() {
    const engine::World* world = engine::World::Current();
    return world ? world->Time().unscaledTime : 0;
}

void Report(const char* what, const char* outcome) {
    // Asked first so that no strings or vector are built when nobody would receive them.
    if (!ServiceHappenings::Heard()) return;
    ServiceHappenings::Report({"ad", {{"sdk", "MobileAds"}, {"call", what}, {"outcome", outcome}}});
}

Notices* ListNumber(int number) {
    AdsState& s = State();
    switch (number) {
        case 1: return &s.rewardedCompleted;
        case 2: return &s.rewardedSkipped;
        case 3: return &s.interstitialCompleted;
        default: return nullptr;
    }
}

int Subscribe(int number, MobileAds::AdNotice notice) {
    // List 2 with its own id 5 gives 2 × 16777216 + 5 = 33554437; Unsubscribe divides to get 2
    // back and takes the remainder for 5. This holds while a list's ids stay below kIdSpan. The
    // number must be 1 to 3, as the list pointer is used unchecked.
    return number * kIdSpan + ListNumber(number)->Add(std::move(notice));
}

// Ends the ad on screen: `completed` says whether a rewarded video ran to its end.
void EndAd(bool completed) {
    AdsState& s = State();
    const AdOnScreen ended = s.onScreen;
    if (ended == AdOnScreen::None) return;
    // Cleared before any notice goes out, so a listener that asks for the next ad finds the screen
    // free. The notices come last for the same reason: nothing after them can overwrite the state
    // of an ad a listener has just started.
    s.onScreen = AdOnScreen::None;
    // When CloseAd ends the ad, its timer is still waiting; left running, it would later end
    // whichever ad was on screen by then.
    if (StandInHost* host = StandInHost::Get(); host && s.timer) host->StopRoutine(s.timer);
    s.timer = {};
    if (ended == AdOnScreen::Rewarded) {
        Report("rewarded", completed ? "completed" : "skipped");
        (completed ? s.rewardedCompleted : s.rewardedSkipped).Notify(MobileAds::kNetwork, MobileAds::kPlacement);
    } else {
        // completed plays no part here: an interstitial has one ending, however long it was up.
        Report("interstitial", "closed");
        s.interstitialCompleted.Notify(MobileAds::kNetwork, MobileAds::kPlacement);
    }
}

engine::Routine AdTimerIE(float seconds, bool completes) {
    co_await engine::WaitSecondsRealtime(seconds);
    // The handle is dropped before EndAd runs, so EndAd does not stop the very routine that is
    // calling it.
    State().timer = {};
    EndAd(completes);
}

engine::Routine ShowFailedIE() {
    // Waiting a frame lets the caller of ShowInterstitialAd return before the failure notice
    // arrives.
    co_await engine::NextFrame();
    Report("interstitial", "show failed");
    AdMediation::NotifyShowFailed({1, "stand-in: the interstitial failed to show"});
}

// How long the audience leaves the ad on screen, and whether that is its natural end.
void StartTimer(AdOnScreen kind) {
    AdsState& s = State();
    StandInHost* host = StandInHost::Get();
    if (!host) return;
    const bool video = kind == AdOnScreen::Rewarded;
    float seconds = video ? MobileAds::kVideoSeconds : MobileAds::kInterstitialSeconds;
    bool natural = true;
    if (MobileAds::Audience() == AdAudience::ClosesEarly) {
        seconds = MobileAds::kCloseEarlySeconds;
        natural = false;
    }
    // A player closes an interstitial themselves; a video ends by itself whoever watches.
    if (MobileAds::Audience() == AdAudience::Player && !video) return;
    // A video watched to its end waits 5 s and completes; under ClosesEarly it waits 1 s and is
    // skipped. An interstitial waits 3 s or 1 s and passes false, which EndAd ignores for that
    // kind.
    s.timer = host->StartRoutine(AdTimerIE(seconds, natural && video));
}

engine::PreferenceStore* Prefs() {
    engine::World* world = engine::World::Current();
    return world ? &world->Prefs() : nullptr;
}

}  // namespace

void MobileAds::ShowBannerAd(BannerAdPosition position) {
    AdsState& s = State();
    if (IsAdRemoved()) {
        Report("banner", "removed");
        return;
    }
    // Kept even when there is no fill, but not after ad removal, which has already returned.
    s.bannerPosition = position;
    if (!Fill()) {
        Report("banner", "no fill");
        return;
    }
    s.bannerShown = true;
    Report("banner", "shown");
}

void MobileAds::HideBannerAd() {
    // Hiding twice, or removing ads with no banner up, reports nothing.
    if (!State().bannerShown) return;
    State().bannerShown = false;
    Report("banner", "hidden");
}

bool MobileAds::IsBannerShown() { return State().bannerShown; }
BannerAdPosition MobileAds::BannerPosition() { return State().bannerPosition; }

bool MobileAds::IsRewardedAdReady() { return Fill() && State().onScreen == AdOnScreen::None; }

void MobileAds::ShowRewardedAd() {
    AdsState& s = State();
    if (!IsRewardedAdReady()) {
        Report("rewarded", "not ready");
        return;
    }
    s.onScreen = AdOnScreen::Rewarded;
    // Set before StartTimer, which may create the host and its views; their first Sync already
    // reads the countdown. Always the full length: under ClosesEarly about 4 s are still left when
    // the timer fires.
    s.videoEnds = Now() + kVideoSeconds;
    Report("rewarded", "shown");
    StartTimer(AdOnScreen::Rewarded);
}

bool MobileAds::IsInterstitialAdReady() {
    return Fill() && !IsAdRemoved() && State().onScreen == AdOnScreen::None;
}

void MobileAds::ShowInterstitialAd() {
    AdsState& s = State();
    if (!IsInterstitialAdReady()) {
        Report("interstitial", "not ready");
        return;
    }
    // Asked only once the ad is ready, so a call turned away above never reaches it. On this path
    // onScreen stays None, so no completed notice follows.
    if (AdMediation::TakeFailure()) {
        if (StandInHost* host = StandInHost::Get()) host->StartRoutine(ShowFailedIE());
        return;
    }
    s.onScreen = AdOnScreen::Interstitial;
    Report("interstitial", "shown");
    StartTimer(AdOnScreen::Interstitial);
}

void MobileAds::RemoveAds() {
    if (engine::PreferenceStore* prefs = Prefs()) prefs->SetInt(kAdRemovedKey, 1);
    Report("removal", "ads removed");
    // ShowBannerAd checks removal only when it is called, so a banner already up has to be taken
    // down here.
    HideBannerAd();
}

bool MobileAds::IsAdRemoved() {
    const engine::PreferenceStore* prefs = Prefs();
    // A missing key reads as 0, and without a World the answer is false.
    return prefs && prefs->GetInt(kAdRemovedKey, 0) == 1;
}

int MobileAds::OnRewardedAdCompleted(AdNotice notice) { return Subscribe(1, std::move(notice)); }
int MobileAds::OnRewardedAdSkipped(AdNotice notice) { return Subscribe(2, std::move(notice)); }
int MobileAds::OnInterstitialAdCompleted(AdNotice notice) { return Subscribe(3, std::move(notice)); }

void MobileAds::Unsubscribe(int id) {
    // An id whose list number is not 1 to 3, such as 0, finds no list and is ignored.
    if (Notices* list = ListNumber(id / kIdSpan)) list->Remove(id % kIdSpan);
}

void MobileAds::SetFill(bool fill) { State().fill = fill; }
// The front end's --ads answer (StandInSettings) holds on top of the stand-in's own controls.
bool MobileAds::Fill() { return State().fill && StandInSettings::ads != AdFill::NoFill; }
void MobileAds::SetAudience(AdAudience audience) { State().audience = audience; }
AdAudience MobileAds::Audience() {
    // The run's setting wins over SetAudience without overwriting the stored choice.
    return StandInSettings::ads == AdFill::Close ? AdAudience::ClosesEarly : State().audience;
}
AdOnScreen MobileAds::OnScreen() { return State().onScreen; }

float MobileAds::VideoSecondsLeft() {
    if (State().onScreen != AdOnScreen::Rewarded) return 0;
    const double left = State().videoEnds - Now();
    // The clock can pass videoEnds before the timer routine gets its turn; the result then stays
    // at 0, which CloseAd takes as watched to the end.
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

void MobileAds::CloseAd() {
    AdsState& s = State();
    if (s.onScreen == AdOnScreen::None) return;
    // Closed at the very end of a video still counts as watched.
    EndAd(s.onScreen == AdOnScreen::Rewarded && VideoSecondsLeft() <= 0);
}

void MobileAds::WorldEnded() {
    AdsState& s = State();
    s.bannerShown = false;
    s.onScreen = AdOnScreen::None;
    s.videoEnds = 0;
    // Only forgotten, not stopped: the host that ran it is being destroyed. Fill, audience, banner
    // position and subscriptions carry over to the next World.
    s.timer = {};
}

void MobileAds::Reset() {
    // Fields are set one by one because assigning a fresh AdsState would also drop the three
    // notice lists.
    AdsState& s = State();
    s.fill = true;
    s.audience = AdAudience::WatchesToEnd;
    s.bannerShown = false;
    s.bannerPosition = BannerAdPosition::Bottom;
    s.onScreen = AdOnScreen::None;
    s.videoEnds = 0;
    s.timer = {};
}

}  // namespace sdk
