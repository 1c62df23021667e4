// The outside services' stand-ins: ads that end by their audience on the frame's clock, ad removal
// that outlasts the run, purchases answered, notifications written where a player can read them,
// and a social SDK that never lets a token out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/DataFolder.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "sdk/AdMediation.h"
#include "sdk/InAppPurchases.h"
#include "sdk/LocalNotifications.h"
#include "sdk/MobileAds.h"
#include "sdk/ServiceHappenings.h"
#include "sdk/SocialSdk.h"
#include "sdk/StoreReview.h"
#include "support/TestWorld.h"

using namespace sdk;

namespace {

class ServiceStandInsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        t.world.SetPrefs(&prefs);
        t.BuildScene([](engine::World&) {});
        subs = {MobileAds::OnRewardedAdCompleted([this](auto&, auto&) { notices.push_back("rewarded completed"); }),
                MobileAds::OnRewardedAdSkipped([this](auto&, auto&) { notices.push_back("rewarded skipped"); }),
                MobileAds::OnInterstitialAdCompleted([this](auto&, auto&) { notices.push_back("interstitial closed"); })};
        failSub = AdMediation::OnInterstitialAdShowFailed([this](const AdError&) { notices.push_back("show failed"); });
    }
    void TearDown() override {
        // Unsubscribed by the ids kept in SetUp: the services outlast the fixture, and a handler
        // left behind would write into a destroyed notices list.
        for (int id : subs) MobileAds::Unsubscribe(id);
        AdMediation::Unsubscribe(failSub);
        Reset();
    }
    static void Reset() {
        MobileAds::Reset();
        AdMediation::Reset();
        InAppPurchases::Reset();
        LocalNotifications::Reset();
        SocialSdk::Reset();
        StoreReview::Reset();
    }

    // Declared before the world, so it is destroyed after it and the world's pointer to it stays
    // valid throughout.
    engine::MemoryPreferenceStore prefs;
    testing_support::TestWorld t;
    std::vector<int> subs;
    int failSub = 0;
    std::vector<std::string> notices;
};

TEST_F(ServiceStandInsTest, EachAudienceEndsEachKindOfAdAtItsMoment) {
    struct Case {
        AdAudience audience;
        bool rewarded;
        double endsAfter;  // real seconds
        const char* notice;
    };
    // A Player who does nothing sees a video through like WatchesToEnd. The pair of Player and
    // interstitial is left to the next test, because it has no end of its own. An interstitial
    // gives the same notice whether it is closed early or not.
    const Case cases[] = {
        {AdAudience::WatchesToEnd, true, MobileAds::kVideoSeconds, "rewarded completed"},
        {AdAudience::ClosesEarly, true, MobileAds::kCloseEarlySeconds, "rewarded skipped"},
        {AdAudience::Player, true, MobileAds::kVideoSeconds, "rewarded completed"},
        {AdAudience::WatchesToEnd, false, MobileAds::kInterstitialSeconds, "interstitial closed"},
        {AdAudience::ClosesEarly, false, MobileAds::kCloseEarlySeconds, "interstitial closed"},
    };
    for (const Case& c : cases) {
        notices.clear();
        MobileAds::SetAudience(c.audience);
        c.rewarded ? MobileAds::ShowRewardedAd() : MobileAds::ShowInterstitialAd();
        EXPECT_EQ(MobileAds::OnScreen(), c.rewarded ? AdOnScreen::Rewarded : AdOnScreen::Interstitial);
        EXPECT_FALSE(MobileAds::IsRewardedAdReady()) << "one ad on screen at a time";
        // Brackets the ending: nothing may be heard 0.1 seconds before the due moment, and the
        // notice must be there 0.1 seconds after it.
        t.Advance(c.endsAfter - 0.1);
        EXPECT_TRUE(notices.empty()) << c.notice;
        t.Advance(0.2);
        EXPECT_EQ(notices, std::vector<std::string>{c.notice});
        // The next case shows its own ad, so the screen has to be free again here.
        EXPECT_EQ(MobileAds::OnScreen(), AdOnScreen::None);
    }
}

