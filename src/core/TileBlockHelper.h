// Facing and distance between two tile blocks, read from their cells.
#pragma once

#include "actors/EntityDirect.h"
#include "engine/data/Math.h"

namespace core {

class TileBlock;

class TileBlockHelper {
public:
    // Facing from source toward target; never None. Absent blocks face Right.
    static actors::EntityDirect Direct(const TileBlock* source, const TileBlock* target);
    static actors::EntityDirect Direct(engine::Vector3Int source, engine::Vector3Int target);
    // Squared cell distance (1 for adjacent blocks); 0 when either block is absent.
    static int Distance(const TileBlock* source, const TileBlock* target);
    static int Distance(engine::Vector3Int source, engine::Vector3Int target);
    // The block is present and holds an actor that is neither the hero nor untyped.
    static bool IsEnemyOrItem(const TileBlock* source);
};

}  // namespace core
