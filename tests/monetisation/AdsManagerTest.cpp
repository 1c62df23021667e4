// The ads manager over the stand-ins: the network check, one pending callback per kind, the
// 15-second pacing, the analytics event before each show, and purchases announced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/MemoryPreferenceStore.h"
#include "monetisation/AdsManager.h"
#include "monetisation/FireBaseManager.h"
#include "sdk/AdMediation.h"
#include "sdk/AnalyticsClient.h"
#include "sdk/InAppPurchases.h"
#include "sdk/MobileAds.h"
#include "services/EventDispatcherExtension.h"
#include "support/TestWorld.h"

using monetisation::AdsManager;
using sdk::AnalyticsClient;
using sdk::MobileAds;

namespace {

// Puts the ads manager in a small world with static fakes for ads, mediation, purchases and
// analytics, and judges it by the callbacks it runs and the events it sends. SetUp resets the
// fakes, builds a scene with both managers and runs it until analytics accepts events. A test then
// sets how the fakes behave, requests an ad and advances the world's clock past the ad's length.
// The fakes' state belongs to the process and not to the fixture, so it is reset both before and
// after a test.
class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // The store is set before the scene is built, so the managers start with it in place.
        t.world.SetPrefs(&prefs);
        t.BuildScene([](engine::World& w) {
            w.CreateObject("AdsManager")->AddBehaviour<AdsManager>();
            w.CreateObject("FireBaseManager")->AddBehaviour<monetisation::FireBaseManager>();
        });
        ads = AdsManager::instance;
        t.Frames(3);  // started, and the analytics check has completed
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        MobileAds::Reset();
        sdk::AdMediation::Reset();
        sdk::InAppPurchases::Reset();
        AnalyticsClient::Reset();
    }
    // Flattens an event to its name followed by " name=value" for its parameters in sending order,
    // for example "ShowIntersAd EventName=GameWin Level=3". One string comparison then covers the
    // name, the values and their order.
    static std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsClient::Sent()) {
            std::string line = e.name;
            for (const auto& p : e.parameters) line += " " + p.name + "=" + p.value;
            out.push_back(line);
        }
        return out;
    }
    // Asks for an interstitial and lets any shown one close; true when the callback ran once.
    bool Interstitial(int level, bool ignoreTime) {
        // The callback writes to this local by reference, so it has to run within the Advance
        // below; the extra half second leaves room for the close. A result of true says nothing
        // about whether an ad was shown, since a refused request calls back too. Tests tell the
        // two apart by the events sent.
        int calls = 0;
        ads->ShowInterAd([&] { ++calls; }, "GameWin", level, ignoreTime);
        t.Advance(MobileAds::kInterstitialSeconds + 0.5);
        return calls == 1;
    }

    // Declared before the world, which is given its address: members are destroyed in reverse
    // order, so the store outlives the world.
    engine::MemoryPreferenceStore prefs;
    testing_support::TestWorld t;
    AdsManager* ads = nullptr;
};

// The kept manager meets a second one made by the loaded scene. Two frames let the load and the
// removal happen; the count of one then shows that the newcomer went, and the unchanged pointer
// that the first stayed.
TEST_F(AdsManagerTest, TheFirstInstanceLivesAcrossLoadsAndADuplicateRemovesItself) {
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->Owner().KeptAcrossLoads());
    t.world.RegisterScene("Again", [](engine::World& w) { w.CreateObject("AdsManager")->AddBehaviour<AdsManager>(); });
    t.world.LoadScene("Again");
    t.Frames(2);
    EXPECT_EQ(AdsManager::instance, ads);
    EXPECT_EQ(t.world.FindObjectsOfType<AdsManager>().size(), 1u);
}

TEST_F(AdsManagerTest, ARewardedVideoPaysOnceWhenCompletedAndNeverWhenSkippedOrUnavailable) {
    struct Case {
        const char* name;
        bool fill;
        bool network;
        sdk::AdAudience audience;
        int paid;
        std::vector<std::string> sent;
    };
    // The event marks a video being shown, not watched: closing early still sends ShowVideo but
    // pays nothing. With no fill or no network there is neither event nor payment.
    const Case cases[] = {
        {"completed", true, true, sdk::AdAudience::WatchesToEnd, 1, {"ShowVideo Event=Skip"}},
        {"closed early", true, true, sdk::AdAudience::ClosesEarly, 0, {"ShowVideo Event=Skip"}},
        {"no fill", false, true, sdk::AdAudience::WatchesToEnd, 0, {}},
        {"no network", true, false, sdk::AdAudience::WatchesToEnd, 0, {}},
    };
    for (const Case& c : cases) {
        // Fill, audience and network are all set again for each row, so nothing carries over from
        // the row before.
        AnalyticsClient::Reset();
        MobileAds::SetFill(c.fill);
        MobileAds::SetAudience(c.audience);
        t.world.SetReachability(c.network ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                          : engine::NetworkReachability::NotReachable);
        int paid = 0;
        ads->ShowRewardedAd([&] { ++paid; }, "Skip");
        t.Advance(MobileAds::kVideoSeconds + 1);
        EXPECT_EQ(paid, c.paid) << c.name;
        EXPECT_EQ(Sent(), c.sent) << c.name;
    }
}

