// The command line of `quillmere-cli play`, parsed into values or an error text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/Result.h"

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

// Parses the arguments after "play".
engine::Result<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args);
// Parses "X:Y:u X:Y:d ..." into moves; an error names the first malformed move.
engine::Result<std::vector<PlayMove>> ParseMoves(const std::string& text);

}  // namespace cli
