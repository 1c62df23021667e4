// Convex hull and the exact point and overlap tests of the physics queries.
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Float transforms of grid-aligned shapes land a few ulps either side of an edge; this much
// slack keeps "on the edge" and "just touching" stable against that noise.
constexpr float kSlack = 1e-5f;

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

Vector2 Normalised(Vector2 v) {
    const float len = v.Length();
    return len > 0 ? Vector2{v.x / len, v.y / len} : Vector2{};
}

struct Interval {
    float lo, hi;
};

Interval Project(const Shape2D& s, Vector2 axis) {
    if (s.kind == Shape2D::Kind::Circle) {
        const float c = Dot(s.center, axis);
        return {c - s.radius, c + s.radius};
    }
    Interval r{Dot(s.points[0], axis), Dot(s.points[0], axis)};
    for (const Vector2& p : s.points) {
        const float d = Dot(p, axis);
        r.lo = std::min(r.lo, d);
        r.hi = std::max(r.hi, d);
    }
    return r;
}

// Appends the outward normals of a polygon's edges.
void EdgeNormals(const Shape2D& s, std::vector<Vector2>& axes) {
    const size_t n = s.points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 e = s.points[(i + 1) % n] - s.points[i];
        const Vector2 normal = Normalised({e.y, -e.x});
        if (normal.x != 0 || normal.y != 0) axes.push_back(normal);
    }
}

// For a circle against a polygon, the one axis the edge normals miss: towards the nearest vertex.
void NearestVertexAxis(const Shape2D& circle, const Shape2D& poly, std::vector<Vector2>& axes) {
    float best = -1;
    Vector2 nearest;
    for (const Vector2& p : poly.points) {
        const Vector2 d = p - circle.center;
        const float d2 = Dot(d, d);
        if (best < 0 || d2 < best) {
            best = d2;
            nearest = p;
        }
    }
    const Vector2 axis = Normalised(nearest - circle.center);
    if (axis.x != 0 || axis.y != 0) axes.push_back(axis);
}
}  // namespace

Shape2D Shape2D::ConvexHull(std::vector<Vector2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    Shape2D s;
    s.kind = Kind::Polygon;
    if (pts.size() < 3) {
        s.points = std::move(pts);
        return s;
    }
    // Monotone chain: lower hull left to right, then upper hull right to left.
    std::vector<Vector2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    hull.resize(k - 1);
    s.points = std::move(hull);
    return s;
}

Shape2D Shape2D::Circle(Vector2 c, float r) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = c;
    s.radius = std::fabs(r);
    return s;
}

bool Shape2D::HasArea() const {
    if (kind == Kind::Circle) return radius > 0;
    if (points.size() < 3) return false;
    float twiceArea = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    return twiceArea > 0;
}

bool Shape2D::Contains(Vector2 p) const {
    if (!HasArea()) return false;
    if (kind == Kind::Circle) {
        const Vector2 d = p - center;
        const float r = radius + kSlack;
        return Dot(d, d) <= r * r;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        // Signed distance of p to the left of edge a->b, times the edge length.
        if (Cross(a, b, p) < -kSlack * (b - a).Length()) return false;
    }
    return true;
}

Bounds2D Shape2D::Bounds() const {
    if (kind == Kind::Circle) return {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    if (points.empty()) return {};
    Bounds2D b{points[0], points[0]};
    for (const Vector2& p : points) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
    if (!a.HasArea() || !b.HasArea()) return false;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        const Vector2 d = a.center - b.center;
        const float reach = a.radius + b.radius - kSlack;
        return reach > 0 && Dot(d, d) < reach * reach;
    }
    std::vector<Vector2> axes;
    if (a.kind == Kind::Polygon) EdgeNormals(a, axes);
    if (b.kind == Kind::Polygon) EdgeNormals(b, axes);
    if (a.kind == Kind::Circle) NearestVertexAxis(a, b, axes);
    if (b.kind == Kind::Circle) NearestVertexAxis(b, a, axes);
    for (const Vector2& axis : axes) {
        const Interval pa = Project(a, axis), pb = Project(b, axis);
        if (std::min(pa.hi, pb.hi) - std::max(pa.lo, pb.lo) <= kSlack) return false;
    }
    return true;
}

}  // namespace engine
