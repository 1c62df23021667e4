// `quillmere-cli app`: the whole game headless, from its first scene, driven by script steps
// (app/script/StepScript.h) through the real pointer path at 60 frames a second. Prints one JSON
// line per happening ({"t": game seconds, "kind": ..., its own fields}) and a summary line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace cli {

// The arguments after "app". Returns the exit code: 0 when the script ran, 2 on a bad argument,
// a bad script or a game that cannot be opened (with a message on `err`).
int RunApp(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace cli
