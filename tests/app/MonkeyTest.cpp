// The random player and its invariant checker: the checker catches each kind of broken record
// and of broken profile, a seed replays exactly, the monkey goes through the menu and every screen
// of the game, scene loads land safely in the middle of a hero's turn, and the command's
// arguments are checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/EnemyController.h"
#include "actors/PlayerController.h"
#include "actors/StaticItem.h"
#include "app/GameDriver.h"
#include "app/cli/InvariantChecker.h"
#include "app/cli/Monkey.h"
#include "app/cli/MonkeyCommand.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "progress/StringDefine.h"

namespace {

using testing_support::GameDriver;

// Folds the monkey's failure, the level and gesture it happened at and its recent log into one
// assertion message. With the seed fixed by the test, the gesture number is enough to reach the
// same point again.
std::string Explain(const cli::Monkey& m) {
    std::string text = m.Failure() + " at level " + std::to_string(m.FailedLevel()) + ", gesture " +
                       std::to_string(m.FailedGesture()) + "; last log lines:";
    for (const std::string& line : m.RecentLog()) text += "\n  " + line;
    return text;
}

// Goes through the hero's static instance, so a level must be entered before this is called. The
// result can be null, which the tests rule out before they use it.
core::TileBlock* HeroBlock() { return actors::PlayerController::instance->currentTileBlockOn.Get(); }

// Any block other than the hero's.
core::TileBlock* OtherBlock() {
    // Takes the first filled slot in list order and skips empty ones. Null comes back when the
    // hero's block is the only one on the board.
    for (const auto& b : core::MapController::instance->mainTileBlocks)
        if (b && b.Get() != HeroBlock()) return b.Get();
    return nullptr;
}

// One way to damage a sound level, paired with the words the checker must answer with. The cases
// are built when the tests are registered, before any level exists, so everything that touches the
// game has to stay inside apply.
struct Breakage {
    const char* name;
    std::function<void()> apply;
    const char* reported;  // a part of the checker's words
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Breakage. Without it a failing case would be printed as raw bytes instead of by name.
std::ostream& operator<<(std::ostream& out, const Breakage& b) { return out << b.name; }

class MonkeyInvariantTest : public ::testing::TestWithParam<Breakage> {};

TEST_P(MonkeyInvariantTest, CheckerReportsTheBrokenRecord) {
    GameDriver game(1, 5);
    game.Enter();
    ASSERT_TRUE(GameDriver::Playing());
    // One checker makes both checks, because it compares against what it saw earlier.
    // StateGoesBack depends on this: the first check sees state 1, the breakage sets 0, and only
    // the remembered 1 makes that a step back.
    cli::InvariantChecker checker;
    ASSERT_EQ(checker.Check(game.world), "") << "the level starts sound";
    // The breakages dereference both blocks without a test of their own, so a board that lacks
    // either one must stop here.
    ASSERT_NE(HeroBlock(), nullptr);
    ASSERT_NE(OtherBlock(), nullptr);
    GetParam().apply();
    const std::string broken = checker.Check(game.world);
    // Only a part of the report is matched, so the checker may name the actors and cells around it
    // freely.
    EXPECT_NE(broken.find(GetParam().reported), std::string::npos) << broken;
}

INSTANTIATE_TEST_SUITE_P(
    Records, MonkeyInvariantTest,
    ::testing::Values(
        Breakage{"ActorOnTwoBlocks", [] { OtherBlock()->entity = actors::PlayerController::instance; }, "recorded on blocks"},
        Breakage{"HeroBlockForgetsHero", [] { HeroBlock()->entity = nullptr; }, "does not record the hero"},
        Breakage{"GroupListsOwner", [] { HeroBlock()->neighborTileBlocks.emplace_back(HeroBlock()); }, "lists itself"},
        Breakage{"OneSidedGroup", [] { HeroBlock()->neighborTileBlocks.emplace_back(OtherBlock()); }, "not the other way round"},
        Breakage{"EnemyMissing", [] { core::GameController::instance->allEnemies.clear(); }, "missing from allEnemies"},
        Breakage{"EnemyTwice",
                 [] {
                     // The reference matters: with a copy the duplicate would go into a local list
                     // and the game's roster would stay sound. front() needs at least one enemy,
                     // which level 1 has.
                     auto& roster = core::GameController::instance->allEnemies;
                     roster.push_back(roster.front());
                 },
                 "twice"},
        Breakage{"StateGoesBack",
                 [] {
                     // The earlier check saw the playing state, 1, and None is 0, which gives the
                     // expected words "from 1 to 0".
                     core::GameController::instance->currentGameState = core::GameState::None;
                 },
                 "game state went from 1 to 0"}),
    [](const ::testing::TestParamInfo<Breakage>& p) { return std::string(p.param.name); });

TEST(MonkeyInvariantChecker, OpenedPadlockStillListedIsReported) {
    GameDriver game(11, 5);
    game.Enter();
    cli::InvariantChecker checker;
    ASSERT_EQ(checker.Check(game.world), "");
    // Guards the front() calls below, which are undefined on an empty list.
    ASSERT_FALSE(core::GameController::instance->padLocks.empty()) << "level 11 has a padlock";
    // Its block is opened the way a key does it, but the padlock stays on the list.
    core::TileBlock* block = core::GameController::instance->padLocks.front()->currentTileBlockOn.Get();
    ASSERT_NE(block, nullptr);
    block->lockPadItem = nullptr;
    // The entity is cleared only when it is this padlock. Wiping the record of another actor on
    // the block would break a second rule, and the report might then be about that one.
    if (block->entity.Get() == core::GameController::instance->padLocks.front().Get()) block->entity = nullptr;
    const std::string broken = checker.Check(game.world);
    EXPECT_NE(broken.find("which is open"), std::string::npos) << broken;
}

TEST(MonkeyInvariantChecker, RecordOfADestroyedActorIsReported) {
    GameDriver game(1, 5);
    game.Enter();
    cli::InvariantChecker checker;
    ASSERT_EQ(checker.Check(game.world), "");
    // The enemy goes without dying through the rules: its block and the roster still name it.
    actors::EnemyController* enemy = core::GameController::instance->allEnemies.front().Get();
    ASSERT_NE(enemy, nullptr);
    // Destroying the owner directly skips the fight and its bookkeeping. The raw pointer must not
    // be used after this.
    enemy->Owner().Destroy();
    game.FingerFrame();
    // Any report passes here, since both the block and the roster hold a stale record and either
    // may be found first.
    EXPECT_NE(checker.Check(game.world), "");
}

// One stored preference and the verdict it must bring. The value is kept as text so that number
// and string keys fit the same table.
struct ProfileBreakage {
    const char* name;
    const char* key;
    const char* value;   // an int for the coin and level keys
    const char* reported;  // a part of the checker's words; empty: the profile is sound
};

std::ostream& operator<<(std::ostream& out, const ProfileBreakage& b) { return out << b.name; }

class MonkeyProfileTest : public ::testing::TestWithParam<ProfileBreakage> {};

TEST_P(MonkeyProfileTest, CheckerReadsTheStoredProfile) {
    // A bare world without a scene is enough, because the profile check needs only its
    // preferences.
    engine::World world;
    cli::InvariantChecker checker;
    ASSERT_EQ(checker.CheckProfile(world), "") << "an empty profile is a first-run player's";
    const ProfileBreakage& b = GetParam();
    // The worn skins are the one string key in the table. All other values pass through std::stoi,
    // which throws on text that is no number, so a new string key needs its own branch here.
    if (std::string(b.key) == progress::StringDefine::PlayerHeroSkin) world.Prefs().SetString(b.key, b.value);
    else world.Prefs().SetInt(b.key, std::stoi(b.value));
    const std::string broken = checker.CheckProfile(world);
    // Sound profiles need an exact comparison: searching for an empty string succeeds at position
    // 0 in any text, so find() would pass even when the checker complains.
    if (std::string(b.reported).empty()) EXPECT_EQ(broken, "");
    else EXPECT_NE(broken.find(b.reported), std::string::npos) << broken;
}

// The skin cases join entries with "|", and the figure after each dash tells whether the skin is
// worn. "1-1|4-1" therefore counts 2 and "1-0|4-0" counts 0, both refused, while "1-0|4-1|7-0"
// counts exactly 1 and is sound.
INSTANTIATE_TEST_SUITE_P(
    Profiles, MonkeyProfileTest,
    ::testing::Values(ProfileBreakage{"NegativeBalance", "Coin", "-1", "the balance is -1"},
                      ProfileBreakage{"NoBalanceLeft", "Coin", "0", ""},
                      ProfileBreakage{"LevelZero", "CurrentLevel", "0", "the stored level is 0"},
                      ProfileBreakage{"PastTheLastLevel", "CurrentLevel", "41", ""},
                      ProfileBreakage{"TwoSkinsWorn", "PlayerHeroSkin", "1-1|4-1", "2 skins are worn"},
                      ProfileBreakage{"NoSkinWorn", "PlayerHeroSkin", "1-0|4-0", "0 skins are worn"},
                      ProfileBreakage{"OneOfThreeWorn", "PlayerHeroSkin", "1-0|4-1|7-0", ""}),
    [](const ::testing::TestParamInfo<ProfileBreakage>& p) { return std::string(p.param.name); });

TEST(MonkeyRun, SameSeedPlaysTheSameAndEveryFrameKeepsTheRules) {
    cli::MonkeyOptions options;
    options.seed = 424242;
    options.gestures = 600;
    // One world at a time: the run-long services of a second live world would defer to the first's.
    cli::MonkeyStats a;
    {
        cli::Monkey first(options);
        ASSERT_TRUE(first.Open()) << first.Failure();
        ASSERT_TRUE(first.Run()) << Explain(first);
        // The figures are copied out because the first monkey, and its world with it, ends at the
        // closing brace, before the second one opens.
        a = first.Stats();
    }
    EXPECT_EQ(a.gestures, 600);
    EXPECT_GT(a.levelsStarted, 1) << "levels follow one another";
    EXPECT_GT(a.wins + a.losses, 0) << "random play decides some levels";

    cli::Monkey again(options);
    ASSERT_TRUE(again.Open());
    ASSERT_TRUE(again.Run()) << Explain(again);
    const cli::MonkeyStats b = again.Stats();
    // The totals are compared one by one. The frame count is the most sensitive of them: two runs
    // could share their wins and losses and still have taken different paths.
    EXPECT_EQ(b.frames, a.frames);
    EXPECT_EQ(b.levelsStarted, a.levelsStarted);
    EXPECT_EQ(b.wins, a.wins);
    EXPECT_EQ(b.losses, a.losses);
    EXPECT_EQ(b.controlTaps, a.controlTaps);
    EXPECT_EQ(b.controlsClicked, a.controlsClicked);
}

// From the menu through every screen a player can open, the profile and the rules kept all along.
TEST(MonkeyRun, GoesThroughTheMenuAndEveryScreenOfTheGame) {
    // Gathers what all three seeds reached, 3 times 1200 gestures. No single seed has to show
    // every screen, only the three together.
    cli::MonkeyStats all;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        cli::MonkeyOptions options;
        options.seed = seed;
        options.gestures = 1200;
        cli::Monkey monkey(options);
        ASSERT_TRUE(monkey.Open()) << monkey.Failure();
        ASSERT_TRUE(monkey.Run()) << "seed " << seed << ": " << Explain(monkey);
        const cli::MonkeyStats& s = monkey.Stats();
        // This one is asked of each seed by itself: the first visit is the start, so a count above
        // 1 means the run came back.
        EXPECT_GT(s.menuVisits, 1) << "seed " << seed << ": back to the menu from a level";
        all.screensShown.insert(s.screensShown.begin(), s.screensShown.end());
        all.controlsClicked.insert(s.controlsClicked.begin(), s.controlsClicked.end());
        all.scrollDrags += s.scrollDrags;
    }
    for (const char* screen : {"menu", "levelScreen", "settingScreen", "heroSkinScreen", "shopScreen", "purchaseSheet",
                               "libraryScreen", "winScreen", "loseScreen", "rateScreen", "interstitialAd", "rewardedAd"})
        EXPECT_EQ(all.screensShown.count(screen), 1u) << screen << " never shown";
    // Controls are named by screen and control, which keeps the shop's buyBtn apart from the one
    // on the purchase sheet.
    for (const char* control : {"menu/playBtn", "menu/mapBtn", "menu/settingBtn", "menu/skinBtn", "menu/libraryBtn",
                                "menu/coinView", "settingScreen/Music", "settingScreen/Sound", "shopScreen/buyBtn",
                                "purchaseSheet/buyBtn", "purchaseSheet/cancelBtn", "libraryScreen/mainBtn",
                                "winScreen/touchToContinue", "loseScreen/touchToReplay", "interstitialAd/closeAdBtn",
                                "rewardedAd/closeVideoBtn"})
        EXPECT_EQ(all.controlsClicked.count(control), 1u) << control << " never clicked";
    EXPECT_GT(all.scrollDrags, 0);
}

// A retry pressed at every moment of a turn: during the drag, the walk, the fight, the deaths and
// the level's end. The old scene's routines, tweens and records must all let go cleanly.
TEST(MonkeySceneLoad, LoadDuringTheHerosTurnLeavesASoundNewLevel) {
    // Delays of 0, 5, 10 and so on up to 150 frames make 31 passes, each with a new game and a new
    // checker so that nothing remembered carries over.
    for (int delay = 0; delay <= 150; delay += 5) {
        SCOPED_TRACE("frames after the release: " + std::to_string(delay));
        GameDriver game(5, 9);
        cli::InvariantChecker checker;
        std::string broken;
        // Runs after every frame of both the old and the new level. Only the first finding is
        // kept, since it lies closest to the cause, and once there is one the checker is not asked
        // again.
        game.afterFrame = [&] {
            if (broken.empty()) broken = checker.Check(game.world);
        };
        // The hook is set before this call so that the frames of the level's opening are checked
        // too.
        game.Enter();
        ASSERT_TRUE(game.Drag({0, 0, true}));
        for (int i = 0; i < delay; ++i) game.FingerFrame();
        game.world.LoadScene("Game");
        game.FingerFrame();
        game.Enter();
        EXPECT_TRUE(GameDriver::Playing());
        EXPECT_TRUE(game.Drag({0, 0, true})) << "the new level takes a move";
        // After the new level's move has settled, play goes on for a while under the same hook, so
        // anything left over from the old scene that fires late is still caught.
        game.RunUntil(&GameDriver::Settled);
        game.RunFor(3);
        EXPECT_EQ(broken, "");
    }
}

struct OptionsCase {
    std::vector<std::string> args;
    const char* error;  // a part of the error; empty when the arguments are good
};

class MonkeyOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(MonkeyOptionsTest, ParsesOrSaysWhy) {
    const engine::Result<cli::MonkeyOptions> r = cli::ParseMonkeyOptions(GetParam().args);
    // An empty expectation means the arguments must parse. It is branched on for the same reason
    // as in the profile test: an empty search text would match any error.
    const std::string expected = GetParam().error;
    if (expected.empty()) EXPECT_TRUE(r.ok()) << r.error();
    else EXPECT_NE(r.error().find(expected), std::string::npos) << r.error();
}

// The seed cases sit on the edge of 32 bits: 4294967295 is the largest unsigned value and passes,
// 4294967296 is one too many. "12x" shows that a number followed by other characters is refused,
// not cut to 12.
INSTANTIATE_TEST_SUITE_P(
    Arguments, MonkeyOptionsTest,
    ::testing::Values(OptionsCase{{"--seed", "7", "--gestures", "100"}, ""},
                      OptionsCase{{"--seed", "4294967295", "--gestures", "1", "--level", "3"}, ""},
                      OptionsCase{{"--seed", "-1"}, "--seed needs"}, OptionsCase{{"--seed", "4294967296"}, "--seed needs"},
                      OptionsCase{{"--gestures", "0"}, "--gestures needs"}, OptionsCase{{"--gestures", "12x"}, "--gestures needs"},
                      OptionsCase{{"--level", "0"}, "--level needs"}, OptionsCase{{"--seed"}, "needs a value"},
                      OptionsCase{{"--fast"}, "unknown option"}));

// The three values all differ, so an option stored in the wrong field would show.
TEST(MonkeyOptions, ValuesReachTheRun) {
    const engine::Result<cli::MonkeyOptions> r = cli::ParseMonkeyOptions({"--seed", "12", "--gestures", "34", "--level", "2"});
    EXPECT_EQ(r->seed, 12u);
    EXPECT_EQ(r->gestures, 34);
    EXPECT_EQ(r->level, 2);
}

// The options are filled in by hand, past the parser, so the refusal has to come from Open, which
// reports it through Failure.
TEST(MonkeyOptions, LevelBeyondTheShippedOnesIsRefused) {
    cli::MonkeyOptions options;
    options.level = 9999;
    cli::Monkey monkey(options);
    EXPECT_FALSE(monkey.Open());
    EXPECT_NE(monkey.Failure().find("--level must be between 1 and"), std::string::npos) << monkey.Failure();
}

}  // namespace
