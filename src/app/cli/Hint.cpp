// The next move of a shortest win, from the solver.
#include "app/cli/Hint.h"

#include "app/cli/Solver.h"

namespace cli {

// Runs one solver search from the board after the given moves and boils its solution down to a
// single verdict, with a move filled in only when there is one to play.
std::string MoveText(const PlayMove& move) { return Solver::MovesText({move}); }

HintResult FindHint(const GameSetup& level, const std::vector<PlayMove>& movesSoFar, int maxMoves,
                    const std::function<bool()>& stop) {
    Solver solver(level, maxMoves);
    const engine::Result<Solution> solved = solver.Solve(movesSoFar, stop);
    HintResult h;
    if (!solved) {
        h.verdict = HintVerdict::BadLevel;
        h.error = solved.error();
        return h;
    }
    const Solution& r = *solved;
    h.states = r.states;
    h.milliseconds = r.milliseconds;
    // The order matters: a stopped search proves nothing, so it is tested before the rest, and
    // TooDeep remains only when no win was found and the search was not exhausted.
    if (r.stopped) {
        h.verdict = HintVerdict::Stopped;
    } else if (r.startState == core::GameState::Win) {
        h.verdict = HintVerdict::Won;
    } else if (r.solved && !r.moves.empty()) {
        h.verdict = HintVerdict::Move;
        h.move = r.moves.front();
        h.movesToWin = static_cast<int>(r.moves.size());
    } else if (r.startState == core::GameState::Loose || r.exhausted) {
        h.verdict = HintVerdict::Lost;
    } else {
        h.verdict = HintVerdict::TooDeep;
    }
    return h;
}

}  // namespace cli
