// Flattening sprites, figures, particles and labels into one ordered draw list.
#include "platform/shared/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/draw/Camera.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/UiSkeletonFigure.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace platform {

namespace {

using engine::Vector2;

// Turns a world and its extras into a flat list of quads, fans and polygons in back-to-front
// order. ViewOf works out the camera's view, which Collect needs along with the world. Collect
// gathers a small record for each thing to draw, sorts the records by layer, order and sequence,
// then walks them and hands each to the drawing code for its kind. Sizes on screen decide how
// finely pictures are painted and how many corners round shapes get. DrawFigure reuses the part
// drawing for a lone figure, without the gathering and sorting.
constexpr float kPaintStep = 16;
constexpr float kGlowCore = 0.45f;  // how far out a see-through ellipse keeps its full colour
constexpr float kPi = 3.14159265f;

enum class Kind { Sprite, Figure, Particles, Extra, Label };

struct Drawable {
    int layer = 0;
    int order = 0;
    std::int64_t sequence = 0;  // creation order for the world's own; after them for extras
    Kind kind = Kind::Sprite;
    const void* item = nullptr;
};

// Positive degrees turn counterclockwise with y pointing up: {1, 0} turned by 90 becomes {0, 1}.
Vector2 Rotate(Vector2 p, float degrees) {
    const float r = degrees * engine::Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// A point of a part's local space in the world: scaled, rotated, then moved.
Vector2 PartPoint(const engine::SkeletonPosePart& part, Vector2 local) {
    // Scaling has to come before turning, so that an uneven scale stretches the part along its own
    // axes rather than the world's.
    const Vector2 scaled{local.x * part.scale.x, local.y * part.scale.y};
    const Vector2 turned = Rotate(scaled, part.rotation);
    return {part.position.x + turned.x, part.position.y + turned.y};
}

// Aims for rim edges of about 5 pixels. A radius of 40 gives 50.3, rounded up to 51 segments; a
// radius of 5 would give 7 and is raised to 12 so small discs still look round. From roughly 51
// pixels up the count stays at 64.
int EllipseSegments(float radiusPixels) {
    const int n = static_cast<int>(std::ceil(2 * kPi * radiusPixels / 5.0f));
    return std::clamp(n, 12, 64);
}

// Returns the rim counterclockwise from the right-hand side, 4 * (perCorner + 1) points in all, so
// 28 for a perCorner of 6. The straight sides are simply the gaps between one corner's last point
// and the next corner's first. perCorner must be at least 1, since it is a divisor.
std::vector<Vector2> RoundedRect(Vector2 centre, Vector2 half, float radius, int perCorner) {
    // A radius beyond half the shorter side would push the corner centres past each other, so it
    // is capped there. At exactly half the height the ends become half circles, which is how
    // DrawLabel makes its pills.
    radius = std::min(radius, std::min(half.x, half.y));
    const Vector2 corners[4] = {{centre.x + half.x - radius, centre.y + half.y - radius},
                                {centre.x - half.x + radius, centre.y + half.y - radius},
                                {centre.x - half.x + radius, centre.y - half.y + radius},
                                {centre.x + half.x - radius, centre.y - half.y + radius}};
    std::vector<Vector2> rim;
    rim.reserve(static_cast<size_t>(4 * (perCorner + 1)));
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= perCorner; ++i) {
            // Corner c sweeps the quarter turn that starts at c * 90 degrees, so the order of the
            // corners array above must match: top right, top left, bottom left, bottom right.
            const float a = (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(perCorner)) * kPi * 0.5f;
            rim.push_back({corners[c].x + std::cos(a) * radius, corners[c].y + std::sin(a) * radius});
        }
    }
    return rim;
}

