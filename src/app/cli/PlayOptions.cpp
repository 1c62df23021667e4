// Strict parsing of the play options: every malformed value is an error, never a guess.
#include "app/cli/PlayOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace cli {

namespace {
// Turns command-line words into a PlayOptions or into the text of the first error. An option that
// needs a value takes the next word whatever it looks like, and the text of --moves goes on to
// ParseMoves. Numbers must use up their whole text and lie in range, so `12x` fails, and a failed
// parse leaves its output untouched. The rule about level and level file is checked last, when all
// options are known.
bool ParseInt(const std::string& s, long min, long max, long& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || end == s.c_str() || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}
}  // namespace

// Empty or blank text gives an empty list, not an error.
engine::Result<std::vector<PlayMove>> ParseMoves(const std::string& text) {
    std::vector<PlayMove> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        // For `-1:2:u` the colons are at a = 2 and b = 4, which gives the pieces `-1`, `2` and
        // `u`.
        const auto a = token.find(':');
        // The second search is skipped when there is no first colon, since npos + 1 wraps to 0 and
        // would search from the front again.
        const auto b = a == std::string::npos ? a : token.find(':', a + 1);
        long x = 0, y = 0;
        if (b == std::string::npos || !ParseInt(token.substr(0, a), -10000, 10000, x) ||
            !ParseInt(token.substr(a + 1, b - a - 1), -10000, 10000, y))
            return engine::Error{"bad move '" + token + "': expected X:Y:u or X:Y:d"};
        // Takes everything after the second colon, so `1:2:u:3` yields `u:3` and is turned down.
        const std::string dir = token.substr(b + 1);
        if (dir != "u" && dir != "d")
            return engine::Error{"bad move '" + token + "': the direction is u or d"};
        out.push_back({static_cast<int>(x), static_cast<int>(y), dir == "u"});
    }
    return out;
}

engine::Result<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args) {
    PlayOptions options;
    std::string error;
    // Moves the caller's index onto the value so that the loop does not read it as an option. The
    // pointer refers into `args`; null means `error` has been set.
    auto value = [&](size_t& i, const std::string& name) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--level") {
            const std::string* v = value(i, a);
            long n = 0;
            if (v && !ParseInt(*v, 1, INT_MAX, n)) error = "--level needs a level number of 1 or more";
            else if (v) options.level = static_cast<int>(n);
        } else if (a == "--level-file") {
            if (const std::string* v = value(i, a)) options.levelFile = *v;
        } else if (a == "--moves") {
            if (const std::string* v = value(i, a)) {
                engine::Result<std::vector<PlayMove>> moves = ParseMoves(*v);
                if (moves) options.moves = std::move(*moves);
                else error = moves.error();
            }
        } else if (a == "--seed") {
            const std::string* v = value(i, a);
            long n = 0;
            // Where long has 32 bits it cannot hold UINT_MAX, so the limit becomes LONG_MAX; with
            // a 64-bit long it is UINT_MAX itself.
            if (v && !ParseInt(*v, 0, UINT_MAX > LONG_MAX ? LONG_MAX : static_cast<long>(UINT_MAX), n))
                error = "--seed needs a whole number of 0 or more";
            else if (v) options.seed = static_cast<unsigned>(n);
        } else if (a == "--prefs") {
            if (const std::string* v = value(i, a)) options.prefsFile = *v;
        } else if (a == "--log") {
            options.log = true;
        } else if (a == "--new-player") {
            options.newPlayer = true;
        } else {
            error = "unknown option '" + a + "'";
        }
    }
    if (error.empty()) {
        const bool hasLevel = options.level > 0, hasFile = !options.levelFile.empty();
        // Equal flags mean both were given or neither was.
        if (hasLevel == hasFile) error = "give exactly one of --level N and --level-file PATH";
    }
    if (!error.empty()) return engine::Error{error};
    return options;
}

}  // namespace cli
