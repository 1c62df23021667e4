// The box's four corners carried to world space.
#include "engine/physics/BoxCollider2D.h"

namespace engine {

Shape2D BoxCollider2D::WorldShape() const {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    return Shape2D::ConvexHull({ToWorld({offset.x - hx, offset.y - hy}), ToWorld({offset.x + hx, offset.y - hy}),
                                ToWorld({offset.x + hx, offset.y + hy}), ToWorld({offset.x - hx, offset.y + hy})});
}

}  // namespace engine