void AddSpriteQuad(DrawList& out, const ImageRequest& image, Vector2 position, float rotation, Vector2 scale,
                   Vector2 size, Vector2 pivot, bool flipX, engine::Color color) {
    // Measures the edges from the pivot, which lands on position. A picture 2 wide with a pivot of
    // 0.25 runs from -0.5 to 1.5.
    const float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
    const float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
    Vector2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 p{local[i].x * scale.x, local[i].y * scale.y};
        // Mirrors about the pivot, and before the rotation, so a flipped sprite still turns the
        // same way for the same angle. The corners keep their order in the array, which is what
        // makes the picture itself come out mirrored.
        if (flipX) p.x = -p.x;
        const Vector2 r = Rotate(p, rotation);
        corners[i] = {position.x + r.x, position.y + r.y};
    }
    out.AddQuad(image, corners, color);
}

void DrawPart(const engine::SkeletonPosePart& part, const DrawView& view, float density, DrawList& out,
              engine::Color tint = engine::Color::White()) {
    if (!part.attachment) return;
    const engine::SkeletonAttachment& a = *part.attachment;
    // Opacity comes from part.alpha times the tint's alpha; the alpha inside part.color is not
    // used.
    engine::Color color{part.color.r * tint.r, part.color.g * tint.g, part.color.b * tint.b, 1};
    color.a = part.alpha * tint.a;
    if (color.a <= 0) return;
    switch (a.shape) {
        case engine::SkeletonShape::None: return;
        case engine::SkeletonShape::Rect: {
            const Vector2 h{a.size.x * 0.5f, a.size.y * 0.5f};
            out.AddPolygon({PartPoint(part, {-h.x, -h.y}), PartPoint(part, {h.x, -h.y}), PartPoint(part, {h.x, h.y}),
                            PartPoint(part, {-h.x, h.y})},
                           color);
            return;
        }
        case engine::SkeletonShape::Ellipse: {
            const Vector2 h{a.size.x * 0.5f, a.size.y * 0.5f};
            // The larger scaled half-axis, converted to pixels, sets the segment count, so a
            // zoomed-in ellipse gets more corners. The absolute values matter because a mirrored
            // part can have a negative scale.
            const float radiusPixels = std::max(std::fabs(h.x * part.scale.x), std::fabs(h.y * part.scale.y)) / view.unitsPerPixel;
            const int n = EllipseSegments(radiusPixels);
            std::vector<Vector2> rim;
            rim.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
                rim.push_back(PartPoint(part, {std::cos(t) * h.x, std::sin(t) * h.y}));
            }
            // A see-through ellipse is a glow, an aura or a shadow: it fades out at its edge
            // instead of sitting on the scene as a flat disc.
            if (color.a < 1) out.AddSoftFan(PartPoint(part, {0, 0}), rim, color, kGlowCore);
            else out.AddFan(PartPoint(part, {0, 0}), rim, color);
            return;
        }
        case engine::SkeletonShape::Polygon: {
            std::vector<Vector2> points;
            points.reserve(a.points.size());
            for (const Vector2& p : a.points) points.push_back(PartPoint(part, p));
            out.AddPolygon(points, color);
            return;
        }
        case engine::SkeletonShape::Sprite:
            // The picture is requested at the attachment's own size, while the part's scale only
            // moves the corners. A part that stretches during an animation therefore keeps asking
            // for the same picture instead of a new one each frame.
            AddSpriteQuad(out, ImageRequest::Sprite(a.sprite, a.size, density), part.position.XY(), part.rotation, part.scale,
                          a.size, {0.5f, 0.5f}, false, color);
            return;
    }
}

