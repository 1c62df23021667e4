// The cell layout of a tile map: an isometric (diamond) grid on a scene object. Cell (x, y) has
// its origin at the object's position plus ((x - y) * w/2, (x + y) * h/2) for the cell size (w, h),
// so height grows with x + y and cell (x+1, y+1) lies one whole cell height above (x, y).
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/data/Math.h"

namespace engine {

class Grid final : public Behaviour {
public:
    Vector2 cellSize{1, 0.5f};

    // World position of a cell's origin (its bottom corner); z is the object's.
    Vector3 CellToWorld(Vector3Int cell) const;
    // The same for fractional cell coordinates (objects placed between cells).
    Vector3 CellToWorld(float x, float y) const;
    // The cell whose diamond contains the world point.
    Vector3Int WorldToCell(Vector3 world) const;
};

}  // namespace engine
