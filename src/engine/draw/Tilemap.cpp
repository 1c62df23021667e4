// Painted cells and their bounds.
#include "engine/draw/Tilemap.h"

#include <algorithm>

#include "engine/draw/Grid.h"

namespace engine {

// Painted cells live in one ordered set, so painting a cell twice or erasing an unpainted one
// changes nothing. Bounds are worked out from that set on each request, and world positions come
// from the nearest grid at or above the owner.
void Tilemap::SetTile(Vector3Int cell, bool painted) {
    if (painted) cells_.insert(cell);
    else cells_.erase(cell);
}

bool Tilemap::HasTile(Vector3Int cell) const { return cells_.count(cell) != 0; }

CellBounds Tilemap::GetCellBounds() const {
    if (cells_.empty()) return {};
    CellBounds b{*cells_.begin(), *cells_.begin()};
    for (const Vector3Int& c : cells_) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y), std::min(b.min.z, c.z)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y), std::max(b.max.z, c.z)};
    }
    // Stepping past the last cell makes max exclusive: cell (2, 3, 0) alone gives max (3, 4, 1).
    b.max = {b.max.x + 1, b.max.y + 1, b.max.z + 1};
    return b;
}

Grid* Tilemap::GetGrid() const {
    for (SceneObject* o = OwnerPtr(); o; o = o->Parent())
        if (Grid* g = o->GetBehaviour<Grid>()) return g;
    return nullptr;
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    if (const Grid* g = GetGrid()) return g->CellToWorld(cell);
    const Vector3 origin = Owner().Position();
    // Isometric fallback: cell (2, 1) lands 0.5 right of and 0.75 above the origin.
    return {origin.x + static_cast<float>(cell.x - cell.y) * 0.5f, origin.y + static_cast<float>(cell.x + cell.y) * 0.25f,
            origin.z};
}

}  // namespace engine
