// Isometric cell-to-world conversion.
#include "engine/draw/Grid.h"

#include <cmath>

namespace engine {

Vector3 Grid::CellToWorld(Vector3Int cell) const {
    return CellToWorld(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

Vector3 Grid::CellToWorld(float x, float y) const {
    const Vector3 origin = Owner().Position();
    return {origin.x + (x - y) * cellSize.x * 0.5f, origin.y + (x + y) * cellSize.y * 0.5f, origin.z};
}

Vector3Int Grid::WorldToCell(Vector3 world) const {
    const Vector3 origin = Owner().Position();
    const float u = cellSize.x > 0 ? (world.x - origin.x) / (cellSize.x * 0.5f) : 0;  // x - y
    const float v = cellSize.y > 0 ? (world.y - origin.y) / (cellSize.y * 0.5f) : 0;  // x + y
    // The diamond of cell (x, y) spans x..x+1 and y..y+1 in cell coordinates.
    return {static_cast<int>(std::floor((u + v) * 0.5f)), static_cast<int>(std::floor((v - u) * 0.5f)), 0};
}

}  // namespace engine
