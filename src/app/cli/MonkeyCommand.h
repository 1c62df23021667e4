// `quillmere-cli monkey`: random pointer gestures over the whole game (the menu and its screens,
// the shipped levels and the screens around them), the rules' invariants checked after every
// frame and the profile's after every gesture.
//
// Contract: main() hands over the arguments after "monkey". Exit 0 with a JSON summary line on
// `out` when every frame kept the invariants, 1 with the seed, level and gesture number on `err`
// when one broke, 2 for a bad argument or content that does not load.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/data/Result.h"

namespace cli {

struct MonkeyOptions {
    unsigned seed = 1;
    long gestures = 1000;
    // The stored level the run starts with (the menu's Play opens it); the monkey's own loads
    // follow in order from the level last played, then level 1 again.
    int level = 1;
};

engine::Result<MonkeyOptions> ParseMonkeyOptions(const std::vector<std::string>& args);

int RunMonkey(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace cli
