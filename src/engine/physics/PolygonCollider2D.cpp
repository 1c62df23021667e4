// The polygon's points carried to world space, then closed into their convex hull.
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

Shape2D PolygonCollider2D::WorldShape() const {
    std::vector<Vector2> world;
    world.reserve(points.size());
    for (const Vector2& p : points) world.push_back(ToWorld(p + offset));
    // The hull is taken after the transform, so a mirrored object still yields a counter-clockwise polygon.
    return Shape2D::ConvexHull(std::move(world));
}

}  // namespace engine
