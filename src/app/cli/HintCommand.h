// `quillmere-cli hint`: the next move of a shortest win from the board after the moves given.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace cli {

// `hint (--level N | --level-file PATH) [--moves "X:Y:u ..."] [--max-moves M]`, the arguments after
// "hint". Prints the move (X:Y:u or X:Y:d) on the first line, then the length of the shortest win,
// the states explored and the time. Returns 0 with a move; 1 when no win can be reached (the hero
// is dead, no reachable board wins, the level is already won, or none within the bound), saying
// which; 2 for a bad argument or a level that does not load.
int RunHint(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace cli