// An extra picture is drawn unturned and unscaled; of it, only what lies in the window is ever
// seen (backdrops move with the camera, so that part stays the same). Rounded out to a step of 1/32 of
// the picture so the key stays put while the view is the same size.
void ShownPart(ImageRequest& image, Vector2 position, Vector2 pivot, bool flipX, const DrawView& view) {
    const Vector2 size = image.size;
    if (!(size.x > 0) || !(size.y > 0) || !(view.unitsPerPixel > 0)) return;
    // The shown part is measured in shares of the picture from 0 to 1, across from its left edge
    // and down from its top edge, while world y points up. Hence left and top are the starting
    // points here.
    const float left = position.x - pivot.x * size.x, top = position.y + (1 - pivot.y) * size.y;
    const float right = position.x + pivot.x * size.x;  // where a mirrored picture's left edge lands
    const Vector2 seen = view.SeenSize();
    const Vector2 half{seen.x * view.unitsPerPixel * 0.5f, seen.y * view.unitsPerPixel * 0.5f};
    constexpr float kStep = 32;
    const auto down = [](float f) { return std::clamp(std::floor(f * kStep) / kStep, 0.0f, 1.0f); };
    const auto up = [](float f) { return std::clamp(std::ceil(f * kStep) / kStep, 0.0f, 1.0f); };
    // For a picture 20 wide, centred on a view that reaches 6 units to each side, left is -10 and
    // the shares are 4/20 = 0.2 and 16/20 = 0.8. Rounding outwards to 32nds gives 0.1875 and
    // 0.8125. A mirrored picture is measured leftwards from its right end, so the view's right
    // side yields the smaller share.
    const float u0 = flipX ? (right - view.centre.x - half.x) / size.x : (view.centre.x - half.x - left) / size.x;
    const float u1 = flipX ? (right - view.centre.x + half.x) / size.x : (view.centre.x + half.x - left) / size.x;
    const Vector2 lo{down(u0), down((top - view.centre.y - half.y) / size.y)};
    const Vector2 hi{up(u1), up((top - view.centre.y + half.y) / size.y)};
    if (!(hi.x > lo.x) || !(hi.y > lo.y)) return;  // off screen: the whole picture, like any other
    image.shownMin = lo;
    image.shownMax = hi;
}

// Without a layer named "Effects" the result is one past the last index, which puts particles
// above the listed layers.
int EffectsLayer() {
    const auto& layers = engine::SpriteRenderer::SortingLayers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == "Effects") return static_cast<int>(i);
    return static_cast<int>(layers.size());
}

}  // namespace

DrawView SceneCollector::ViewOf(engine::World& world, engine::Vector2 windowSize) {
    DrawView view;
    view.screenSize = world.ScreenSize();
    view.windowSize = windowSize;
    const engine::Camera* camera = engine::Camera::Main();
    // With no main camera or no screen height, only the two sizes are filled in and the other
    // fields keep their defaults. The early return also avoids dividing by a zero height below.
    if (!camera || view.screenSize.y <= 0) return view;
    const engine::Vector3 c = camera->Owner().Position();
    view.centre = {c.x, c.y};
    // The orthographic size is half the view's height in world units: a size of 5 on a screen 1000
    // pixels high gives 0.01 units per pixel.
    view.unitsPerPixel = camera->orthographicSize * 2 / view.screenSize.y;
    view.background = camera->backgroundColor;
    return view;
}

// Rounds up to a multiple of 16, so small changes of zoom or window size keep asking for the same
// pictures: 100 becomes 112, and 35 becomes 48. Zero, negative and NaN input fall out at the
// negated test and get the smallest step.
float SceneCollector::PaintDensity(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) return kPaintStep;
    return std::max(kPaintStep, std::ceil(pixelsPerUnit / kPaintStep) * kPaintStep);
}

Vector2 SceneCollector::TextSize(const ImageRequest& request) const {
    if (imageSize) return imageSize(request);
    // A rough estimate for when no measuring function is set: a name of four characters at 20
    // pixels counts as 48 by 20.
    return {0.6f * request.pixelHeight * static_cast<float>(request.name.size()), request.pixelHeight};
}

