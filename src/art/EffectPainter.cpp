// Particle sprites, badge pills and the placeholder.
#include "art/EffectPainter.h"

#include <cmath>

#include "art/ThemePalette.h"

namespace art {

using engine::Color;
using engine::Vector2;

namespace {

// Paints three kinds of small picture on a fresh canvas and hands each back as an image. Particles
// are built from white shapes with radial fades, badges from a shaded pill with a gloss band, and
// the placeholder from a two-colour check. The canvas helper rounds world size times pixels per
// unit to whole pixels, and measurements after that are fractions of the canvas size, so shapes
// scale with it. Paint order matters, since later fills lie over earlier ones. Nothing is kept
// between calls.
Canvas MakeCanvas(Vector2 sizeWorld, float ppu) {
    return Canvas(static_cast<int>(std::lround(sizeWorld.x * ppu)), static_cast<int>(std::lround(sizeWorld.y * ppu)), ppu);
}

// Walks points * 2 vertices in steps of pi / points, switching between the outer and inner radius.
// With 4 points that is 8 vertices 45 degrees apart. Sine for x and minus cosine for y put the
// first tip straight up when turn is 0, as canvas y grows downwards.
std::vector<Vector2> Star(Vector2 centre, float outer, float inner, int points, float turn) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = turn + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
        pts.push_back({centre.x + std::sin(a) * r, centre.y - std::cos(a) * r});
    }
    return pts;
}

}  // namespace

Image EffectPainter::Particle(const std::string& kind, Vector2 sizeWorld, float ppu) {
    Canvas c = MakeCanvas(sizeWorld, ppu);
    const Vector2 mid = c.Frac(0.5f, 0.5f);
    const float r = std::min(c.Size().x, c.Size().y) * 0.5f;
    if (kind == "soft") {
        // Two falloffs stacked: a bright core inside a wide halo.
        c.FillEllipse(mid, {r, r}, Paint::Radial(mid, r, Color{1, 1, 1, 0.7f}, Color{1, 1, 1, 0}));
        c.FillEllipse(mid, {r * 0.55f, r * 0.55f}, Paint::Radial(mid, r * 0.55f, Color{1, 1, 1, 1}, Color{1, 1, 1, 0}));
    } else if (kind == "spark") {
        c.FillEllipse(mid, {r * 0.7f, r * 0.7f}, Paint::Radial(mid, r * 0.7f, Color{1, 1, 1, 0.6f}, Color{1, 1, 1, 0}));
        c.FillPolygon(Star(mid, r * 0.98f, r * 0.12f, 4, 0), Paint::Radial(mid, r, Color{1, 1, 1, 1}, Color{1, 1, 1, 0.5f}));
    } else if (kind == "glint") {
        // A pick-up's sparkle: a long four-pointed star with a short one across it, in the dark
        // sticker outline every figure wears, so it reads on a pale sky as well as on a night one.
        // Tinted, the white takes the effect's colour and the outline stays dark.
        c.FillUnion({Star(mid, r * 0.8f, r * 0.13f, 4, 0), Star(mid, r * 0.42f, r * 0.12f, 4, 3.14159265f / 4)},
                    Paint::Radial(mid, r * 0.8f, Color{1, 1, 1, 1}, Color{0.86f, 0.9f, 0.96f, 1}));
        c.Outline(r * 0.08f, ThemePalette::Hex(0x231A17, 0.8f));
        // The core goes on after the outline, so its glow lies over the finished star.
        c.FillEllipse(mid, {r * 0.4f, r * 0.4f}, Paint::Radial(mid, r * 0.4f, Color{1, 1, 1, 1}, Color{1, 1, 1, 0}));
    } else if (kind == "star") {
        c.FillEllipse(mid, {r, r}, Paint::Radial(mid, r, Color{1, 1, 1, 0.35f}, Color{1, 1, 1, 0}));
        c.FillPolygon(Star(mid, r * 0.86f, r * 0.38f, 5, 0), Paint::Solid(Color{1, 1, 1, 1}));
    } else {
        return {};
    }
    return c.ToImage();
}

Image EffectPainter::Badge(const std::string& owner, Vector2 sizeWorld, float ppu) {
    Color fill;
    if (owner.empty()) fill = Color{1, 1, 1, 1};
    else if (owner == "hero") fill = ThemePalette::Hex(0x3A86F0);
    else if (owner == "enemy") fill = ThemePalette::Hex(0xE5433A);
    else if (owner == "item") fill = ThemePalette::Hex(0xF4A21F);
    else return {};
    Canvas c = MakeCanvas(sizeWorld, ppu);
    const Vector2 s = c.Size();
    // The pill is inset by the same width its outline gets, which leaves room for the band inside
    // the canvas. A 200 by 100 canvas gives o = 10 and radius = 40, half the pill's height of 80,
    // so its ends are full half circles.
    const float o = std::min(s.x, s.y) * 0.1f;
    const float radius = (s.y - 2 * o) * 0.5f;
    c.FillRoundRect({o, o}, {s.x - o, s.y - o}, radius,
                    Paint::Linear({0, o}, ThemePalette::Lighten(fill, 0.18f), {0, s.y - o}, ThemePalette::Darken(fill, 0.12f)));
    // A glossy band across the upper half, as on a sweet wrapper.
    c.FillRoundRect({o + radius * 0.5f, o + (s.y - 2 * o) * 0.1f}, {s.x - o - radius * 0.5f, o + (s.y - 2 * o) * 0.42f},
                    radius * 0.4f, Paint::Solid(Color{1, 1, 1, 0.28f}));
    c.Outline(o, ThemePalette::Hex(0x1B2130));
    return c.ToImage();
}

Image EffectPainter::Placeholder(Vector2 sizeWorld, float ppu) {
    Canvas c = MakeCanvas(sizeWorld, ppu);
    const Vector2 s = c.Size();
    // Eight cells span the longer side: 160 by 80 gives cells of 20, in 8 columns and 4 rows. On
    // the shorter side the last row or column may run past the edge.
    const float cell = std::max(s.x, s.y) / 8;
    std::vector<std::vector<Vector2>> squares;
    for (int y = 0; static_cast<float>(y) * cell < s.y; ++y)
        for (int x = 0; static_cast<float>(x) * cell < s.x; ++x)
            if ((x + y) % 2 == 0) {
                const float x0 = static_cast<float>(x) * cell, y0 = static_cast<float>(y) * cell;
                squares.push_back({{x0, y0}, {x0 + cell, y0}, {x0 + cell, y0 + cell}, {x0, y0 + cell}});
            }
    c.FillAll(Paint::Solid(ThemePalette::Hex(0x101010)));
    c.FillUnion(squares, Paint::Solid(ThemePalette::Hex(0xFF00FF)));
    const float f = std::min(s.x, s.y) * 0.06f;
    c.Stroke({{f, f}, {s.x - f, f}, {s.x - f, s.y - f}, {f, s.y - f}}, f, Paint::Solid(ThemePalette::Hex(0xFFFF00)), true);
    return c.ToImage();
}

}  // namespace art
