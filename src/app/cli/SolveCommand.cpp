// The solve and validate commands: argument parsing, the search, the replay check and the table.
#include "app/cli/SolveCommand.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>

#include "app/cli/HeadlessGame.h"
#include "app/cli/Solver.h"
#include "progress/Config.h"

namespace cli {

namespace {

// Runs the solver from the command line, for one level or for levels 1 to N. Both commands share
// an option parser, whose flag decides whether it takes the single-level options or --levels.
// solve prints the moves it finds; validate also plays them in a new game with jump off and counts
// the level as won just when that game wins too. The progress configuration is reset before each
// search and each replay, so that these do not start from what an earlier game left in it.
constexpr int kShippedLevels = 40;

// strtol reports overflow through errno, which is therefore cleared first. On failure `out` keeps
// its old value. The callers' limits all fit in an int, so the cast loses nothing.
bool ParseCount(const std::string& s, long min, long max, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || end == s.c_str() || *end != '\0' || v < min || v > max) return false;
    out = static_cast<int>(v);
    return true;
}

struct SearchOptions {
    GameSetup setup;
    int maxMoves = kDefaultMaxMoves;
    int levels = kShippedLevels;
};

// Reads the options both commands share; `levelNeeded` for solve, which needs one level.
engine::Result<SearchOptions> ParseSearch(const std::vector<std::string>& args, bool levelNeeded) {
    SearchOptions o;
    std::string error;
    for (size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string& a = args[i];
        // Worked out once, before a branch moves `i`. The check below then covers each `args[++i]`
        // in this loop.
        const bool hasValue = i + 1 < args.size();
        if (!hasValue && (a == "--level" || a == "--level-file" || a == "--max-moves" || a == "--levels")) {
            error = a + " needs a value";
        } else if (levelNeeded && a == "--level") {
            if (!ParseCount(args[++i], 1, INT_MAX, o.setup.level)) error = "--level needs a level number of 1 or more";
        } else if (levelNeeded && a == "--level-file") {
            o.setup.levelFile = args[++i];
        } else if (a == "--max-moves") {
            if (!ParseCount(args[++i], 1, 64, o.maxMoves)) error = "--max-moves needs a number from 1 to 64";
        } else if (!levelNeeded && a == "--levels") {
            if (!ParseCount(args[++i], 1, 1000, o.levels)) error = "--levels needs a number of 1 or more";
        } else {
            error = "unknown option '" + a + "'";
        }
    }
    // The two sides are equal when both a level and a file were given, or neither. validate skips
    // this, because it numbers its levels itself.
    if (error.empty() && levelNeeded && (o.setup.level > 0) == !o.setup.levelFile.empty())
        error = "give exactly one of --level N and --level-file PATH";
    if (!error.empty()) return engine::Error{error};
    return o;
}

// Plays `moves` the way play does (60 Hz, to the end of the level) and tells whether it won.
bool ReplayWins(const GameSetup& level, const std::vector<PlayMove>& moves) {
    progress::Config::Reset();
    GameSetup setup = level;
    // The solver searches with jump on; turning it off here makes the replay an independent check
    // of the solution under normal play.
    setup.jump = false;
    HeadlessGame game;
    if (!game.Open(setup)) return false;
    game.Start();
    // A refused move ends the replay at once, since the moves after it were found for a different
    // board.
    for (const PlayMove& m : moves)
        if (!game.Move(m).accepted) return false;
    game.RunToEnd();
    const GameOutcome o = game.Outcome();
    // Wants both signals: the state must be Win and the game over result must have been reported
    // as true. No report counts as false.
    return o.state == core::GameState::Win && o.gameOver.value_or(false);
}

}  // namespace

int RunSolve(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const engine::Result<SearchOptions> parsed = ParseSearch(args, true);
    if (!parsed) {
        std::fprintf(err, "quillmere-cli solve: %s\n", parsed.error().c_str());
        std::fputs("usage: quillmere-cli solve (--level N | --level-file PATH) [--max-moves M]\n", err);
        return 2;
    }
    const SearchOptions& o = *parsed;
    progress::Config::Reset();
    Solver solver(o.setup, o.maxMoves);
    const engine::Result<Solution> solved = solver.Solve();
    if (!solved) {
        std::fprintf(err, "quillmere-cli solve: %s\n", solved.error().c_str());
        return 2;
    }
    const Solution& r = *solved;
    // Not finding a win is a result and not an error, so it goes to `out` and returns 1, apart
    // from the 2 for bad input.
    if (!r.solved) {
        std::fprintf(out, "no win within %d moves\nstates: %ld\ntime: %.0f ms\n", o.maxMoves, r.states, r.milliseconds);
        return 1;
    }
    std::fprintf(out, "%s\nmoves: %zu\nstates: %ld\ntime: %.0f ms\n", Solver::MovesText(r.moves).c_str(), r.moves.size(),
                 r.states, r.milliseconds);
    return 0;
}

int RunValidate(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const engine::Result<SearchOptions> parsed = ParseSearch(args, false);
    if (!parsed) {
        std::fprintf(err, "quillmere-cli validate: %s\n", parsed.error().c_str());
        std::fputs("usage: quillmere-cli validate [--max-moves M] [--levels N]\n", err);
        return 2;
    }
    const SearchOptions& o = *parsed;
    // Covers the whole run including the replays, so the total can be larger than the sum of the
    // ms column, which holds search times alone.
    const auto started = std::chrono::steady_clock::now();
    int failures = 0;
    std::fprintf(out, "%-6s %6s %8s %8s  %s\n", "level", "moves", "states", "ms", "result");
    for (int level = 1; level <= o.levels; ++level) {
        // Made anew for each level, and used for both the search and the replay so that they open
        // the same level.
        GameSetup setup;
        setup.level = level;
        progress::Config::Reset();
        Solver solver(setup, o.maxMoves);
        const auto solveStarted = std::chrono::steady_clock::now();
        const engine::Result<Solution> solved = solver.Solve();
        Solution r;  // a level that did not open shows no moves and no states
        // A failed Solve returns no Solution and so no time, which is why it is measured here for
        // the table.
        if (solved) r = *solved;
        else r.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - solveStarted).count();
        std::string verdict;
        // The order matters: `r` means something only if the level opened, and the replay runs
        // only for a solution that has moves.
        if (!solved) verdict = "FAIL: " + solved.error();
        else if (!r.solved) verdict = "FAIL: no win within " + std::to_string(o.maxMoves) + " moves";
        else if (r.moves.empty()) verdict = "FAIL: won without a move";
        else if (!ReplayWins(setup, r.moves)) verdict = "FAIL: the solution does not win when played";
        else verdict = "ok  " + Solver::MovesText(r.moves);
        // rfind with position 0 tests just the start of the text, so a FAIL further along would
        // not count.
        if (verdict.rfind("FAIL", 0) == 0) ++failures;
        std::fprintf(out, "%-6d %6zu %8ld %8.0f  %s\n", level, r.moves.size(), r.states, r.milliseconds, verdict.c_str());
        // A search can take long, so each row is pushed out as soon as its level is done.
        std::fflush(out);
    }
    const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // With 40 levels and 2 failures this prints 38 of 40.
    std::fprintf(out, "%d of %d levels won; total %.1f s\n", o.levels - failures, o.levels, total / 1000.0);
    return failures == 0 ? 0 : 1;
}

}  // namespace cli