TEST_F(ServiceStandInsTest, APlayerClosingAVideoEarlySkipsItAndAnInterstitialWaitsForThePlayer) {
    MobileAds::SetAudience(AdAudience::Player);
    MobileAds::ShowRewardedAd();
    t.Advance(2);
    // The tolerance leaves room for a clock that moves by frames.
    EXPECT_NEAR(MobileAds::VideoSecondsLeft(), MobileAds::kVideoSeconds - 2, 0.05);
    MobileAds::CloseAd();
    // Waits a full video length after the closing; a timer still running would add "rewarded
    // completed" to the list.
    t.Advance(MobileAds::kVideoSeconds);
    EXPECT_EQ(notices, std::vector<std::string>{"rewarded skipped"}) << "the timer died with the video";

    notices.clear();
    MobileAds::ShowInterstitialAd();
    // A minute is far beyond the timed endings, so an interstitial with a timer would be gone by
    // now.
    t.Advance(60);
    EXPECT_EQ(MobileAds::OnScreen(), AdOnScreen::Interstitial);
    MobileAds::CloseAd();
    EXPECT_EQ(notices, std::vector<std::string>{"interstitial closed"});
}

TEST_F(ServiceStandInsTest, NoFillMeansNothingIsReadyAndAShowFailureComesFromTheMediationSdk) {
    MobileAds::SetFill(false);
    EXPECT_FALSE(MobileAds::IsRewardedAdReady());
    EXPECT_FALSE(MobileAds::IsInterstitialAdReady());
    MobileAds::ShowBannerAd(BannerAdPosition::Bottom);
    EXPECT_FALSE(MobileAds::IsBannerShown());
    // Fill is back on, so what follows is an ad that was available but failed to show, a different
    // case from having none.
    MobileAds::SetFill(true);
    AdMediation::FailNextShow();
    MobileAds::ShowInterstitialAd();
    // The failed show must not occupy the screen, even before the failure is reported.
    EXPECT_EQ(MobileAds::OnScreen(), AdOnScreen::None);
    EXPECT_TRUE(notices.empty()) << "not inside the call";
    t.Frames(2);
    EXPECT_EQ(notices, std::vector<std::string>{"show failed"});
}

TEST_F(ServiceStandInsTest, AdRemovalEndsBannersAndInterstitialsForGoodButNotVideos) {
    MobileAds::ShowBannerAd(BannerAdPosition::Bottom);
    ASSERT_TRUE(MobileAds::IsBannerShown());
    // Takes down the banner already showing and writes the removal to the preferences, which the
    // second half of the test relies on.
    MobileAds::RemoveAds();
    EXPECT_FALSE(MobileAds::IsBannerShown());
    // A later run: the process's state is gone, the store is not.
    MobileAds::Reset();
    testing_support::TestWorld next;
    // Sharing the store is the one link to the first run: the static state was reset, so the
    // removal can come only from the preferences.
    next.world.SetPrefs(&prefs);
    next.BuildScene([](engine::World&) {});
    EXPECT_TRUE(MobileAds::IsAdRemoved());
    MobileAds::ShowBannerAd(BannerAdPosition::Bottom);
    EXPECT_FALSE(MobileAds::IsBannerShown());
    EXPECT_FALSE(MobileAds::IsInterstitialAdReady());
    EXPECT_TRUE(MobileAds::IsRewardedAdReady());
}

