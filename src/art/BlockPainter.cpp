// Stone pillars: side faces with courses of masonry, a diamond top, gold once the hero stood there.
#include "art/BlockPainter.h"

#include <cmath>

#include "art/ThemePalette.h"

namespace art {

using engine::Color;
using engine::Vector2;

Image BlockPainter::Paint(int theme, Look look, Vector2 sizeWorld, float pixelsPerUnit) {
    const int w = static_cast<int>(std::lround(sizeWorld.x * pixelsPerUnit));
    const int h = static_cast<int>(std::lround(sizeWorld.y * pixelsPerUnit));
    Canvas c(w, h, pixelsPerUnit);
    const Vector2 size = c.Size();
    const ThemePalette pal = ThemePalette::ForTheme(theme);
    const bool held = look == Look::NormalHold || look == Look::UnlockHold;
    const bool gold = look == Look::Unlock || look == Look::UnlockHold;
    const auto stone = [held](Color k) { return held ? ThemePalette::Lighten(k, 0.22f) : k; };
    const std::uint32_t seed = static_cast<std::uint32_t>(theme) * 7919u;

    // The diamond keeps the grid's 2:1 slope and leaves room for the outline band on every side.
    const float o = kOutline * (held ? 1.25f : 1.0f);
    const float hw = size.x * 0.5f - o, hh = hw * 0.5f;
    const Vector2 top{size.x * 0.5f, o}, left{o, o + hh}, right{size.x - o, o + hh}, front{size.x * 0.5f, o + 2 * hh};
    const float depth = size.y - o - front.y;
    const Vector2 down{0, depth};

    // Side faces darken towards the foot: the body sinks out of sight below the board.
    const Color leftTop = stone(pal.stoneLeft), rightTop = stone(pal.stoneRight);
    c.FillPolygon({left, front, front + down, left + down},
                  Paint::Linear(front, leftTop, front + down, ThemePalette::Darken(leftTop, 0.35f)).Grain(0.07f, 0.09f, seed));
    c.FillPolygon({front, right, right + down, front + down},
                  Paint::Linear(front, rightTop, front + down, ThemePalette::Darken(rightTop, 0.4f)).Grain(0.07f, 0.09f, seed + 1));

    // Courses of masonry: seams parallel to the face's top edges, joints staggered per course.
    const Color seam = ThemePalette::WithAlpha(pal.seam, 0.55f);
    const float course = depth / 4.0f, seamWidth = 0.016f;
    for (int k = 1; k < 4; ++k) {
        const Vector2 dy{0, course * static_cast<float>(k)};
        c.Stroke({left + dy, front + dy}, seamWidth, Paint::Solid(seam));
        c.Stroke({front + dy, right + dy}, seamWidth, Paint::Solid(seam));
    }
    for (int k = 0; k < 4; ++k) {
        const float t = (k % 2 == 0) ? 0.5f : 0.25f;
        const float base = course * static_cast<float>(k);
        for (float f = t; f < 1.0f; f += 0.5f) {
            // A joint on each face, at fraction f along the face's width.
            const Vector2 l = left + (front - left) * f + Vector2{0, base};
            const Vector2 r = front + (right - front) * (1 - f) + Vector2{0, base};
            c.Stroke({l + Vector2{0, 0.02f}, l + Vector2{0, course - 0.02f}}, seamWidth, Paint::Solid(seam));
            c.Stroke({r + Vector2{0, 0.02f}, r + Vector2{0, course - 0.02f}}, seamWidth, Paint::Solid(seam));
        }
    }
    // The front arris catches the light.
    c.Stroke({front + Vector2{0, 0.01f}, front + down - Vector2{0, 0.02f}}, 0.014f,
             Paint::Solid(ThemePalette::WithAlpha(ThemePalette::Lighten(leftTop, 0.5f), 0.45f)));

    // The top face: the standing spot.
    const Vector2 centre{size.x * 0.5f, o + hh};
    const auto inset = [&](float k) {
        const auto at = [&](Vector2 p) { return centre + (p - centre) * k; };
        return std::vector<Vector2>{at(top), at(right), at(front), at(left)};
    };
    if (gold) {
        c.FillPolygon({top, right, front, left},
                      Paint::Radial(centre, hw, ThemePalette::Hex(0xFFDC55), ThemePalette::Hex(0xF09A1E), 0.5f)
                          .Grain(0.05f, 0.07f, seed + 5));
        c.Stroke(inset(0.86f), 0.035f, Paint::Solid(ThemePalette::Hex(0xFFF8D2, 0.85f)), true);  // the rim of light
        c.Stroke(inset(0.5f), 0.016f, Paint::Solid(ThemePalette::Hex(0xC97C12, 0.55f)), true);
        const Vector2 s = centre;
        const float r = hh * 0.28f;
        c.FillPolygon({{s.x, s.y - r * 1.6f}, {s.x + r * 0.35f, s.y - r * 0.35f}, {s.x + r * 1.6f * 1.6f, s.y},
                       {s.x + r * 0.35f, s.y + r * 0.35f}, {s.x, s.y + r * 1.6f}, {s.x - r * 0.35f, s.y + r * 0.35f},
                       {s.x - r * 1.6f * 1.6f, s.y}, {s.x - r * 0.35f, s.y - r * 0.35f}},
                      Paint::Solid(ThemePalette::Hex(0xFFFBE6, 0.9f)));
    } else {
        const Color face = stone(pal.stoneTop);
        c.FillPolygon({top, right, front, left},
                      Paint::Linear(top, ThemePalette::Lighten(face, 0.12f), front, face).Grain(0.06f, 0.08f, seed + 3));
        c.FillPolygon(inset(0.72f), Paint::Solid(ThemePalette::WithAlpha(ThemePalette::Lighten(face, 0.35f), 0.35f)));
        c.Stroke(inset(0.72f), 0.012f, Paint::Solid(ThemePalette::WithAlpha(pal.seam, 0.25f)), true);
    }
    // The lip of the top face where it meets the sides.
    c.Stroke({left, front, right}, 0.02f, Paint::Solid(Color{1, 1, 1, gold ? 0.55f : 0.35f}));

    if (held) {
        // The tower in the player's hand wears a ring of light just inside its dark outline, all the
        // way round, in a colour its theme's stone and sky lack; soft on its inner side so it glows
        // rather than reads as a drawn line.
        const std::vector<Vector2> rim = {top, right, right + down, front + down, left + down, left};
        const Vector2 middle{size.x * 0.5f, size.y * 0.5f};
        const auto band = [&](float width) {
            std::vector<std::vector<Vector2>> bands;
            for (size_t i = 0; i < rim.size(); ++i) {
                const Vector2 a = rim[i], b = rim[(i + 1) % rim.size()];
                const Vector2 d = b - a;
                const float len = d.Length();
                if (len <= 0) continue;
                Vector2 n{-d.y / len, d.x / len};
                if ((middle - a).x * n.x + (middle - a).y * n.y < 0) n = n * -1.0f;
                bands.push_back({a, b, b + n * width, a + n * width});
            }
            return bands;
        };
        c.FillUnion(band(kOutline * 2.6f), Paint::Solid(ThemePalette::WithAlpha(pal.heldGlow, 0.35f)));
        c.FillUnion(band(kOutline * 1.5f), Paint::Solid(ThemePalette::WithAlpha(pal.heldGlow, 0.7f)));
        c.FillUnion(band(kOutline * 0.7f), Paint::Solid(pal.heldLine));
    }
    c.Outline(o, pal.outline);
    return c.ToImage();
}

}  // namespace art
