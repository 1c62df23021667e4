// `quillmere-cli check PATH... [--max-moves M]`: a designer's check of level maps (.tmx or .tmj),
// the one the Tiled project runs on the open map.
//
// For each map it prints every problem on its own line as "PATH: what is wrong", naming the
// object or tile concerned (a map that does not read gives the reader's one message); a sound map
// is solved and gets one line "PATH: ok, shortest solution K moves: MOVES". Returns 0 when every
// map is sound and can be won within M moves (14 by default), 1 otherwise, 2 for bad arguments.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace cli {

int RunCheck(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace cli
