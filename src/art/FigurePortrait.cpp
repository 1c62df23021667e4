// A figure's idle pose painted on a canvas, part by part in draw order.
#include "art/FigurePortrait.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "art/Canvas.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/data/Resources.h"

namespace art {

using engine::Vector2;

namespace {

// Turns a figure name with an optional skin into a still picture. The skeleton is loaded and posed
// by its idle animation, and each visible part becomes a polygon in the figure's own space, where
// y points up. The bounds of all those polygons then give one scale and one offset that fit the
// figure into the canvas, where y points down. Polygons are filled in pose order, so later parts
// cover earlier ones. A name that cannot be resolved, or a pose with nothing to draw, ends in an
// empty image.
constexpr float kPi = 3.14159265f;

// A point of a part's local space in the figure's space: scaled, rotated, then moved (the same
// rule the window draws figures by).
Vector2 PartPoint(const engine::SkeletonPosePart& part, Vector2 local) {
    // Scaling comes before rotation, so it acts along the part's own axes. With position (1, 2),
    // rotation 90 and scale (2, 1), the local point (1, 0) becomes (2, 0), turns to (0, 2) and
    // lands on (1, 4).
    const float a = part.rotation * engine::Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
    const Vector2 s{local.x * part.scale.x, local.y * part.scale.y};
    return {part.position.x + s.x * cs - s.y * sn, part.position.y + s.x * sn + s.y * cs};
}

struct Shape {
    std::vector<Vector2> points;  // figure space, y up
    engine::Color colour;
    // A see-through ellipse is a glow or a shadow: it fades out from its centre, as in the window.
    bool soft = false;
    // Centre and radius are filled in for ellipses alone and read only when soft is set.
    Vector2 centre;
    float radius = 0;
};

std::vector<Shape> Shapes(const std::vector<engine::SkeletonPosePart>& pose) {
    std::vector<Shape> out;
    for (const engine::SkeletonPosePart& part : pose) {
        // Nearly invisible parts are dropped here, so they do not widen the bounds the figure is
        // fitted by either.
        if (!part.attachment || part.alpha <= 0.01f) continue;
        const engine::SkeletonAttachment& a = *part.attachment;
        Shape s;
        s.colour = part.color;
        s.colour.a = part.alpha;
        const Vector2 h{a.size.x * 0.5f, a.size.y * 0.5f};
        switch (a.shape) {
            case engine::SkeletonShape::Rect:
                s.points = {PartPoint(part, {-h.x, -h.y}), PartPoint(part, {h.x, -h.y}), PartPoint(part, {h.x, h.y}),
                            PartPoint(part, {-h.x, h.y})};
                break;
            case engine::SkeletonShape::Ellipse:
                s.soft = s.colour.a < 1;
                s.centre = PartPoint(part, {0, 0});
                // The longer half-axis in figure units. The absolute value is needed because a
                // mirrored part has a negative scale: half-size (2, 1) at scale (-1, 3) gives 3.
                s.radius = std::max(std::fabs(h.x * part.scale.x), std::fabs(h.y * part.scale.y));
                for (int i = 0; i < 48; ++i) {
                    const float t = 2 * kPi * static_cast<float>(i) / 48.0f;
                    s.points.push_back(PartPoint(part, {std::cos(t) * h.x, std::sin(t) * h.y}));
                }
                break;
            case engine::SkeletonShape::Polygon:
                for (const Vector2& p : a.points) s.points.push_back(PartPoint(part, p));
                break;
            case engine::SkeletonShape::None:
            case engine::SkeletonShape::Sprite:  // no figure of a portrait carries sprites
                break;
        }
        // Fewer than three points enclose no area. This also drops the shapes that added no points
        // above.
        if (s.points.size() >= 3) out.push_back(std::move(s));
    }
    return out;
}

}  // namespace

Image FigurePortrait::Paint(const std::string& figureAndSkin, Vector2 sizeWorld, float ppu) {
    const size_t at = figureAndSkin.find('@');
    const std::string figure = figureAndSkin.substr(0, at);
    // Without an '@', at + 1 would wrap round to 0 and take the whole name as the skin, hence the
    // test. "hero@03" splits into "hero" and "03".
    const std::string skin = at == std::string::npos ? std::string() : figureAndSkin.substr(at + 1);
    if (figure.empty() || figure.find('/') != std::string::npos) return {};

    const engine::Resources resources;
    const engine::Result<engine::SkeletonDataPtr> loaded = engine::SkeletonData::Load(resources, "skeletons/" + figure + ".json");
    if (!loaded || !(*loaded)->FindAnimation("idle")) return {};
    const engine::SkeletonDataPtr& data = *loaded;
    if (!skin.empty() && !data->FindSkin(skin)) return {};
    engine::Skeleton skeleton(data);
    skeleton.SetSkin(skin);
    engine::AnimationState state;
    state.Reset(data);
    state.SetAnimation(0, "idle", true);
    state.Apply(skeleton);
    const std::vector<Shape> shapes = Shapes(skeleton.ComputePose({0, 0, 0}, 0, {1, 1, 1}));
    // With no shapes the bounds below would keep their inverted start values.
    if (shapes.empty()) return {};

    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    for (const Shape& s : shapes)
        for (const Vector2& p : s.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }

    Canvas c(static_cast<int>(std::lround(sizeWorld.x * ppu)), static_cast<int>(std::lround(sizeWorld.y * ppu)), ppu);
    const Vector2 extent = c.Size();
    constexpr float kMargin = 0.06f;
    // The smaller ratio wins, so the figure keeps its proportions. On a 100 by 100 canvas a figure
    // 2 wide and 4 high gives min(44, 22) = 22. The 1e-3 floor avoids dividing by zero for a flat
    // figure.
    const float k = std::min(extent.x * (1 - 2 * kMargin) / std::max(hi.x - lo.x, 1e-3f),
                             extent.y * (1 - 2 * kMargin) / std::max(hi.y - lo.y, 1e-3f));
    // Centred across, standing on the bottom margin.
    const float x0 = extent.x * 0.5f - (lo.x + hi.x) * 0.5f * k;
    const float yFeet = extent.y * (1 - kMargin);
    for (const Shape& s : shapes) {
        std::vector<Vector2> pts;
        pts.reserve(s.points.size());
        // Flips y: the lowest point lands on yFeet and higher points get smaller values. In the
        // example above the feet are at 94 and the top at 94 - 88 = 6.
        const auto place = [&](Vector2 p) { return Vector2{x0 + p.x * k, yFeet - (p.y - lo.y) * k}; };
        for (const Vector2& p : s.points) pts.push_back(place(p));
        if (s.soft) {
            engine::Color clear = s.colour;
            clear.a = 0;
            c.FillPolygon(pts, Paint::Radial(place(s.centre), s.radius * k, s.colour, clear));
        } else {
            c.FillPolygon(pts, Paint::Solid(s.colour));
        }
    }
    return c.ToImage();
}

}  // namespace art
