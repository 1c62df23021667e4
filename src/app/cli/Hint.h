// The next move of a shortest win from a board, found by the level solver: the moves made so far
// are replayed through the real game headless, then the search goes on from there. So a hint can
// never disagree with the rules.
//
// Contract: FindHint may run on any thread; every game it plays is made and stepped on that
// thread (the engine's and the game's singletons are per thread). The CLI's hint command and the
// in-game hint worker both call it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/cli/HeadlessGame.h"
#include "app/cli/PlayOptions.h"

namespace cli {

// Deep enough to search every board the shipped levels can reach, so "no win" means none exists.
constexpr int kHintMaxMoves = 64;

enum class HintVerdict {
    Move,       // `move` is the next move of a shortest win
    Lost,       // the hero is dead, or no board reachable from here wins
    Won,        // the level is already won: there is nothing left to hint
    TooDeep,    // no win within the move bound (not proven impossible)
    Stopped,    // called off before it ended
    BadLevel,   // the level did not open; `error` says why
};

struct HintResult {
    HintVerdict verdict = HintVerdict::BadLevel;
    PlayMove move;
    int movesToWin = 0;  // the length of the shortest win, this move included
    long states = 0;
    double milliseconds = 0;
    std::string error;
};

HintResult FindHint(const GameSetup& level, const std::vector<PlayMove>& movesSoFar, int maxMoves = kHintMaxMoves,
                    const std::function<bool()>& stop = {});

// "X:Y:u" / "X:Y:d", the syntax of play --moves.
std::string MoveText(const PlayMove& move);

}  // namespace cli
