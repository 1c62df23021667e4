// The painted cells of a tile map on a Grid (its parent object). Painting marks a cell; which tile
// was painted does not matter to the game. Cells iterate in the order a board is built from them.
#pragma once

#include <set>
#include <tuple>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/data/Math.h"

namespace engine {

class Grid;

struct CellBounds {
    Vector3Int min;  // inclusive
    Vector3Int max;  // exclusive
};

class Tilemap final : public Behaviour {
public:
    void SetTile(Vector3Int cell, bool painted = true);
    bool HasTile(Vector3Int cell) const;
    size_t TileCount() const { return cells_.size(); }
    // The smallest box holding every painted cell (min inclusive, max exclusive); empty at the origin
    // when nothing is painted.
    CellBounds GetCellBounds() const;
    // World position of a cell's origin, through the parent grid (or a default grid when there is none).
    Vector3 CellToWorld(Vector3Int cell) const;
    Grid* GetGrid() const;

private:
    struct Less {
        bool operator()(const Vector3Int& a, const Vector3Int& b) const {
            return std::tie(a.z, a.y, a.x) < std::tie(b.z, b.y, b.x);
        }
    };
    std::set<Vector3Int, Less> cells_;
};

}  // namespace engine