void SceneCollector::DrawLabel(const TextLabel& label, const DrawView& view, DrawList& out) {
    const float upp = view.unitsPerPixel;
    // Whole pixel heights keep the number of different text pictures down while a label's size
    // drifts slightly. The ring follows at a tenth of the height: 2 pixels at 20, but 1.5 at 12,
    // where rounding alone would give 1.
    const float pixelHeight = std::max(6.0f, std::round(label.heightWorld / upp));
    const float ring = std::max(1.5f, std::round(pixelHeight * 0.1f));
    const ImageRequest text = ImageRequest::Text(label.text, pixelHeight, label.textColor, label.outlineColor, ring);
    const Vector2 pixels = TextSize(text);
    const Vector2 half{pixels.x * upp * 0.5f, pixels.y * upp * 0.5f};
    const Vector2 c = label.position.XY();
    if (label.pill) {
        // A pill a little wider than its text, with a dark border ring around it.
        const float padX = label.heightWorld * 0.3f, padY = label.heightWorld * 0.02f;
        const float border = std::max(2.0f * upp, label.heightWorld * 0.09f);
        // The half width is never less than the half height, so a label of one narrow letter sits
        // in a circle rather than an upright oval.
        const Vector2 inner{std::max(half.x + padX, half.y + padY), half.y + padY};
        const Vector2 outer{inner.x + border, inner.y + border};
        // The border is a full shape in its own colour with the smaller fill drawn over it, so
        // these two calls must stay in this order, with the text last.
        out.AddFan(c, RoundedRect(c, outer, outer.y, 6), label.borderColor);
        out.AddFan(c, RoundedRect(c, inner, inner.y, 6), label.fillColor);
    }
    const Vector2 corners[4] = {{c.x - half.x, c.y + half.y}, {c.x + half.x, c.y + half.y}, {c.x + half.x, c.y - half.y},
                                {c.x - half.x, c.y - half.y}};
    out.AddQuad(text, corners, engine::Color::White());
}

