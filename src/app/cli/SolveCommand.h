// `quillmere-cli solve` and `quillmere-cli validate`: a shortest winning sequence of one level,
// and the proof that every shipped level can be won.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace cli {

// The moves a search tries at most unless --max-moves says otherwise.
constexpr int kDefaultMaxMoves = 14;

// `solve (--level N | --level-file PATH) [--max-moves M]`, the arguments after "solve". Prints the
// moves on one line in play --moves syntax, then the move count, the states explored and the time.
// Returns 0 when solved, 1 when no win exists within the bound, 2 for a bad argument or level.
int RunSolve(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// `validate [--max-moves M] [--levels N]`: solves levels 1 to N (40 unless given), replays each
// solution the way play does and checks that it wins. Prints a table; returns 1 on any failure.
int RunValidate(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace cli
