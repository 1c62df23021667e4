// Checking level maps for a designer: read, list every problem, then solve.
#include "app/cli/CheckCommand.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/cli/HeadlessGame.h"
#include "app/cli/Solver.h"
#include "app/cli/SolveCommand.h"
#include "core/LevelCheck.h"
#include "core/LevelMap.h"
#include "progress/Config.h"

namespace cli {

namespace {

// Takes each map file through reading, parsing, the problem list and the solver, stopping at the
// first stage that fails. Findings go to `out` and usage errors to `err`; the exit code is 0 when
// every map passes, 1 when one fails and 2 for bad arguments. All arguments are read before the
// first map is checked, so --max-moves applies to every path wherever it stands.
std::optional<std::string> ReadMap(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The problems of one map, or its solution; false when anything is wrong.
bool CheckOne(const std::string& path, int maxMoves, std::FILE* out) {
    const std::optional<std::string> text = ReadMap(path);
    if (!text) {
        std::fprintf(out, "%s: cannot read the file\n", path.c_str());
        return false;
    }
    const engine::Result<core::LevelMap> map = core::ParseLevelMap(*text, TilesetsBeside(path));
    if (!map) {
        std::fprintf(out, "%s: %s\n", path.c_str(), map.error().c_str());
        return false;
    }
    const std::vector<std::string> problems = core::FindLevelProblems(*map);
    for (const std::string& p : problems) std::fprintf(out, "%s: %s\n", path.c_str(), p.c_str());
    // Every problem is printed before giving up, and only a map without any reaches the solver.
    if (!problems.empty()) return false;
    GameSetup setup;
    setup.levelFile = path;
    setup.levelText = *text;
    // Repeated for each map, so settings changed while solving one don't carry over to the next.
    progress::Config::Reset();
    Solver solver(setup, maxMoves);
    const engine::Result<Solution> solved = solver.Solve();
    if (!solved) {
        // The game's own refusal, which already names the file.
        std::fprintf(out, "%s\n", solved.error().c_str());
        return false;
    }
    const Solution& r = *solved;
    // This says only that no win was found within the limit; a larger --max-moves may still find
    // one.
    if (!r.solved) {
        std::fprintf(out, "%s: no win within %d moves (%ld board states explored)\n", path.c_str(), maxMoves, r.states);
        return false;
    }
    // A win in zero moves counts as a failure, since it leaves the player nothing to do.
    if (r.moves.empty()) {
        std::fprintf(out, "%s: the level is won before the first move\n", path.c_str());
        return false;
    }
    std::fprintf(out, "%s: ok, shortest solution %zu moves: %s (%ld board states explored)\n", path.c_str(), r.moves.size(),
                 Solver::MovesText(r.moves).c_str(), r.states);
    return true;
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    std::vector<std::string> paths;
    int maxMoves = kDefaultMaxMoves;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max-moves") {
            char* end = nullptr;
            errno = 0;
            const long m = i + 1 < args.size() ? std::strtol(args[i + 1].c_str(), &end, 10) : 0;
            // The missing-value test must come first: end is still null then, and *end would be
            // read through it. "0", "65" and "8x" are refused, and errno catches numbers too large
            // for a long.
            if (i + 1 >= args.size() || errno != 0 || *end != '\0' || m < 1 || m > 64) {
                std::fputs("quillmere-cli check: --max-moves needs a number of moves from 1 to 64\n", err);
                return 2;
            }
            maxMoves = static_cast<int>(m);
            ++i;
        } else if (args[i].rfind("--", 0) == 0) {
            std::fprintf(err, "quillmere-cli check: unknown option '%s'\n", args[i].c_str());
            return 2;
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.empty()) {
        std::fputs("usage: quillmere-cli check PATH... [--max-moves M]\n", err);
        return 2;
    }
    bool allSound = true;
    for (const std::string& path : paths) {
        // CheckOne stands left of && so that it runs for every path; the other way round, the
        // first failure would skip all later maps.
        allSound = CheckOne(path, maxMoves, out) && allSound;
        std::fflush(out);
    }
    return allSound ? 0 : 1;
}

}  // namespace cli
