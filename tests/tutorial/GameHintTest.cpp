// The in-game hint as a player uses it: the button from level 2 on, paid with coins (no video is
// ready), worked out on the hint worker's thread while the game's frames go on, shown with the
// ring on the tower to drag and the hand sweeping the way to drag it; a board that cannot be won
// any more offers to play the level again.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/HeadlessGame.h"
#include "app/cli/Hint.h"
#include "app/cli/HintWorker.h"
#include "app/cli/Solver.h"
#include "app/cli/TutorialWatcher.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "progress/Config.h"
#include "sdk/AnalyticsClient.h"
#include "sdk/MobileAds.h"
#include "tutorial/GameHint.h"
#include "tutorial/GameTutorial.h"

namespace {

using tutorial::GameHint;
using tutorial::GameTutorial;

std::string Fixture(const std::string& name) { return std::string(QM_SOURCE_DIR) + "/tests/fixtures/levels/" + name; }

class HintedGame {
public:
    // `video`: whether the ad stand-in has a rewarded video ready.
    explicit HintedGame(cli::GameSetup setup, int coins, bool video = false, std::string levelText = {})
        : worker(std::move(levelText)), installed(&worker) {
        progress::Config::Reset();
        sdk::MobileAds::Reset();
        sdk::MobileAds::SetFill(video);
        const engine::Result<void> opened = game.Open(setup);
        EXPECT_TRUE(opened.ok()) << opened.error();
        game.GetWorld().Prefs().SetInt("Coin", coins);
        game.Start();
    }
    ~HintedGame() { sdk::MobileAds::Reset(); }
    // Frames go on while the search runs on its thread (headless frames take no real time, so
    // each waits a real millisecond) until an answer is shown; how many went by is returned.
    int WaitForAnswer() {
        int frames = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (GameHint::instance && !GameHint::instance->LastAnswer() && std::chrono::steady_clock::now() < until) {
            game.Wait(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++frames;
        }
        game.Wait(0.1);
        return frames;
    }
    int TapHintAndWait() {
        EXPECT_TRUE(game.Tap("hintBtn"));
        labelWhileSearching = HintLabel();
        return WaitForAnswer();
    }
    static std::string HintLabel() {
        const engine::SceneObject* text = GameHint::instance ? GameHint::instance->hintBtn->Owner().FindChild("Text") : nullptr;
        const engine::ui::Text* t = text ? text->GetBehaviour<engine::ui::Text>() : nullptr;
        return t ? t->GetText() : std::string();
    }
    std::string labelWhileSearching;
    cli::HintWorker worker;
    cli::HintInstall installed;
    cli::HeadlessGame game;
};

cli::GameSetup Level(int n) {
    cli::GameSetup s;
    s.level = n;
    return s;
}

bool HintButtonShown() {
    return GameHint::instance && GameHint::instance->hintBtn && GameHint::instance->hintBtn->Owner().ActiveSelf();
}

TEST(GameHint, TheButtonIsOfferedFromLevelTwoOn) {
    {
        HintedGame g(Level(1), 100);
        EXPECT_FALSE(HintButtonShown());
        EXPECT_FALSE(g.game.Tap("hintBtn"));
    }
    HintedGame g(Level(2), 100);
    EXPECT_TRUE(HintButtonShown());
}

// On level 12, from the start and after two moves of its solution: the ring lands on the tower the
// hint command names, the hand sweeps its way, 30 coins are paid, and a "Hint" event goes out.
TEST(GameHint, ShowsTheNextMoveOfAShortestWinOnTheBoardAsItStands) {
    // The expected answers come from the hint command's own search, on a thread of their own so
    // that its games leave this thread's services as they were.
    cli::Solution solution;
    std::string error;
    std::vector<cli::HintResult> expectedAt(3);
    std::thread([&] {
        engine::Result<cli::Solution> solved = cli::Solver(Level(12), 14).Solve();
        if (!solved) {
            error = solved.error();
            return;
        }
        solution = *solved;
        for (size_t k : {size_t(0), size_t(2)})
            expectedAt[k] = cli::FindHint(Level(12), {solution.moves.begin(), solution.moves.begin() + static_cast<long>(k)});
    }).join();
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(solution.solved);
    for (size_t played : {size_t(0), size_t(2)}) {
        SCOPED_TRACE(played);
        HintedGame g(Level(12), 100);
        std::vector<cli::PlayMove> moves(solution.moves.begin(), solution.moves.begin() + static_cast<long>(played));
        for (const cli::PlayMove& m : moves) {
            ASSERT_TRUE(g.game.Move(m).accepted);
            g.game.FinishTurn();
        }
        const size_t sentBefore = sdk::AnalyticsClient::Sent().size();
        const int frames = g.TapHintAndWait();
        EXPECT_GT(frames, 0) << "the search ran beside the frames, not inside one";
        // The button says the search is under way, and is itself again with the answer.
        EXPECT_EQ(g.labelWhileSearching, GameHint::kSearchingLabel);
        EXPECT_EQ(HintedGame::HintLabel(), "Hint");
        ASSERT_TRUE(GameHint::instance->LastAnswer().has_value());
        const cli::HintResult& expected = expectedAt[played];
        ASSERT_EQ(expected.verdict, cli::HintVerdict::Move);
        const GameTutorial* tut = GameTutorial::instance;
        ASSERT_TRUE(tut->FocusShown());
        const std::optional<engine::Vector3Int> cell = cli::CellAt(tut->FocusPosition());
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell->x, expected.move.x);
        EXPECT_EQ(cell->y, expected.move.y);
        EXPECT_EQ(tut->HandSweep(), expected.move.up ? 1 : -1);
        EXPECT_EQ(g.game.GetWorld().Prefs().GetInt("Coin", 0), 70);
        bool reported = false;
        for (size_t i = sentBefore; i < sdk::AnalyticsClient::Sent().size(); ++i) {
            const auto& e = sdk::AnalyticsClient::Sent()[i];
            if (e.name != "Hint") continue;
            for (const auto& p : e.parameters) reported |= p.name == "Level" && p.value == "12";
        }
        EXPECT_TRUE(reported);
        // Following it: the ring hides and the game takes the move.
        EXPECT_TRUE(g.game.Move(expected.move).accepted);
        EXPECT_FALSE(tut->FocusShown());
    }
}

TEST(GameHint, WithoutCoinsOrAVideoItSaysWhatAHintCosts) {
    HintedGame g(Level(2), 10);
    EXPECT_TRUE(g.game.Tap("hintBtn"));
    g.game.Wait(1);
    EXPECT_FALSE(GameHint::instance->LastAnswer().has_value());
    ASSERT_TRUE(GameTutorial::instance->IsInShowText());
    EXPECT_EQ(GameTutorial::instance->CurrentText(), GameHint::kNotPaidText);
    EXPECT_EQ(g.game.GetWorld().Prefs().GetInt("Coin", 0), 10);
}

TEST(GameHint, ARewardedVideoPaysForAHintWhenOneIsReady) {
    HintedGame g(Level(2), 100, true);
    g.TapHintAndWait();
    ASSERT_TRUE(GameHint::instance->LastAnswer().has_value());
    EXPECT_EQ(GameHint::instance->LastAnswer()->kind, tutorial::HintAnswer::Kind::Move);
    EXPECT_TRUE(GameTutorial::instance->FocusShown());
    EXPECT_EQ(g.game.GetWorld().Prefs().GetInt("Coin", 0), 100);
}

TEST(GameHint, ABoardThatCannotBeWonOffersToPlayTheLevelAgain) {
    cli::GameSetup setup;
    setup.levelFile = Fixture("unwinnable.tmj");
    std::string text;
    {
        std::FILE* f = std::fopen(setup.levelFile.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
    }
    HintedGame g(setup, 100, false, text);
    // The fixture is "level 1" to the game: the button is offered only from level 2 on, so ask.
    GameHint::instance->Ask();
    g.WaitForAnswer();
    ASSERT_TRUE(GameHint::instance->LastAnswer().has_value());
    EXPECT_EQ(GameHint::instance->LastAnswer()->kind, tutorial::HintAnswer::Kind::NoWin);
    ASSERT_TRUE(GameTutorial::instance->IsInShowText());
    EXPECT_EQ(GameTutorial::instance->CurrentText(), GameHint::kNoWinText);
    // By instance id, not address: the new scene's hint may be made where the old one was freed.
    const int before = GameHint::instance->InstanceId();
    EXPECT_TRUE(g.game.Tap("btnNext"));
    EXPECT_TRUE(g.game.Tap("btnNext"));
    g.game.Wait(0.1);
    ASSERT_NE(GameHint::instance, nullptr);
    EXPECT_NE(GameHint::instance->InstanceId(), before) << "the level was loaded again";
}

}  // namespace
