// The command line of `quillmere-cli play`, parsed into values or an error text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct PlayMove {
    int x = 0;
    int y = 0;
    bool up = true;
};

struct PlayOptions {
    int level = 0;          // 0 when a level file is given
    std::string levelFile;  // empty when a level number is given
    std::vector<PlayMove> moves;
    std::optional<unsigned> seed;
    std::string prefsFile;  // empty: preferences in memory
    bool log = false;
    bool newPlayer = false;  // an empty profile: the first-level tutorial shows
};

struct PlayOptionsResult {
    PlayOptions options;
    std::string error;  // empty on success
};

// Parses the arguments after "play".
PlayOptionsResult ParsePlayOptions(const std::vector<std::string>& args);
// Parses "X:Y:u X:Y:d ..." into moves; returns false with `error` set on a malformed move.
bool ParseMoves(const std::string& text, std::vector<PlayMove>& out, std::string& error);

}  // namespace cli
