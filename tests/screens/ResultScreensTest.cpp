// The end of a level as a player meets it: the HUD opens the win or lose screen (after the one-time
// rate prompt on level 5), the win screen stores the progress and pays its reward counting up,
// continue, replay and skip reload the game scene, and home goes back to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/MoneyHelper.h"
#include "screens/GameUIManager.h"
#include "screens/WinScreen.h"
#include "screens/ScreenFixture.h"

using screens_test::ScreenGame;

namespace {

std::string TextOf(ScreenGame& g, const std::string& path) {
    engine::ui::RectTransform* rt = g.t.world.Ui().Find(path);
    const engine::ui::Text* t = rt ? rt->Owner().GetBehaviour<engine::ui::Text>() : nullptr;
    return t ? t->GetText() : "<none>";
}

TEST(ResultScreens, AWinStoresTheProgressAndContinueOpensTheNextLevelALossReplaysTheSameOne) {
    struct Case {
        const char* name;
        // A select of 0 plays the stored level; any other value is the level picked. Picking 3
        // with 1 stored plays level 3, and winning it leaves 1 stored and opens 3 again.
        int select, stored;
        bool won;
        int storedAfter;  // "CurrentLevel" once the screen is up, and after the reload
        int nextLevel;
    };
    const Case cases[] = {
        {"progression win", 0, 2, true, 3, 3},
        {"progression loss", 0, 2, false, 2, 2},
        {"picked level win: progress untouched", 3, 1, true, 1, 3},
        {"picked level loss", 4, 1, false, 1, 4},
    };
    for (const Case& c : cases) {
        engine::MemoryPreferenceStore prefs;
        prefs.SetInt("CurrentLevel", c.stored);
        // With 1 stored the rate prompt counts as already shown, so it can't come between the end
        // and the result screen.
        prefs.SetInt("RateScreen", 1);
        ScreenGame g(prefs);
        g.Open(c.select);
        g.End(c.won);
        g.t.Advance(0.5);  // a level-3 interstitial is paced out this soon after start
        ASSERT_TRUE(g.Shown(c.won ? "winScreen" : "loseScreen")) << c.name;
        // Checked before the tap and again after the reload: the win is stored as the screen comes
        // up, and continuing must not advance the level a second time.
        EXPECT_EQ(prefs.GetInt("CurrentLevel", 1), c.storedAfter) << c.name;
        ASSERT_TRUE(g.Tap(c.won ? "touchToContinue" : "touchToReplay")) << c.name;
        // Two seconds cover the payout of a win as well as the reload; a shorter wait could read
        // the level and the balance too early.
        g.t.Advance(2);
        g.WaitPlaying();
        EXPECT_EQ(g.Level(), c.nextLevel) << c.name;
        EXPECT_EQ(prefs.GetInt("CurrentLevel", 1), c.storedAfter) << c.name;
        // A loss reads 0 even after an earlier case earned 100, so the balance follows the store
        // of the current game.
        EXPECT_EQ(progress::MoneyHelper::GetMoney(), c.won ? 100 : 0) << c.name;
    }
}

TEST(ResultScreens, ThePayoutCountsUpInTenthsAndPaysExactlyTheReward) {
    struct Case {
        // Each unit adds two coins to the base of 100, so 50 gives 100 + 2 * 50 = 200.
        int coinVsZeus;
        // A watched video multiplies the reward by five, so 100 becomes 500 and each of the ten
        // steps becomes 50.
        bool video;
        int paid;
        std::vector<int> balances;  // after each addition
    };
    const Case cases[] = {
        {0, false, 100, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {50, false, 200, {20, 40, 60, 80, 100, 120, 140, 160, 180, 200}},
        {0, true, 500, {50, 100, 150, 200, 250, 300, 350, 400, 450, 500}},
    };
    for (const Case& c : cases) {
        engine::MemoryPreferenceStore prefs;
        prefs.SetInt("CurrentLevel", 2);
        ScreenGame g(prefs);
        g.Open();
        // Has to stand after the constructor, which resets Config, and before End, which opens the
        // screen that shows the reward.
        progress::Config::CoinVsZeus = c.coinVsZeus;
        g.End(true);
        EXPECT_EQ(TextOf(g, "coinRewardTxt"), "+" + progress::MoneyHelper::MoneyFormat(100 + 2 * c.coinVsZeus));
        EXPECT_EQ(TextOf(g, "moreCoinRewardTxt"), progress::MoneyHelper::MoneyFormat(5 * (100 + 2 * c.coinVsZeus)));
        if (c.video) {
            ASSERT_TRUE(g.Tap("viewAdBtn"));
            // Runs half a second past the video's length, so the raised reward is in place before
            // the label is read.
            g.t.Advance(sdk::MobileAds::kVideoSeconds + 0.5);
            EXPECT_EQ(TextOf(g, "coinRewardTxt"), "500") << "the bare amount, without the plus";
            // The button may be gone or merely disabled. The && keeps Find's result from being
            // dereferenced when the button isn't there.
            EXPECT_FALSE(g.Shown("viewAdBtn") && g.t.world.Ui().Find("viewAdBtn")->Owner().GetBehaviour<engine::ui::Button>()->Interactable());
        }
        std::vector<int> balances;
        // Notes the balance inside each CoinChange event, which proves that the money is already
        // added when the event is posted.
        struct Probe : engine::Behaviour {
            std::vector<int>* out = nullptr;
            void Heard(engine::Behaviour*, const services::EventParam&) { out->push_back(progress::MoneyHelper::GetMoney()); }
        };
        auto* probe = g.t.world.CreateObject("probe")->AddBehaviour<Probe>();
        probe->out = &balances;
        // Registered just before the continue tap, so the list holds the payout's steps and
        // nothing from the video.
        services::RegisterListener(probe, services::EventID::CoinChange, services::Listener::Bind(probe, &Probe::Heard));
        ASSERT_TRUE(g.Tap("touchToContinue"));
        EXPECT_FALSE(g.Tap("touchToContinue")) << "the payout covers the buttons";
        g.t.Advance(0.5);
        // Read in the middle of the count: the label has to keep up with the balance at each
        // moment, not jump to the final sum.
        EXPECT_EQ(TextOf(g, "coinTxt"), progress::MoneyHelper::MoneyFormat(progress::MoneyHelper::GetMoney()));
        g.t.Advance(1.5);
        // Comparing the whole list fixes the number of additions as well as their size: a reward
        // of 200 must arrive as ten steps of 20.
        EXPECT_EQ(balances, c.balances);
        EXPECT_EQ(progress::MoneyHelper::GetMoney(), c.paid);
    }
}

TEST(ResultScreens, TheRatePromptComesOnceAtTheFirstEndOfLevelFiveBeforeTheResult) {
    for (const char* answer : {"rate5Btn", "rate4Btn"}) {
        engine::MemoryPreferenceStore prefs;
        prefs.SetInt("CurrentLevel", 5);
        ScreenGame g(prefs);
        g.Open();
        // A loss is enough to bring the prompt up; it doesn't depend on winning.
        g.End(false);
        EXPECT_TRUE(g.Shown("rateScreen")) << answer;
        EXPECT_FALSE(g.Shown("loseScreen")) << answer;
        EXPECT_EQ(prefs.GetInt("RateScreen", 0), 1) << "written before the answer";
        ASSERT_TRUE(g.Tap(answer));
        EXPECT_FALSE(g.Shown("rateScreen"));
        EXPECT_TRUE(g.Shown("loseScreen"));
        // The five-star button asks the store for a review, the other one just closes the prompt.
        // The std::string is needed because == on two char pointers would compare addresses.
        const bool rated = std::string(answer) == "rate5Btn";
        EXPECT_EQ(sdk::StoreReview::Requests(), rated ? 1 : 0) << answer;
        EXPECT_EQ(g.Shown("reviewCard"), rated) << "the store's dialog over the game";
        if (rated) {
            // The review card lies over the result screen, so it has to go before the replay
            // button can be tapped.
            ASSERT_TRUE(g.Tap("closeReviewBtn"));
        }
        ASSERT_TRUE(g.Tap("touchToReplay"));
        g.t.Advance(1);
        g.WaitPlaying();
        // The loss left the progress at 5, so this is a second end of the same level, now with the
        // flag stored.
        g.End(true);
        EXPECT_FALSE(g.Shown("rateScreen")) << "once per installation";
        EXPECT_TRUE(g.Shown("winScreen"));
    }
}

TEST(ResultScreens, ACompletedSkipVideoStoresAndOpensTheNextLevelAClosedOneChangesNothing) {
    struct Case {
        sdk::AdAudience audience;
        int select;
        int storedAfter, levelAfter;
    };
    const Case cases[] = {
        {sdk::AdAudience::WatchesToEnd, 0, 4, 4},
        {sdk::AdAudience::ClosesEarly, 0, 3, 3},
        {sdk::AdAudience::WatchesToEnd, 3, 3, 3},  // a picked level: the progress is left alone
    };
    for (const Case& c : cases) {
        engine::MemoryPreferenceStore prefs;
        prefs.SetInt("CurrentLevel", 3);
        ScreenGame g(prefs);
        // Set after the constructor, which resets the ads and would undo an earlier choice.
        sdk::MobileAds::SetAudience(c.audience);
        g.Open(c.select);
        EXPECT_FALSE(g.Shown("homeBtn"));
        EXPECT_FALSE(g.Shown("replayBtn"));
        ASSERT_TRUE(g.Tap("skipBtn"));
        EXPECT_TRUE(g.Shown("rewardedAd"));
        // Waits the full video length even when the video is closed early, so a reward that still
        // arrived late would be noticed.
        g.t.Advance(sdk::MobileAds::kVideoSeconds + 1);
        g.WaitPlaying();
        EXPECT_EQ(prefs.GetInt("CurrentLevel", 1), c.storedAfter);
        EXPECT_EQ(g.Level(), c.levelAfter);
    }
}

TEST(ResultScreens, FromLevelSixHomeIsShownAndGoesToTheMenuWithTheBannerHidden) {
    engine::MemoryPreferenceStore prefs;
    prefs.SetInt("CurrentLevel", 6);
    ScreenGame g(prefs);
    g.Open();
    g.t.Frame();
    EXPECT_TRUE(sdk::MobileAds::IsBannerShown());
    EXPECT_TRUE(g.Shown("bannerAd"));
    EXPECT_TRUE(g.Shown("replayBtn"));
    ASSERT_TRUE(g.Tap("homeBtn"));
    g.t.Frame();
    EXPECT_EQ(g.t.world.ActiveSceneName(), "Menu");
    EXPECT_FALSE(sdk::MobileAds::IsBannerShown());
}

TEST(ResultScreens, AnInterstitialHidesTheContentUntilItCloses) {
    engine::MemoryPreferenceStore prefs;
    prefs.SetInt("CurrentLevel", 7);
    prefs.SetInt("RateScreen", 1);
    ScreenGame g(prefs);
    // With this audience the interstitial stays until it is tapped away, so the test can look at
    // the screen while the ad is still up.
    sdk::MobileAds::SetAudience(sdk::AdAudience::Player);
    g.Open();
    g.End(true);
    EXPECT_TRUE(g.Shown("interstitialAd"));
    EXPECT_FALSE(g.Shown("touchToContinue"));
    EXPECT_EQ(prefs.GetInt("CurrentLevel", 1), 7) << "filled in only when the ad has closed";
    ASSERT_TRUE(g.Tap("closeAdBtn"));
    EXPECT_TRUE(g.Shown("touchToContinue"));
    EXPECT_EQ(prefs.GetInt("CurrentLevel", 1), 8);
    EXPECT_TRUE(g.Shown("backBtn"));
}

// A result card over the HUD would cut its buttons and quest line in half: while either screen
// shows, the HUD's controls are hidden; the card shows the balance itself.
TEST(ResultScreens, TheHudsControlsGiveWayToEitherResultScreen) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "lose");
        engine::MemoryPreferenceStore prefs;
        prefs.SetInt("CurrentLevel", 7);
        prefs.SetInt("RateScreen", 1);
        ScreenGame g(prefs);
        sdk::MobileAds::SetAudience(sdk::AdAudience::Player);
        g.Open();
        g.t.Frame();
        for (const char* control : {"homeBtn", "replayBtn", "questTxt", "coinTxt"}) EXPECT_TRUE(g.Shown(control)) << control;
        g.End(won);
        ASSERT_TRUE(g.Tap("closeAdBtn"));
        ASSERT_TRUE(g.Shown(won ? "winScreen" : "loseScreen"));
        // The "hud/" prefix matters: the result card has a coinTxt of its own, and the bare name
        // could find that one.
        for (const char* control : {"hud/homeBtn", "hud/replayBtn", "hud/questTxt", "hud/skipBtn", "hud/coinTxt"})
            EXPECT_FALSE(g.Shown(control)) << control;
        EXPECT_TRUE(g.Shown(won ? "winScreen/coinTxt" : "loseScreen/coinTxt"));
    }
}

}  // namespace
