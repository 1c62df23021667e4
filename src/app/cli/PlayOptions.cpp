// Strict parsing of the play options: every malformed value is an error, never a guess.
#include "app/cli/PlayOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace cli {

namespace {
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

bool ParseMoves(const std::string& text, std::vector<PlayMove>& out, std::string& error) {
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const auto a = token.find(':');
        const auto b = a == std::string::npos ? a : token.find(':', a + 1);
        long x = 0, y = 0;
        if (b == std::string::npos || !ParseInt(token.substr(0, a), -10000, 10000, x) ||
            !ParseInt(token.substr(a + 1, b - a - 1), -10000, 10000, y)) {
            error = "bad move '" + token + "': expected X:Y:u or X:Y:d";
            return false;
        }
        const std::string dir = token.substr(b + 1);
        if (dir != "u" && dir != "d") {
            error = "bad move '" + token + "': the direction is u or d";
            return false;
        }
        out.push_back({static_cast<int>(x), static_cast<int>(y), dir == "u"});
    }
    return true;
}

PlayOptionsResult ParsePlayOptions(const std::vector<std::string>& args) {
    PlayOptionsResult r;
    auto value = [&](size_t& i, const std::string& name) -> const std::string* {
        if (i + 1 >= args.size()) {
            r.error = name + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--level") {
            const std::string* v = value(i, a);
            long n = 0;
            if (v && !ParseInt(*v, 1, INT_MAX, n)) r.error = "--level needs a level number of 1 or more";
            else if (v) r.options.level = static_cast<int>(n);
        } else if (a == "--level-file") {
            if (const std::string* v = value(i, a)) r.options.levelFile = *v;
        } else if (a == "--moves") {
            if (const std::string* v = value(i, a)) ParseMoves(*v, r.options.moves, r.error);
        } else if (a == "--seed") {
            const std::string* v = value(i, a);
            long n = 0;
            if (v && !ParseInt(*v, 0, UINT_MAX > LONG_MAX ? LONG_MAX : static_cast<long>(UINT_MAX), n))
                r.error = "--seed needs a whole number of 0 or more";
            else if (v) r.options.seed = static_cast<unsigned>(n);
        } else if (a == "--prefs") {
            if (const std::string* v = value(i, a)) r.options.prefsFile = *v;
        } else if (a == "--log") {
            r.options.log = true;
        } else if (a == "--new-player") {
            r.options.newPlayer = true;
        } else {
            r.error = "unknown option '" + a + "'";
        }
    }
    if (r.error.empty()) {
        const bool hasLevel = r.options.level > 0, hasFile = !r.options.levelFile.empty();
        if (hasLevel == hasFile) r.error = "give exactly one of --level N and --level-file PATH";
    }
    return r;
}

}  // namespace cli
