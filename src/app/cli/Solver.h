// The level solver: a breadth-first search over the player's tower moves in which every candidate
// is played through the real game headless, so it can never disagree with the game.
//
// Contract: solve, validate and hint make one Solver per level and call Solve once. A state
// is the board after the hero's turn (every block's cell, every actor's kind, power and block, the
// hero's group); states seen before are not searched again. Nothing here models the rules: a move
// is tried by dragging the tower and watching what the game does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/cli/HeadlessGame.h"
#include "app/cli/PlayOptions.h"

namespace cli {

// What the search found on a level that opened.
struct Solution {
    bool solved = false;
    std::vector<PlayMove> moves;  // a shortest winning sequence, when solved (after the start moves)
    // How the start moves left the level: Playing, or already Win or Loose (then nothing is searched).
    core::GameState startState = core::GameState::None;
    bool exhausted = false;  // not solved and every board reachable was tried: no win can be reached
    bool stopped = false;    // the search was called off before it ended
    long states = 0;               // distinct board states reached
    long games = 0;                // headless games played to reach them
    double milliseconds = 0;       // wall-clock time of the search
};

class Solver {
public:
    // `setup` names the level (level or levelFile); its jump flag is ignored, the solver chooses.
    Solver(GameSetup setup, int maxMoves);

    // A shortest win from the board that `from` leaves, played as play plays it (a move the game
    // turns down leaves the board as it was), or why the level did not open. `stop`, when set, is
    // asked between games; true calls the search off. Safe on any thread: every game lives on the
    // calling one.
    engine::Result<Solution> Solve(const std::vector<PlayMove>& from = {}, const std::function<bool()>& stop = {});

    // "0:0:u 2:1:d", the syntax of play --moves.
    static std::string MovesText(const std::vector<PlayMove>& moves);

private:
    struct Node {
        std::vector<PlayMove> path;
    };

    // A fresh game on the level with `path` replayed; false when the replay no longer holds
    // (a move was turned down or the level was decided on the way).
    bool Replay(HeadlessGame& game, const std::vector<PlayMove>& path);
    // The board after the hero's turn, as text; equal texts are the same puzzle position.
    static std::string BoardKey();
    // The moves worth trying from the current board: each block once, up and down, and one block
    // of the hero's group for the whole group (dragging any member moves them all).
    static std::vector<PlayMove> Candidates();

    GameSetup setup_;
    int maxMoves_;
    long games_ = 0;
};

}  // namespace cli
