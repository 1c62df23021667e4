// The solver against fixture levels with known answers, jump stepping against 60 Hz play, and the
// validate command's verdicts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli/HeadlessGame.h"
#include "app/cli/SolveCommand.h"
#include "app/cli/Solver.h"
#include "progress/Config.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(QM_SOURCE_DIR) + "/tests/fixtures/levels/" + name; }

// The configuration is static and outlives a test, so it is reset before each search. A search
// that ends without a win is still an ok result with solved false; errors are kept for levels that
// cannot be searched.
engine::Result<cli::Solution> SolveFile(const std::string& file, int maxMoves = cli::kDefaultMaxMoves) {
    progress::Config::Reset();
    cli::GameSetup setup;
    setup.levelFile = Fixture(file);
    return cli::Solver(setup, maxMoves).Solve();
}

struct Captured {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Runs a command function in process with memory streams in place of stdout and stderr. Being a
// template, it takes both RunSolve and RunValidate.
template <class Command>
Captured Capture(Command command, const std::vector<std::string>& args) {
    Captured c;
    char* outBuf = nullptr;
    char* errBuf = nullptr;
    size_t outLen = 0, errLen = 0;
    std::FILE* out = open_memstream(&outBuf, &outLen);
    std::FILE* err = open_memstream(&errBuf, &errLen);
    c.exitCode = command(args, out, err);
    // Closing comes before reading: open_memstream sets the buffer pointer and length only on a
    // flush or close. The buffers then belong to the caller, hence the copies and the free calls
    // below.
    std::fclose(out);
    std::fclose(err);
    c.out.assign(outBuf, outLen);
    c.err.assign(errBuf, errLen);
    std::free(outBuf);
    std::free(errBuf);
    return c;
}

// Plays the moves with the chosen way of stepping and returns the final board. The setup is taken
// by value, so setting jump here leaves the caller's copy alone. EXPECT is used because ASSERT
// cannot return from a function with a result.
cli::GameOutcome PlayThrough(cli::GameSetup setup, const std::vector<cli::PlayMove>& moves, bool jump) {
    progress::Config::Reset();
    setup.jump = jump;
    cli::HeadlessGame game;
    EXPECT_TRUE(game.Open(setup).ok());
    game.Start();
    // The answer to each move is dropped here; a move turned down by one way of stepping only
    // shows later as a different accepted count.
    for (const cli::PlayMove& m : moves) game.Move(m);
    game.RunToEnd();
    return game.Outcome();
}

TEST(SolverTest, FindsTheKnownShortestSolution) {
    // The weaker enemy must come first: lowering the Sprite's tower alone would feed the hero to it.
    const auto r = SolveFile("solve-two-moves.tmj");
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_TRUE(r->solved);
    EXPECT_EQ(cli::Solver::MovesText(r->moves), "2:0:d 2:1:d");
    EXPECT_GT(r->states, 2);

    // The same board with a limit of 1, one less than its two-move solution, must end as searched
    // but unsolved, not as an error.
    const auto bounded = SolveFile("solve-two-moves.tmj", 1);
    ASSERT_TRUE(bounded.ok()) << bounded.error();
    EXPECT_FALSE(bounded->solved) << "no single move wins this board";
}

TEST(SolverTest, ReportsAnUnwinnableLevelAsUnwinnable) {
    const auto r = SolveFile("unwinnable.tmj");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_FALSE(r->solved);
    EXPECT_TRUE(r->moves.empty());
    EXPECT_GT(r->states, 1) << "the search went past the first board";

    const Captured c = Capture(cli::RunSolve, {"--level-file", Fixture("unwinnable.tmj")});
    // Exit code 1 means the search ran and found no win, which callers can tell from 2, used for
    // bad arguments and levels that do not load.
    EXPECT_EQ(c.exitCode, 1);
    EXPECT_NE(c.out.find("no win within"), std::string::npos) << c.out;
}

TEST(SolverTest, SolveCommandPrintsMovesCountStatesAndTime) {
    const Captured c = Capture(cli::RunSolve, {"--level", "1"});
    ASSERT_EQ(c.exitCode, 0) << c.err;
    // Everything before the first line break must be the bare moves. The searches below start with
    // a line break, which ties each label to the start of its line.
    EXPECT_EQ(c.out.substr(0, c.out.find('\n')), "0:0:u");
    EXPECT_NE(c.out.find("\nmoves: 1\n"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find("\nstates: "), std::string::npos) << c.out;
    EXPECT_NE(c.out.find("\ntime: "), std::string::npos) << c.out;
}

TEST(SolverTest, BadArgumentsAndLevelsExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--level", "1", "--level-file", "x.tmj"},
        {"--level", "0"},
        {"--level", "1", "--max-moves", "0"},
        {"--level", "1", "--bogus"},
        {"--level-file", Fixture("missing.tmj")},
        {"--level-file", Fixture("truncated.tmj")},
        {"--level", "999"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Captured c = Capture(cli::RunSolve, args);
        EXPECT_EQ(c.exitCode, 2);
        EXPECT_NE(c.err, "");
    }
}

// The solver jumps to the next due moment between gestures; the player steps at 60 Hz. Both must
// end every turn on the same board, or a solution would not hold when played.
TEST(SolverTest, JumpSteppingEndsLikeSixtyHertzPlay) {
    struct Case {
        int level;
        std::string moves;
    };
    // Levels 2 and 3 appear twice with different moves, so the two ways of stepping are compared
    // along more than one course of play on the same board.
    const std::vector<Case> cases = {{1, "0:0:u"}, {2, "2:0:d 2:1:d"}, {3, "1:0:u 0:0:u"}, {4, "2:0:d 2:1:d"},
                                     {5, "0:0:u 1:1:u"}, {2, "0:0:u"}, {3, "2:2:d 0:0:u"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " moves " + c.moves);
        const auto parsed = cli::ParseMoves(c.moves);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        // A reference into parsed, which has to stay alive for both runs.
        const std::vector<cli::PlayMove>& moves = *parsed;
        cli::GameSetup setup;
        setup.level = c.level;
        const cli::GameOutcome fixed = PlayThrough(setup, moves, false);
        const cli::GameOutcome jumped = PlayThrough(setup, moves, true);
        // Compared field by field, so a failure names the part of the board where the two ways of
        // stepping parted.
        EXPECT_EQ(jumped.state, fixed.state);
        EXPECT_EQ(jumped.gameOver, fixed.gameOver);
        EXPECT_EQ(jumped.hasHero, fixed.hasHero);
        EXPECT_EQ(jumped.heroPoint, fixed.heroPoint);
        EXPECT_EQ(jumped.heroCell, fixed.heroCell);
        EXPECT_EQ(jumped.group, fixed.group);
        EXPECT_EQ(jumped.enemies, fixed.enemies);
        EXPECT_EQ(jumped.accepted, fixed.accepted);
    }
}

TEST(ValidateTest, TableListsEachLevelAndPassesForShippedOnes) {
    const Captured c = Capture(cli::RunValidate, {"--levels", "3"});
    ASSERT_EQ(c.exitCode, 0) << c.out << c.err;
    EXPECT_NE(c.out.find("level"), std::string::npos);
    // The line break before and the space after each number match a row's first column only, so a
    // 1 inside another figure does not count.
    for (const char* row : {"\n1 ", "\n2 ", "\n3 "}) EXPECT_NE(c.out.find(row), std::string::npos) << row << c.out;
    EXPECT_NE(c.out.find("3 of 3 levels won"), std::string::npos) << c.out;
    EXPECT_EQ(c.out.find("FAIL"), std::string::npos) << c.out;
}

TEST(ValidateTest, MissingLevelsFailAndBadArgumentsExitTwo) {
    // Levels that cannot be loaded become FAIL rows and exit code 1, since the command itself was
    // well formed. The limit of one move keeps the search through the levels that do exist short.
    const Captured missing = Capture(cli::RunValidate, {"--levels", "999", "--max-moves", "1"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("999    "), std::string::npos);
    EXPECT_NE(missing.out.find("FAIL"), std::string::npos);
    // The option here is the plural --levels; the solver's --level is unknown to this command and
    // so exits 2.
    EXPECT_EQ(Capture(cli::RunValidate, {"--level", "1"}).exitCode, 2);
    EXPECT_EQ(Capture(cli::RunValidate, {"--levels"}).exitCode, 2);
}

}  // namespace
