// A polygon collider: `points` in local units around the collider's offset. The collider is the
// convex hull of its points (a concave outline is filled in), which is all the game's shapes need.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    std::vector<Vector2> points;

    Shape2D WorldShape() const override;
};

}  // namespace engine
