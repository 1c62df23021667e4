// `quillmere-cli monkey`: random pointer gestures over the shipped levels, the rules' invariants
// checked after every frame.
//
// Contract: main() hands over the arguments after "monkey". Exit 0 with a JSON summary line on
// `out` when every frame kept the invariants, 1 with the seed, level and gesture number on `err`
// when one broke, 2 for a bad argument or content that does not load.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace cli {

struct MonkeyOptions {
    unsigned seed = 1;
    long gestures = 1000;
    int level = 1;  // where the run starts; later levels follow in order, then level 1 again
};

struct MonkeyOptionsResult {
    MonkeyOptions options;
    std::string error;  // empty on success
};

MonkeyOptionsResult ParseMonkeyOptions(const std::vector<std::string>& args);

int RunMonkey(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace cli