TEST_F(AdsManagerTest, ANewRequestReplacesThePendingCallback) {
    MobileAds::SetAudience(sdk::AdAudience::ClosesEarly);
    std::vector<std::string> paid;
    ads->ShowRewardedAd([&] { paid.push_back("first"); }, "Skip");
    t.Advance(2);  // skipped: the first callback still waits
    MobileAds::SetAudience(sdk::AdAudience::WatchesToEnd);
    ads->ShowRewardedAd([&] { paid.push_back("second"); }, "WinMoreCoin");
    t.Advance(MobileAds::kVideoSeconds + 1);
    // One entry proves replacement: had the callbacks been queued, completing the second video
    // would have paid "first" as well.
    EXPECT_EQ(paid, std::vector<std::string>{"second"});
}

TEST_F(AdsManagerTest, PacingHoldsPacedRequestsFifteenSecondsApartAndLeavesUnpacedOnesAlone) {
    // Within 15 s of the manager's creation a paced request is paced out: called back, no event.
    EXPECT_TRUE(Interstitial(3, true));
    EXPECT_TRUE(Sent().empty());
    t.Advance(15);
    EXPECT_TRUE(Interstitial(3, true));
    EXPECT_EQ(Sent(), std::vector<std::string>{"ShowIntersAd EventName=GameWin Level=3"});
    // Kept to show that the unpaced request below does not move the pacing time. If it did,
    // frequent unpaced ads would keep pushing paced ones back.
    const std::int64_t letThrough = ads->showIntersAdLastime;
    // An unpaced one shows at once and leaves the time alone; a paced one 7 s after the last one
    // let through is still out.
    EXPECT_TRUE(Interstitial(7, false));
    EXPECT_EQ(ads->showIntersAdLastime, letThrough);
    EXPECT_TRUE(Interstitial(3, true));
    // Three requests called back since the wait but only two sent an event: level 3 when let
    // through, and level 7 unpaced. The last paced request added none, so level 7 is still at the
    // back.
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent().back(), "ShowIntersAd EventName=GameWin Level=7");
}

TEST_F(AdsManagerTest, EveryInterstitialRequestCallsBackExactlyOnce) {
    struct Case {
        const char* name;
        bool fill;
        bool network;
        bool fails;
        bool removed;
        size_t events;
    };
    // A failed show still counts one event, because the event is sent before the show is tried.
    // The row that removes ads stays last, since nothing in the loop brings them back.
    const Case cases[] = {
        {"shown and closed", true, true, false, false, 1}, {"not ready", false, true, false, false, 0},
        {"no network", true, false, false, false, 0},      {"show failed", true, true, true, false, 1},
        {"ads removed", true, true, false, true, 0},
    };
    for (const Case& c : cases) {
        AnalyticsClient::Reset();
        MobileAds::SetFill(c.fill);
        if (c.fails) sdk::AdMediation::FailNextShow();
        if (c.removed) MobileAds::RemoveAds();
        t.world.SetReachability(c.network ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                          : engine::NetworkReachability::NotReachable);
        EXPECT_TRUE(Interstitial(8, false)) << c.name;
        EXPECT_EQ(AnalyticsClient::Sent().size(), c.events) << c.name;
    }
}

TEST_F(AdsManagerTest, LevelZeroShowsTheAdButLogsNothing) {
    // Passing false keeps pacing out of it, so the missing event comes from the level and not from
    // a request held back.
    EXPECT_TRUE(Interstitial(0, false));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AdsManagerTest, ACompletedPurchasePostsPurchaseSuccessWithTheProductName) {
    // A behaviour of the test's own, as listeners are registered under a behaviour. A payload that
    // does not unbox to a string is ignored, so a wrong type shows up as an empty list.
    struct Heard : engine::Behaviour {
        std::vector<std::string> products;
        void OnPurchase(engine::Behaviour*, const services::EventParam& p) {
            if (const std::string* name = services::Unbox<std::string>(p)) products.push_back(*name);
        }
    };
    auto* heard = t.world.CreateObject("Listener")->AddBehaviour<Heard>();
    services::RegisterListener(heard, services::EventID::PurchaseSuccess, services::Listener::Bind(heard, &Heard::OnPurchase));
    sdk::InAppPurchases::Purchase("RemoveAd");
    t.Frames(2);
    EXPECT_EQ(heard->products, std::vector<std::string>{"RemoveAd"});
}

}  // namespace
