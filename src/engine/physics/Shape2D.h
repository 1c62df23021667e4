// The world-space shape of a collider at one moment: a convex polygon or a circle, and the exact
// tests between them (separating axes for polygons, nearest-vertex axis for circles).
//
// Rules every query relies on:
//   - a point on the edge of a shape is inside it;
//   - two shapes that only touch (overlap by less than a hair) do not overlap, so blocks laid
//     edge to edge on a grid are not in contact;
//   - a shape without area (fewer than three distinct hull points, or radius zero) contains no
//     point and overlaps nothing.
#pragma once

#include <vector>

#include "engine/physics/Bounds2D.h"
#include "engine/data/Math.h"

namespace engine {

struct Shape2D {
    enum class Kind { Polygon, Circle };

    Kind kind = Kind::Polygon;
    std::vector<Vector2> points;  // Polygon: convex, counter-clockwise
    Vector2 center;               // Circle
    float radius = 0;             // Circle

    // Builds a convex counter-clockwise polygon from any points: their convex hull.
    static Shape2D ConvexHull(std::vector<Vector2> points);
    static Shape2D Circle(Vector2 center, float radius);

    bool HasArea() const;
    bool Contains(Vector2 p) const;
    Bounds2D Bounds() const;
    static bool Overlap(const Shape2D& a, const Shape2D& b);
};

}  // namespace engine
