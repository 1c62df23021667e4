// The hint command: arguments, the search, and what it prints.
#include "app/cli/HintCommand.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app/cli/Hint.h"
#include "progress/Config.h"

namespace cli {

namespace {

// Turns the arguments into a level setup, a list of moves and a move bound, runs the search on the
// calling thread and prints its verdict. Parse hands problems back as text in the options rather
// than printing them, so RunHint alone writes output and picks the exit code.
constexpr const char* kUsage =
    "usage: quillmere-cli hint (--level N | --level-file PATH) [--moves \"X:Y:u ...\"] [--max-moves M]\n";

// Takes the whole string or nothing: for "12x" strtol stops at the x, so end is not at the
// terminator and the text is refused. On failure out keeps its old value. The bounds must fit an
// int, because the cast comes after the range check.
bool ParseCount(const std::string& s, long min, long max, int& out) {
    if (s.empty()) return false;
    // strtol sets errno on overflow but never clears it, so a stale value would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || end == s.c_str() || *end != '\0' || v < min || v > max) return false;
    out = static_cast<int>(v);
    return true;
}

struct HintOptions {
    GameSetup setup;
    std::vector<PlayMove> moves;
    int maxMoves = kHintMaxMoves;
    std::string error;
};

HintOptions Parse(const std::vector<std::string>& args) {
    HintOptions o;
    bool movesGiven = false;
    // Stops at the first error, so that is the one reported.
    for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Checked before the options are told apart, so each ++i below stays inside args.
        if (!hasValue && (a == "--level" || a == "--level-file" || a == "--moves" || a == "--max-moves")) {
            o.error = a + " needs a value";
        } else if (a == "--level") {
            if (!ParseCount(args[++i], 1, INT_MAX, o.setup.level)) o.error = "--level needs a level number of 1 or more";
        } else if (a == "--level-file") {
            o.setup.levelFile = args[++i];
        } else if (a == "--moves") {
            if (movesGiven) o.error = "--moves given twice";
            movesGiven = true;
            if (o.error.empty()) {
                engine::Result<std::vector<PlayMove>> moves = ParseMoves(args[++i]);
                if (moves) o.moves = std::move(*moves);
                else o.error = moves.error();
            }
        } else if (a == "--max-moves") {
            if (!ParseCount(args[++i], 1, kHintMaxMoves, o.maxMoves))
                o.error = "--max-moves needs a number from 1 to " + std::to_string(kHintMaxMoves);
        } else {
            o.error = "unknown option '" + a + "'";
        }
    }
    // True when both or neither are given: with --level 3 alone the sides are true and false,
    // which passes. Level 0 can stand for "not given" because ParseCount accepts nothing below 1.
    if (o.error.empty() && (o.setup.level > 0) == !o.setup.levelFile.empty())
        o.error = "give exactly one of --level N and --level-file PATH";
    return o;
}

}  // namespace

int RunHint(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const HintOptions o = Parse(args);
    if (!o.error.empty()) {
        std::fprintf(err, "quillmere-cli hint: %s\n%s", o.error.c_str(), kUsage);
        return 2;
    }
    progress::Config::Reset();
    const HintResult h = FindHint(o.setup, o.moves, o.maxMoves);
    switch (h.verdict) {
        case HintVerdict::BadLevel:
            std::fprintf(err, "quillmere-cli hint: %s\n", h.error.c_str());
            return 2;
        case HintVerdict::Move:
            std::fprintf(out, "%s\nmoves to win: %d\nstates: %ld\ntime: %.0f ms\n", MoveText(h.move).c_str(),
                         h.movesToWin, h.states, h.milliseconds);
            return 0;
        case HintVerdict::Lost:
            std::fprintf(out, "no win can be reached from this board\nstates: %ld\ntime: %.0f ms\n", h.states,
                         h.milliseconds);
            return 1;
        case HintVerdict::Won:
            std::fputs("the level is already won: no move to hint\n", out);
            return 1;
        case HintVerdict::TooDeep:
        case HintVerdict::Stopped:
            std::fprintf(out, "no win within %d moves\nstates: %ld\ntime: %.0f ms\n", o.maxMoves, h.states,
                         h.milliseconds);
            return 1;
    }
    return 1;
}

}  // namespace cli
