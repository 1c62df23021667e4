// An axis-aligned box in world units: what a collider's Bounds() reports and the broad test of
// trigger contacts.
#pragma once

#include "engine/data/Math.h"

namespace engine {

struct Bounds2D {
    Vector2 min;
    Vector2 max;

    Vector2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    Vector2 Size() const { return {max.x - min.x, max.y - min.y}; }
    // Edges included.
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Edges included: a near test only, the exact shapes decide.
    bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

}  // namespace engine