void SceneCollector::Collect(engine::World& world, const DrawView& view, const SceneExtras& extras, DrawList& out) {
    out.Clear();
    counts_ = {};
    const float density = PaintDensity(view.unitsPerPixel > 0 ? 1 / view.unitsPerPixel : 0);

    std::vector<Drawable> drawables;
    for (const engine::SpriteRenderer* r : engine::SpriteRenderer::CollectVisible(world))
        drawables.push_back({engine::SpriteRenderer::SortingLayerIndex(r->sortingLayerName), r->sortingOrder, r->InstanceId(),
                             Kind::Sprite, r});
    for (engine::SkeletonAnimation* s : world.FindObjectsOfType<engine::SkeletonAnimation>()) {
        if (!s->IsActiveAndEnabled() || !s->Valid()) continue;
        if (dynamic_cast<engine::ui::UiSkeletonFigure*>(s)) continue;  // drawn with the canvas
        drawables.push_back(
            {engine::SpriteRenderer::SortingLayerIndex(s->sortingLayerName), s->sortingOrder, s->InstanceId(), Kind::Figure, s});
    }
    const int effects = EffectsLayer();
    for (const engine::ParticleSystem* p : world.FindObjectsOfType<engine::ParticleSystem>()) {
        if (p->ParticleCount() == 0) continue;
        drawables.push_back({effects, 0, p->InstanceId(), Kind::Particles, p});
    }
    // Extras come after the world's own drawables of the same layer and order, in their given order.
    std::int64_t sequence = std::int64_t{1} << 40;
    // Sprites are numbered before labels, so on the same layer and order a label lies above a
    // sprite. The records point straight into extras, hence the loops by reference.
    for (const ExtraSprite& e : extras.sprites)
        if (e.sprite) drawables.push_back({e.layer, e.order, sequence++, Kind::Extra, &e});
    for (const TextLabel& l : extras.labels)
        if (!l.text.empty()) drawables.push_back({l.layer, l.order, sequence++, Kind::Label, &l});

    // Sequence only decides between equal layer and order, and the stable sort leaves any
    // remaining ties in the order they were gathered, so overlapping things don't swap places
    // between frames.
    std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable& a, const Drawable& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });

    for (const Drawable& d : drawables) {
        switch (d.kind) {
            case Kind::Sprite: {
                const auto* r = static_cast<const engine::SpriteRenderer*>(d.item);
                const engine::SceneObject& o = r->Owner();
                const engine::Vector3 s = o.LossyScale();
                const engine::Sprite& sp = *r->sprite;
                AddSpriteQuad(out, ImageRequest::Sprite(sp.Name(), sp.Size(), density), o.Position().XY(), o.Rotation(), {s.x, s.y},
                              sp.Size(), sp.Pivot(), r->flipX, r->color);
                ++counts_.sprites;
                break;
            }
            case Kind::Figure: {
                // The pointer was stored from a non-const object, so casting the const away again
                // is legitimate.
                auto* s = static_cast<engine::SkeletonAnimation*>(const_cast<void*>(d.item));
                for (const engine::SkeletonPosePart& part : s->EvaluatePose()) {
                    DrawPart(part, view, density, out, s->tint);
                    // Counts each part of the pose, including those DrawPart skips for having no
                    // attachment or no opacity.
                    ++counts_.parts;
                }
                ++counts_.figures;
                break;
            }
            case Kind::Particles: {
                const auto* p = static_cast<const engine::ParticleSystem*>(d.item);
                const engine::ParticleLook& look = p->look;
                // Fixed size and density mean that particles of one look share a single picture
                // whatever their size or the zoom; the quads do the scaling.
                const ImageRequest picture = ImageRequest::Sprite(look.sprite, {1, 1}, 64);
                const bool glint = !look.Plain();
                for (const engine::Particle& q : p->Particles()) {
                    engine::Color c = q.color;
                    // Fade out over the last part of a particle's life instead of popping away.
                    const float life = q.lifetime > 0 ? engine::Mathf::Clamp01(q.age / q.lifetime) : 1;
                    // The squared share keeps colour strong early on: three quarters of it remains
                    // at half the lifetime, 0.19 at nine tenths and none at the end. A particle
                    // without a positive lifetime counts as finished and comes out fully
                    // transparent.
                    c.a *= 1 - life * life;
                    // The look's minimum is in pixels, so it is converted to world units here;
                    // distant or tiny particles then don't shrink below it.
                    const float size = std::max(q.size * look.scale, look.minPixels * view.unitsPerPixel);
                    if (glint) {
                        // A sparkle twinkles: it turns as it flies and swells in before it fades.
                        const float grow = 0.6f + 0.4f * std::min(1.0f, life * 4);
                        // Grows from 0.6 to full size over the first quarter of its life, and
                        // turns once for every 1.8 units of age.
                        AddSpriteQuad(out, picture, q.position.XY(), q.age * 200, {grow, grow}, {size, size}, {0.5f, 0.5f}, false, c);
                    } else {
                        const float h = size * 0.5f;
                        const Vector2 corners[4] = {{q.position.x - h, q.position.y + h}, {q.position.x + h, q.position.y + h},
                                                    {q.position.x + h, q.position.y - h}, {q.position.x - h, q.position.y - h}};
                        out.AddQuad(picture, corners, c);
                    }
                    ++counts_.particles;
                }
                break;
            }
            case Kind::Extra: {
                const auto* e = static_cast<const ExtraSprite*>(d.item);
                const engine::Sprite& sp = *e->sprite;
                // The density passed in is already rounded and is rounded again after applying the
                // detail: 112 at a detail of 0.5 is 56, which becomes 64.
                ImageRequest image = ImageRequest::Sprite(sp.Name(), sp.Size(), PaintDensity(density * e->detail));
                // Must run before the quad is added, since the shown part belongs to the request
                // that goes with it.
                ShownPart(image, e->position.XY(), sp.Pivot(), e->flipX, view);
                out.SetStill(e->still);
                AddSpriteQuad(out, image, e->position.XY(), 0, {1, 1}, sp.Size(), sp.Pivot(), e->flipX, e->color);
                // Switched back so that whatever is drawn next is not marked still as well.
                out.SetStill(false);
                break;
            }
            case Kind::Label:
                DrawLabel(*static_cast<const TextLabel*>(d.item), view, out);
                ++counts_.labels;
                break;
        }
    }
}

void SceneCollector::DrawFigure(const std::vector<engine::SkeletonPosePart>& parts, float unitsPerPixel, float density, DrawList& out) {
    DrawView view;
    // DrawPart reads nothing else from the view, so the remaining fields can keep their defaults.
    // The list is added to, not cleared, and the parts are drawn in the order given.
    view.unitsPerPixel = unitsPerPixel;
    for (const engine::SkeletonPosePart& part : parts) DrawPart(part, view, density, out);
}

}  // namespace platform
