// Test access to the game controller's private encounter steps and input lock.
#pragma once

#include <vector>

#include "core/GameController.h"
#include "core/TileBlock.h"

namespace core {

// Reaches the game controller's private steps so the encounter rules can be checked one at a time.
struct GameControllerTestPeer {
    static bool PlayerAction(GameController& g, TileBlock* b) { return g.PlayerAction(b); }
    static bool CheckPlayerMove(GameController& g) { return g.CheckPlayerMove(); }
    static void GetAllNeighbors(GameController& g, TileBlock* b, std::vector<TileBlock*>& empty,
                                std::vector<TileBlock*>& occupied, int layer) {
        g.GetAllNeighbors(b, empty, occupied, layer);
    }
    static GameController::NeighborRecords GetNeighbors(GameController& g, const std::vector<TileBlock*>& tbs) {
        return g.GetNeighbors(tbs);
    }
    static void SetBlockTouch(GameController& g, bool v) { g.blockTouch = v; }
    static TileBlock* Attacker(GameController& g) { return g.tileBlockAttacker.Get(); }
    static TileBlock* Attacked(GameController& g) { return g.attackedTileBlock.Get(); }
};

}  // namespace core
