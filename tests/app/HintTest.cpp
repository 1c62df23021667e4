// Hints: on every shipped level, from the start and after each move of its shortest solution, the
// hinted move followed by further hints wins the level in the fewest moves left, also when played
// at 60 Hz as play plays it; lost boards and the hint command's contract; a search on a worker
// thread beside a game on this one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/HeadlessGame.h"
#include "app/cli/Hint.h"
#include "app/cli/HintCommand.h"
#include "app/cli/Solver.h"
#include "core/GameController.h"
#include "progress/Config.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(QM_SOURCE_DIR) + "/tests/fixtures/levels/" + name; }

cli::GameSetup Level(int level) {
    cli::GameSetup s;
    s.level = level;
    return s;
}

// Plays `moves` at 60 Hz to the end of the level, as play does; true when won and GameOver said so.
bool WinsAt60Hz(const cli::GameSetup& level, const std::vector<cli::PlayMove>& moves) {
    progress::Config::Reset();
    cli::HeadlessGame game;
    if (!game.Open(level)) return false;
    game.Start();
    for (const cli::PlayMove& m : moves) {
        if (!game.Move(m).accepted) return false;
        game.FinishTurn();
    }
    game.RunToEnd();
    const cli::GameOutcome o = game.Outcome();
    return o.state == core::GameState::Win && o.gameOver.value_or(false);
}

// Hints for one level, remembered by the moves they were asked after (chains meet again).
class HintBook {
public:
    explicit HintBook(cli::GameSetup level) : level_(std::move(level)) {}
    cli::HintResult After(const std::vector<cli::PlayMove>& moves) {
        const std::string key = cli::Solver::MovesText(moves);
        auto it = book_.find(key);
        if (it != book_.end()) return it->second;
        progress::Config::Reset();
        return book_[key] = cli::FindHint(level_, moves);
    }

private:
    cli::GameSetup level_;
    std::map<std::string, cli::HintResult> book_;
};

class HintEveryLevel : public testing::TestWithParam<int> {};

TEST_P(HintEveryLevel, HintedMovesFromEveryStepOfTheSolutionWinInTheFewestMovesLeft) {
    const int level = GetParam();
    progress::Config::Reset();
    const auto solved = cli::Solver(Level(level), 14).Solve();
    ASSERT_TRUE(solved.ok()) << solved.error();
    const cli::Solution& solution = *solved;
    ASSERT_TRUE(solution.solved) << "level " << level;
    const size_t n = solution.moves.size();
    HintBook hints(Level(level));
    for (size_t k = 0; k < n; ++k) {
        std::vector<cli::PlayMove> played(solution.moves.begin(), solution.moves.begin() + static_cast<long>(k));
        const std::string start = cli::Solver::MovesText(played);
        for (size_t step = k; step < n; ++step) {
            const cli::HintResult h = hints.After(played);
            ASSERT_EQ(h.verdict, cli::HintVerdict::Move) << "level " << level << " after '" << cli::Solver::MovesText(played) << "'";
            EXPECT_EQ(h.movesToWin, static_cast<int>(n - step)) << "level " << level << " after '" << cli::Solver::MovesText(played) << "'";
            played.push_back(h.move);
        }
        EXPECT_EQ(hints.After(played).verdict, cli::HintVerdict::Won)
            << "level " << level << " from '" << start << "': " << cli::Solver::MovesText(played);
        EXPECT_TRUE(WinsAt60Hz(Level(level), played)) << "level " << level << ": " << cli::Solver::MovesText(played);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HintEveryLevel, testing::Range(1, 41), [](const testing::TestParamInfo<int>& p) {
    return "Level" + std::to_string(p.param);
});

struct Captured {
    int exitCode = 0;
    std::string out;
    std::string err;
};

Captured Hint(const std::vector<std::string>& args) {
    Captured c;
    char* outBuf = nullptr;
    char* errBuf = nullptr;
    size_t outLen = 0, errLen = 0;
    std::FILE* out = open_memstream(&outBuf, &outLen);
    std::FILE* err = open_memstream(&errBuf, &errLen);
    c.exitCode = cli::RunHint(args, out, err);
    std::fclose(out);
    std::fclose(err);
    c.out.assign(outBuf, outLen);
    c.err.assign(errBuf, errLen);
    std::free(outBuf);
    std::free(errBuf);
    return c;
}

std::string FirstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

TEST(HintCommand, SaysWhatToDoOrWhyNothingCanBeDone) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string firstLine;  // of stdout; empty: stdout stays empty
    };
    const std::vector<Case> cases = {
        {{"--level", "1"}, 0, "0:0:u"},
        {{"--level", "2", "--moves", "2:0:d"}, 0, "2:1:d"},
        // A move the game turns down leaves the board as it was, as in play.
        {{"--level", "2", "--moves", "9:9:u"}, 0, "2:0:d"},
        // The hero died on this move.
        {{"--level", "3", "--moves", "3:1:d"}, 1, "no win can be reached from this board"},
        // The hero lives, but no board that can be reached wins.
        {{"--level-file", Fixture("unwinnable.tmj")}, 1, "no win can be reached from this board"},
        {{"--level", "2", "--moves", "2:0:d 2:1:d"}, 1, "the level is already won: no move to hint"},
        {{"--level", "40", "--max-moves", "3"}, 1, "no win within 3 moves"},
        {{"--level", "41"}, 2, ""},
        {{"--level-file", Fixture("truncated.tmj")}, 2, ""},
        {{"--level", "1", "--moves", "0:1"}, 2, ""},
        {{"--level", "1", "--level-file", Fixture("lose.tmj")}, 2, ""},
        {{}, 2, ""},
        {{"--level", "1", "--max-moves", "0"}, 2, ""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        const Captured r = Hint(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << joined << r.err;
        if (c.firstLine.empty()) {
            EXPECT_EQ(r.out, "") << joined;
            EXPECT_NE(r.err, "") << joined;
        } else {
            EXPECT_EQ(FirstLine(r.out), c.firstLine) << joined;
        }
    }
}

// The hint worker searches on its own thread while the window's game goes on: neither may see the
// other's objects through a singleton.
TEST(HintThreads, ASearchOnAWorkerLeavesThisThreadsGameAlone) {
    progress::Config::Reset();
    cli::HeadlessGame here;
    ASSERT_TRUE(here.Open(Level(2)).ok());
    here.Start();
    core::GameController* mine = core::GameController::instance;
    ASSERT_NE(mine, nullptr);
    cli::HintResult there;
    std::thread worker([&] { there = cli::FindHint(Level(40), {}); });
    // This game plays on meanwhile.
    const cli::MoveResult first = here.Move({2, 0, false});
    here.FinishTurn();
    worker.join();
    EXPECT_TRUE(first.accepted);
    EXPECT_EQ(core::GameController::instance, mine);
    ASSERT_EQ(there.verdict, cli::HintVerdict::Move);
    EXPECT_EQ(cli::MoveText(there.move), "1:2:u");
    EXPECT_EQ(there.movesToWin, 12);
    EXPECT_TRUE(here.Move({2, 1, false}).accepted);
    here.RunToEnd();
    EXPECT_EQ(here.Outcome().state, core::GameState::Win);
}

TEST(HintThreads, AStopCallsTheSearchOff) {
    progress::Config::Reset();
    const cli::HintResult h = cli::FindHint(Level(40), {}, cli::kHintMaxMoves, [] { return true; });
    EXPECT_EQ(h.verdict, cli::HintVerdict::Stopped);
}

}  // namespace
