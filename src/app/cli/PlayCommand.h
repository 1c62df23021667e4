// `quillmere-cli play`: opens the game scene headless on one level, plays the given tower moves
// through the real pointer path and prints one JSON line per move, one for GameOver, and a summary.
#pragma once

#include <cstdio>
#include <string>

#include "app/cli/PlayOptions.h"

namespace cli {

// Writes the JSON lines to `out` and errors to `err`; returns the process exit code (0 when the
// level ran, 2 when it could not be opened). When `gameSeconds` is given it receives the game time
// the run played (the summary's "gameSeconds"; 0 when the level did not open).
int RunPlay(const PlayOptions& options, std::FILE* out, std::FILE* err, double* gameSeconds = nullptr);

}  // namespace cli