TEST_F(ServiceStandInsTest, PurchasesAreAnsweredOnALaterFrameOrByThePlayer) {
    std::vector<std::string> heard;
    const int done = InAppPurchases::OnPurchaseCompleted([&](const std::string& p) { heard.push_back("completed " + p); });
    const int failed = InAppPurchases::OnPurchaseFailed([&](const std::string& p) { heard.push_back("failed " + p); });
    InAppPurchases::Purchase("CoinPk2");
    InAppPurchases::Purchase("CoinPk3");  // ignored: one sheet at a time
    EXPECT_TRUE(heard.empty());
    // Gives the first purchase its answer; until then its sheet is open and another purchase would
    // be dropped.
    t.Frames(2);
    InAppPurchases::SetAudience(PurchaseAudience::Cancels);
    // A cancelled purchase is reported through the failure handler, with its product name.
    InAppPurchases::Purchase("RemoveAd");
    t.Frames(2);
    InAppPurchases::SetAudience(PurchaseAudience::Player);
    InAppPurchases::Purchase("CoinPk1");
    // With this audience time alone settles nothing, so the sheet is still pending after five
    // seconds.
    t.Advance(5);
    EXPECT_TRUE(InAppPurchases::Pending());
    EXPECT_EQ(InAppPurchases::PendingProduct(), "CoinPk1");
    // The answer is heard inside this call, as no frame runs before the list is compared.
    InAppPurchases::Answer(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"completed CoinPk2", "failed RemoveAd", "completed CoinPk1"}));
    // Both handlers write into the local list, so they must be off before it goes out of scope.
    InAppPurchases::Unsubscribe(done);
    InAppPurchases::Unsubscribe(failed);
}

TEST_F(ServiceStandInsTest, ANotificationIsWrittenToTheScheduleFileOfTheDataFolder) {
    std::vector<Happening> happenings;
    const int listener = ServiceHappenings::AddListener([&](const Happening& h) { happenings.push_back(h); });
    t.Frame();
    // Read without a frame before the scheduling, so it equals the scheduledAtMs in the file.
    const std::int64_t now = t.world.Time().wallClockMs;
    // The delay is given in seconds and stored in milliseconds: 24 * 3600 = 86400 seconds puts the
    // first delivery at now + 86400000.
    LocalNotifications::ScheduleLocalNotification(24 * 3600, {"Quillmere", "Can you solve puzzle", "cat"},
                                                  NotificationRepeat::EveryDay);
    const std::string file = t.world.Data().ReadText(LocalNotifications::kScheduleFileName).value_or("");
    EXPECT_EQ(file, "{\"id\":1,\"title\":\"Quillmere\",\"body\":\"Can you solve puzzle\",\"category\":\"cat\",\"scheduledAtMs\":" +
                        std::to_string(now) + ",\"firstDeliveryMs\":" + std::to_string(now + 86400000) +
                        ",\"repeat\":\"EveryDay\"}\n");
    // Scheduling is also announced to the happening listeners, once and with the same title.
    ASSERT_EQ(happenings.size(), 1u);
    EXPECT_EQ(happenings[0].kind, "notification");
    EXPECT_EQ(happenings[0].Field("title"), "Quillmere");
    ServiceHappenings::RemoveListener(listener);
}

TEST_F(ServiceStandInsTest, TheSocialSdkStartsOnTheNextFrameAndNeverReportsATokenOrAccount) {
    std::vector<Happening> happenings;
    const int listener = ServiceHappenings::AddListener([&](const Happening& h) { happenings.push_back(h); });
    // The token and the user id are distinctive texts, so finding one in a field below can't be
    // chance.
    SocialSdk::SignIn({"secret-token-123", "user-4711", 0});
    bool completed = false;
    SocialSdk::Init([&] { completed = true; });
    EXPECT_FALSE(completed);
    t.Frames(2);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(SocialSdk::IsInitialized());
    // Called before the search, so that whatever it announces is searched too.
    SocialSdk::ActivateApp();
    for (const Happening& h : happenings)
        for (const auto& [name, value] : h.fields) {
            // Looks for the text anywhere in the value, so a token built into a longer message
            // would be caught as well.
            EXPECT_EQ(value.find("secret-token-123"), std::string::npos);
            EXPECT_EQ(value.find("user-4711"), std::string::npos);
        }
    ServiceHappenings::RemoveListener(listener);
}

}  // namespace
