// Skies, far silhouettes and mid-layer hills for the three themes, and the storm arena.
#include "art/BackdropPainter.h"

#include <cmath>

#include "art/Noise.h"
#include "art/ThemePalette.h"

namespace art {

using engine::Color;
using engine::Vector2;

namespace {

constexpr float kDesignWidth = 12, kDesignHeight = 20;

// Maps the 12 × 20 design space onto whatever size the canvas has.
struct Design {
    // P stretches x and y separately, while L scales by the width alone, so a circle sized with L
    // stays round on a canvas of other proportions. On a 6 × 10 canvas P(6, 10) is (3, 5) and L(2)
    // is 1. Design y grows downward from the top edge.
    Vector2 size;
    Vector2 P(float x, float y) const { return {x / kDesignWidth * size.x, y / kDesignHeight * size.y}; }
    float L(float v) const { return v / kDesignWidth * size.x; }
};

// The pixel size is rounded, not cut off: 12 × 20 at 100 pixels per unit gives 1200 × 2000. With a
// window the canvas is still given the whole picture's size.
Canvas MakeCanvas(Vector2 sizeWorld, float ppu, const Canvas::Window* window) {
    const int w = static_cast<int>(std::lround(sizeWorld.x * ppu)), h = static_cast<int>(std::lround(sizeWorld.y * ppu));
    return window ? Canvas(w, h, ppu, *window) : Canvas(w, h, ppu);
}

Paint Sky(const Design& d, Color top, Color bottom, float endY) {
    return Paint::Linear(d.P(0, 0), top, d.P(0, endY), bottom);
}

// Adds the bottom right corner and then the bottom left, so the ridge must run from left to right;
// the other way round the outline would cross itself.
std::vector<Vector2> Closed(std::vector<Vector2> ridge, const Design& d) {
    ridge.push_back(d.P(kDesignWidth, kDesignHeight));
    ridge.push_back(d.P(0, kDesignHeight));
    return ridge;
}

// Fades to the same colour at zero alpha, so the rim of the ellipse leaves no visible edge. The
// colour's own alpha is the strength at the centre.
void Glow(Canvas& c, Vector2 centre, float radius, Color colour) {
    c.FillEllipse(centre, {radius, radius}, Paint::Radial(centre, radius, colour, ThemePalette::WithAlpha(colour, 0)));
}

// The part of the disc (c0, r0) outside the disc (c1, r1): outer arc forward, inner arc back.
std::vector<Vector2> Crescent(Vector2 c0, float r0, Vector2 c1, float r1) {
    constexpr int kSteps = 160;
    const auto outside = [&](Vector2 p) { return (p - c1).Length() > r1; };
    const auto inside = [&](Vector2 p) { return (p - c0).Length() < r0; };
    std::vector<Vector2> outer(kSteps), inner(kSteps);
    for (int i = 0; i < kSteps; ++i) {
        const float t = 6.2831853f * static_cast<float>(i) / kSteps;
        outer[static_cast<size_t>(i)] = c0 + Vector2{std::cos(t), std::sin(t)} * r0;
        inner[static_cast<size_t>(i)] = c1 + Vector2{std::cos(t), std::sin(t)} * r1;
    }
    // Start each walk just after its arc begins so the kept points are contiguous.
    size_t start = 0;
    // Finds the kept point that follows a cut one. Walking from there, with the index wrapping
    // round, gives the kept arc in one run instead of two pieces split at angle 0. If no point is
    // cut, start stays 0.
    for (size_t i = 0; i < outer.size(); ++i)
        if (!outside(outer[i]) && outside(outer[(i + 1) % outer.size()])) start = (i + 1) % outer.size();
    std::vector<Vector2> pts;
    for (size_t k = 0; k < outer.size(); ++k) {
        const Vector2 p = outer[(start + k) % outer.size()];
        if (outside(p)) pts.push_back(p);
    }
    size_t innerStart = 0;
    // Here the last kept point before the arc leaves the first disc is wanted, because the inner
    // arc is walked backwards: it sets out where the outer arc ended and returns to where that one
    // began, closing the outline.
    for (size_t i = 0; i < inner.size(); ++i)
        if (inside(inner[i]) && !inside(inner[(i + 1) % inner.size()])) innerStart = i;
    for (size_t k = 0; k < inner.size(); ++k) {
        // Adding the size before subtracting k keeps the unsigned index from wrapping below zero.
        const Vector2 p = inner[(innerStart + inner.size() - k) % inner.size()];
        if (inside(p)) pts.push_back(p);
    }
    return pts;
}

// The castle is laid out in its own units, with x measured from its middle and heights counted
// upward from groundY, and s scales both. At s 0.55 the middle roof, 3.3 high, peaks 1.815 above
// the ground line.
void Keep(Canvas& c, const Design& d, float x, float groundY, float s, Color colour, Color shade) {
    // A small castle: curtain wall, two towers with pointed roofs, a taller keep in the middle.
    std::vector<std::vector<Vector2>> parts;
    const auto rect = [&](float x0, float y0, float x1, float y1) {
        parts.push_back({d.P(x + x0 * s, groundY - y1 * s), d.P(x + x1 * s, groundY - y1 * s), d.P(x + x1 * s, groundY - y0 * s),
                         d.P(x + x0 * s, groundY - y0 * s)});
    };
    const auto roof = [&](float x0, float x1, float y0, float peak) {
        parts.push_back({d.P(x + x0 * s, groundY - y0 * s), d.P(x + (x0 + x1) * 0.5f * s, groundY - peak * s),
                         d.P(x + x1 * s, groundY - y0 * s)});
    };
    // Walls and towers start at -0.5, below the ground line, so that no gap shows where the hill
    // dips under them.
    rect(-1.6f, -0.5f, 1.6f, 0.9f);
    rect(-1.9f, -0.5f, -1.2f, 1.5f);
    rect(1.2f, -0.5f, 1.9f, 1.5f);
    rect(-0.5f, -0.5f, 0.5f, 2.3f);
    roof(-2.05f, -1.05f, 1.5f, 2.3f);
    roof(1.05f, 2.05f, 1.5f, 2.3f);
    roof(-0.65f, 0.65f, 2.3f, 3.3f);
    // Six battlements 0.2 wide stand on the wall's top at 0.9, from -1.1 to 1.1. The third and
    // fourth fall inside the middle keep and vanish in its outline.
    for (int i = 0; i < 6; ++i) rect(-1.1f + static_cast<float>(i) * 0.4f, 0.9f, -0.9f + static_cast<float>(i) * 0.4f, 1.1f);
    c.FillUnion(parts, Paint::Solid(colour));
    // The shaded side of each tower.
    c.FillPolygon({d.P(x + 1.55f * s, groundY - 1.5f * s), d.P(x + 1.9f * s, groundY - 1.5f * s), d.P(x + 1.9f * s, groundY + 0.5f * s),
                   d.P(x + 1.55f * s, groundY + 0.5f * s)},
                  Paint::Solid(shade));
    // Likewise the right half of the middle keep, below its roof.
    c.FillPolygon({d.P(x, groundY - 2.3f * s), d.P(x + 0.5f * s, groundY - 2.3f * s), d.P(x + 0.5f * s, groundY + 0.5f * s),
                   d.P(x, groundY + 0.5f * s)},
                  Paint::Solid(shade));
}

}  // namespace

// Base and amplitude are fractions of the canvas height, and wavelength is a fraction of its
// width. The result has 97 points evenly spaced from the left edge to the right, and Mid relies on
// that spacing to find the ridge's height at a given x.
std::vector<Vector2> BackdropPainter::Ridge(const Canvas& c, float base, float amplitude, float wavelength, float phase) {
    const Vector2 size = c.Size();
    std::vector<Vector2> pts;
    constexpr int kSteps = 96;
    for (int i = 0; i <= kSteps; ++i) {
        const float fx = static_cast<float>(i) / kSteps;
        const float a = fx / wavelength * 6.2831853f + phase;
        // The weights 0.65 and 0.35 add up to 1, so y stays within amplitude of base: 0.61 with
        // 0.012 keeps between 0.598 and 0.622. The minus sign makes a positive wave rise, since y
        // grows downward.
        const float y = base - amplitude * (0.65f * std::sin(a) + 0.35f * std::sin(a * 2.3f + 1.7f));
        pts.push_back({fx * size.x, y * size.y});
    }
    return pts;
}

// Three puffs sit on a low, wide ellipse that gives the cloud its flat base. They are filled as
// one union because callers pass translucent colours, and separate fills would look denser where
// the puffs overlap.
void BackdropPainter::Cloud(Canvas& c, Vector2 centre, float width, Color light, Color shade) {
    const float r = width * 0.22f;
    std::vector<std::vector<Vector2>> puffs = {
        Canvas::EllipsePoints(centre + Vector2{-width * 0.28f, r * 0.25f}, {r * 1.05f, r * 0.8f}),
        Canvas::EllipsePoints(centre + Vector2{-width * 0.05f, -r * 0.35f}, {r * 1.25f, r * 1.1f}),
        Canvas::EllipsePoints(centre + Vector2{width * 0.22f, -r * 0.05f}, {r * 1.0f, r * 0.9f}),
        Canvas::EllipsePoints(centre + Vector2{0, r * 0.45f}, {width * 0.5f, r * 0.6f}),
    };
    c.FillUnion(puffs, Paint::Linear(centre - Vector2{0, r * 1.2f}, light, centre + Vector2{0, r * 1.0f}, shade));
}

// Layers are painted from back to front, so the order of the calls is the order of depth. Themes 2
// and 3 have branches of their own, and any other number gets the morning scene.
Image BackdropPainter::Far(int theme, Vector2 sizeWorld, float ppu, const Canvas::Window* window) {
    Canvas c = MakeCanvas(sizeWorld, ppu, window);
    const Design d{c.Size()};
    const ThemePalette pal = ThemePalette::ForTheme(theme);
    const Paint sky = Sky(d, pal.skyTop, pal.skyBottom, 13.5f);
    c.FillAll(sky);
    if (theme == 2) {
        // A low, swollen sun behind the citadel and long streaks of warm cloud.
        Glow(c, d.P(6.5f, 10.2f), d.L(5.5f), ThemePalette::Hex(0xFFF0C0, 0.55f));
        c.FillEllipse(d.P(6.5f, 10.2f), {d.L(1.7f), d.L(1.7f)}, Paint::Solid(ThemePalette::Hex(0xFFF3CF)));
        // Each row is centre x, top y and length. The first streak runs from x 0.25 to 5.75 and
        // from y 3.2 to 3.62; its corner radius of 0.21 is half that height, which rounds the ends
        // fully.
        const float streaks[][3] = {{3.0f, 3.2f, 5.5f}, {9.2f, 4.6f, 4.5f}, {2.2f, 6.8f, 3.5f}, {9.8f, 7.9f, 3.2f}};
        for (const auto& s : streaks) {
            c.FillRoundRect(d.P(s[0] - s[2] * 0.5f, s[1]), d.P(s[0] + s[2] * 0.5f, s[1] + 0.42f), d.L(0.21f),
                            Paint::Solid(ThemePalette::Hex(0xFFD2A6, 0.75f)));
            // A darker strip along the lower half, shifted to the right: for the first streak it
            // runs from x 1.35 to 5.475.
            c.FillRoundRect(d.P(s[0] - s[2] * 0.3f, s[1] + 0.22f), d.P(s[0] + s[2] * 0.45f, s[1] + 0.42f), d.L(0.1f),
                            Paint::Solid(ThemePalette::Hex(0xF3A77E, 0.6f)));
        }
        c.FillPolygon(Closed(Ridge(c, 0.61f, 0.012f, 0.5f, 0.4f), d), Paint::Solid(pal.farShade));
        // The citadel: stepped walls, a great dome and minarets.
        std::vector<std::vector<Vector2>> citadel;
        const float g = 12.3f;
        // Tops are heights above the ground line g, and each block goes down to 0.5 below it, to y
        // 12.8.
        const auto rect = [&](float x0, float x1, float top) {
            citadel.push_back({d.P(x0, g - top), d.P(x1, g - top), d.P(x1, g + 0.5f), d.P(x0, g + 0.5f)});
        };
        rect(2.2f, 9.8f, 0.9f);
        rect(3.2f, 8.8f, 1.6f);
        rect(4.4f, 7.6f, 2.3f);
        rect(2.6f, 3.0f, 3.0f);
        rect(9.0f, 9.4f, 3.0f);
        citadel.push_back(Canvas::EllipsePoints(d.P(6.0f, g - 2.3f), {d.L(1.3f), d.L(1.25f)}));
        // The spire starts at g - 3.5, just under the dome's top at g - 3.55, so the two join
        // without a gap.
        citadel.push_back({d.P(5.85f, g - 3.5f), d.P(6.0f, g - 4.3f), d.P(6.15f, g - 3.5f)});
        citadel.push_back(Canvas::EllipsePoints(d.P(2.8f, g - 3.0f), {d.L(0.32f), d.L(0.35f)}));
        citadel.push_back(Canvas::EllipsePoints(d.P(9.2f, g - 3.0f), {d.L(0.32f), d.L(0.35f)}));
        c.FillUnion(citadel, Paint::Solid(pal.far));
        // Five windows from x 4.8 to 7.42, inside the top tier, which spans 4.4 to 7.6.
        for (int i = 0; i < 5; ++i) {
            const float x = 4.8f + static_cast<float>(i) * 0.6f;
            c.FillRoundRect(d.P(x, g - 1.6f), d.P(x + 0.22f, g - 1.0f), d.L(0.11f), Paint::Solid(pal.farShade));
        }
        // Runs between y 12.64 and 12.96, about the level of the citadel's foot. It has the colour
        // of the ridge behind, so the two read as one ground.
        c.FillPolygon(Closed(Ridge(c, 0.64f, 0.008f, 0.33f, 2.0f), d), Paint::Solid(pal.farShade));
    } else if (theme == 3) {
        // Stars: many faint points, a few bright four-pointed ones.
        for (int i = 0; i < 170; ++i) {
            const float x = Noise::Random01(i, 1, 33) * kDesignWidth, y = Noise::Random01(i, 2, 33) * 12.5f;
            const float r = 0.025f + 0.05f * Noise::Random01(i, 3, 33);
            // The random part shrinks toward the horizon: with a draw of 1 the alpha is 1 at y 0
            // but about 0.42 at y 12.5. The 0.35 keeps low stars visible.
            const float a = 0.35f + 0.65f * Noise::Random01(i, 4, 33) * (1 - y / 14.0f);
            c.FillEllipse(d.P(x, y), {d.L(r), d.L(r)}, Paint::Solid(Color{1, 0.97f, 0.88f, a}));
        }
        for (int i = 0; i < 9; ++i) {
            const Vector2 p = d.P(Noise::Random01(i, 5, 34) * kDesignWidth, 0.6f + Noise::Random01(i, 6, 34) * 9.0f);
            const float r = d.L(0.14f + 0.08f * Noise::Random01(i, 7, 34)), k = r * 0.22f;
            // The eight corners alternate between tips at distance r and waists at k on the
            // diagonals. A larger k would make the rays fatter.
            c.FillPolygon({{p.x, p.y - r}, {p.x + k, p.y - k}, {p.x + r, p.y}, {p.x + k, p.y + k}, {p.x, p.y + r},
                           {p.x - k, p.y + k}, {p.x - r, p.y}, {p.x - k, p.y - k}},
                          Paint::Solid(Color{1, 0.98f, 0.9f, 0.95f}));
        }
        // The moon: a crescent cut by the sky itself, with a halo.
        const Vector2 moon = d.P(8.6f, 3.4f);
        Glow(c, moon, d.L(2.6f), ThemePalette::Hex(0xB9B4FF, 0.35f));
        // The cutting disc is shifted up and to the right by about 0.515, so the crescent is
        // thickest at the lower left, 1 + 0.515 - 0.86 = 0.655. On the other side the cut reaches
        // 1.375, past the moon's edge, which leaves the crescent open there.
        c.FillPolygon(Crescent(moon, d.L(1.0f), moon + Vector2{d.L(0.45f), -d.L(0.25f)}, d.L(0.86f)),
                      Paint::Radial(moon - Vector2{d.L(0.4f), -d.L(0.2f)}, d.L(1.2f), ThemePalette::Hex(0xFFF8DA), ThemePalette::Hex(0xF5DF9A)));
        // Far crags.
        std::vector<Vector2> crags;
        for (int i = 0; i <= 24; ++i) {
            const float x = static_cast<float>(i) / 24 * kDesignWidth;
            // Even points are peaks from 10.6 to 11.5 and odd ones are notches from 11.8 to 12.3.
            // The ranges do not meet, so the line zigzags whatever the noise gives.
            const float peak = (i % 2 == 0) ? 10.6f + 0.9f * Noise::Random01(i, 8, 35) : 11.8f + 0.5f * Noise::Random01(i, 9, 35);
            crags.push_back(d.P(x, peak));
        }
        c.FillPolygon(Closed(crags, d), Paint::Linear(d.P(0, 10.5f), pal.far, d.P(0, 14), pal.farShade));
        c.FillPolygon(Closed(Ridge(c, 0.63f, 0.01f, 0.4f, 1.0f), d), Paint::Solid(pal.farShade));
    } else {
        // A morning sun, drifting clouds, a keep on the far hills.
        Glow(c, d.P(9.3f, 3.0f), d.L(3.4f), ThemePalette::Hex(0xFFFBE0, 0.6f));
        c.FillEllipse(d.P(9.3f, 3.0f), {d.L(1.05f), d.L(1.05f)}, Paint::Solid(ThemePalette::Hex(0xFFF6C8)));
        // From here down each cloud is lower, narrower and fainter than the one before, from 3.4
        // wide at alpha 0.95 to 1.6 at 0.7, which makes them recede toward the horizon.
        Cloud(c, d.P(2.6f, 2.6f), d.L(3.4f), Color{1, 1, 1, 0.95f}, ThemePalette::Hex(0xDCEBFA, 0.95f));
        Cloud(c, d.P(8.0f, 5.6f), d.L(2.6f), Color{1, 1, 1, 0.9f}, ThemePalette::Hex(0xD8E9F7, 0.9f));
        Cloud(c, d.P(4.2f, 8.4f), d.L(2.0f), Color{1, 1, 1, 0.8f}, ThemePalette::Hex(0xD6EBF2, 0.8f));
        Cloud(c, d.P(10.6f, 9.6f), d.L(1.6f), Color{1, 1, 1, 0.7f}, ThemePalette::Hex(0xD6EBF2, 0.7f));
        c.FillPolygon(Closed(Ridge(c, 0.62f, 0.02f, 0.7f, 0.3f), d), Paint::Solid(pal.far));
        // Has the colour of the hill just painted, so its sunken foot melts into it; the nearer
        // ridge is painted afterwards.
        Keep(c, d, 3.2f, 12.1f, 0.55f, pal.far, pal.farShade);
        c.FillPolygon(Closed(Ridge(c, 0.655f, 0.012f, 0.45f, 2.2f), d), Paint::Solid(pal.farShade));
    }
    return c.ToImage();
}

// Paints no sky: above the hills the canvas stays as MakeCanvas returned it. The hills go from far
// to near, each covering the foot of what stands behind it.
Image BackdropPainter::Mid(int theme, Vector2 sizeWorld, float ppu, const Canvas::Window* window) {
    Canvas c = MakeCanvas(sizeWorld, ppu, window);
    const Design d{c.Size()};
    const ThemePalette pal = ThemePalette::ForTheme(theme);
    if (theme == 2) {
        // Dunes: each a crest with its lit and shaded flanks.
        const float crests[][4] = {{0.66f, 0.03f, 0.9f, 0.6f}, {0.73f, 0.035f, 0.7f, 2.4f}, {0.82f, 0.03f, 1.1f, 4.0f}};
        const Color lit[] = {pal.midBack, ThemePalette::Lighten(pal.midFront, 0.08f), pal.midFront};
        for (int i = 0; i < 3; ++i) {
            const auto ridge = Ridge(c, crests[i][0], crests[i][1], crests[i][2], crests[i][3]);
            // The gradient starts 1 above the base. The highest crest is 0.7 above its base, so
            // the lit colour begins over the whole ridge.
            c.FillPolygon(Closed(ridge, d), Paint::Linear(d.P(0, crests[i][0] * 20 - 1), lit[i], d.P(0, 20), pal.midShade));
            // Wind ripples on the dune's face.
            for (int k = 0; k < 3; ++k) {
                std::vector<Vector2> ripple;
                const float drop = d.L(0.5f + 0.55f * static_cast<float>(k));
                // Starts at point 10, 33 or 56 and takes 22 points, so the three ripples of a dune
                // cover different stretches. Adding i changes their order from dune to dune.
                const size_t from = static_cast<size_t>(10 + 23 * ((i + k) % 3)), to = from + 22;
                for (size_t q = from; q < to && q < ridge.size(); ++q) ripple.push_back(ridge[q] + Vector2{0, drop});
                c.Stroke(ripple, d.L(0.05f), Paint::Solid(ThemePalette::WithAlpha(pal.midShade, 0.35f)));
            }
            c.Stroke(ridge, d.L(0.05f), Paint::Solid(ThemePalette::WithAlpha(pal.accent, 0.5f)));
        }
        // A palm or two on the near dune.
        const float palms[][2] = {{1.3f, 16.2f}, {10.4f, 16.6f}};
        for (const auto& p : palms) {
            c.Stroke({d.P(p[0], p[1]), d.P(p[0] + 0.15f, p[1] - 1.0f), d.P(p[0] + 0.05f, p[1] - 1.9f)}, d.L(0.16f),
                     Paint::Solid(ThemePalette::Hex(0x8A5A2E)));
            for (int k = 0; k < 5; ++k) {
                // The angles run from -2.6 to -0.4 radians, and with y growing downward a negative
                // sine points up, so the fronds fan over the crown from left to right. The 0.6 and
                // 0.25 below flatten the fan and let it droop until the outer tips are almost
                // level.
                const float ang = -2.6f + static_cast<float>(k) * 0.55f;
                const Vector2 base = d.P(p[0] + 0.05f, p[1] - 1.9f);
                const Vector2 tip = base + Vector2{std::cos(ang), std::sin(ang) * 0.6f + 0.25f} * d.L(0.9f);
                // The middle point is raised by 0.15 to arch the frond.
                c.Stroke({base, (base + tip) * 0.5f - Vector2{0, d.L(0.15f)}, tip}, d.L(0.14f), Paint::Solid(ThemePalette::Hex(0x4E8B3A)));
            }
        }
    } else if (theme == 3) {
        // Spires and crags in violet basalt, rimmed with a cold glow, one lit tower.
        const float spires[][4] = {{0.9f, 9.0f, 2.0f, 0}, {3.0f, 11.4f, 1.5f, 1}, {9.7f, 8.4f, 2.2f, 2}, {11.6f, 10.6f, 1.4f, 3}};
        for (const auto& s : spires) {
            const float x = s[0], top = s[1], hwid = s[2];
            std::vector<Vector2> poly;
            poly.push_back(d.P(x - hwid, 20));
            // Climbs the left side from the base to the tip. The power 1.4 pinches the spire:
            // halfway up, the half-width is 0.379 of the full one, not 0.5. The jag alternates
            // outward and inward to roughen the edge.
            for (int k = 0; k <= 6; ++k) {
                const float t = static_cast<float>(k) / 6;
                const float jag = (k % 2 ? 0.12f : -0.05f) * hwid;
                poly.push_back(d.P(x - hwid * std::pow(1 - t, 1.4f) - jag, 20 - (20 - top) * t));
            }
            // Comes down the right side from 5, because the left pass has already placed the tip
            // at 6.
            for (int k = 5; k >= 0; --k) {
                const float t = static_cast<float>(k) / 6;
                const float jag = (k % 2 ? 0.1f : -0.04f) * hwid;
                poly.push_back(d.P(x + hwid * std::pow(1 - t, 1.4f) + jag, 20 - (20 - top) * t));
            }
            c.FillPolygon(poly, Paint::Linear(d.P(x - hwid, 0), pal.midBack, d.P(x + hwid, 0), pal.midShade));
            // Points 1 to 7 are the left side from base to tip; point 0 is the bottom corner and
            // is left out.
            std::vector<Vector2> rim(poly.begin() + 1, poly.begin() + 8);
            c.Stroke(rim, d.L(0.06f), Paint::Solid(ThemePalette::Hex(0xB9A2FF, 0.55f)));
        }
        // A dark tower with warm windows.
        const float tx = 7.6f;
        std::vector<std::vector<Vector2>> tower = {
            {d.P(tx - 0.55f, 12.6f), d.P(tx + 0.55f, 12.6f), d.P(tx + 0.55f, 20), d.P(tx - 0.55f, 20)},
            {d.P(tx - 0.8f, 12.7f), d.P(tx, 10.9f), d.P(tx + 0.8f, 12.7f)},
        };
        c.FillUnion(tower, Paint::Solid(pal.midFront));
        for (int k = 0; k < 3; ++k)
            c.FillRoundRect(d.P(tx - 0.14f, 13.2f + static_cast<float>(k) * 0.9f), d.P(tx + 0.14f, 13.65f + static_cast<float>(k) * 0.9f),
                            d.L(0.1f), Paint::Solid(ThemePalette::Hex(0xFFCF6B)));
        // Painted after the windows, so it also warms the stone around the top one.
        Glow(c, d.P(tx, 13.4f), d.L(0.8f), ThemePalette::Hex(0xFFB85A, 0.35f));
        // Its top lies between y 15.3 and 16.7, and it hides the feet of the spires and the tower,
        // which are drawn down to 20.
        const auto crag = Ridge(c, 0.8f, 0.035f, 0.55f, 1.3f);
        c.FillPolygon(Closed(crag, d), Paint::Linear(d.P(0, 15), pal.midFront, d.P(0, 20), pal.midShade));
        c.Stroke(crag, d.L(0.06f), Paint::Solid(ThemePalette::Hex(0x9F86F0, 0.5f)));
    } else {
        // Rolling hills: a far green band, a near one, trees on the crests.
        const auto back = Ridge(c, 0.7f, 0.03f, 0.8f, 0.9f);
        c.FillPolygon(Closed(back, d), Paint::Linear(d.P(0, 13), pal.midBack, d.P(0, 18), pal.midFront));
        c.Stroke(back, d.L(0.06f), Paint::Solid(Color{1, 1, 1, 0.35f}));
        for (int i = 0; i < 7; ++i) {
            const float x = 0.8f + static_cast<float>(i) * 1.75f + Noise::Random01(i, 1, 51) * 0.6f;
            // Turns x into an index among Ridge's 97 points: x 6 gives 48, the middle. The 96 has
            // to match kSteps in Ridge, or the trees would leave the crest.
            const size_t k = static_cast<size_t>(x / kDesignWidth * 96);
            const Vector2 foot = back[k < back.size() ? k : back.size() - 1];
            const float r = d.L(0.32f + 0.14f * Noise::Random01(i, 2, 51));
            c.FillRoundRect(foot - Vector2{d.L(0.05f), r * 0.6f}, foot + Vector2{d.L(0.05f), d.L(0.2f)}, d.L(0.03f),
                            Paint::Solid(ThemePalette::Hex(0x6B4A2F)));
            // The crown's bottom is 0.2 r above the foot and the trunk reaches 0.6 r, so the crown
            // covers the trunk's upper end.
            c.FillEllipse(foot - Vector2{0, r * 1.2f}, {r * 0.8f, r},
                          Paint::Linear(foot - Vector2{r, r * 2}, ThemePalette::Hex(0x7FC25E), foot, ThemePalette::Hex(0x3E8A3F)));
        }
        const auto front = Ridge(c, 0.8f, 0.035f, 1.1f, 3.1f);
        c.FillPolygon(Closed(front, d), Paint::Linear(d.P(0, 15), pal.midFront, d.P(0, 20), pal.midShade).Grain(0.04f, d.L(0.5f), 9));
        c.Stroke(front, d.L(0.06f), Paint::Solid(Color{1, 1, 1, 0.3f}));
        // Flowers dotted over the near hill.
        for (int i = 0; i < 40; ++i) {
            const float x = Noise::Random01(i, 3, 52) * kDesignWidth;
            const size_t k = static_cast<size_t>(x / kDesignWidth * 96);
            // At least 0.3 below the crest at that x, so no flower floats above the hill.
            const float y = front[k < front.size() ? k : front.size() - 1].y + d.L(0.3f + Noise::Random01(i, 4, 52) * 3.5f);
            const Color petal = (i % 3 == 0) ? ThemePalette::Hex(0xFFF2A8) : (i % 3 == 1 ? ThemePalette::Hex(0xFFFFFF) : ThemePalette::Hex(0xFFB3C7));
            // y is already in canvas units, so only x goes through P.
            c.FillEllipse({d.P(x, 0).x, y}, {d.L(0.06f), d.L(0.06f)}, Paint::Solid(petal));
        }
    }
    return c.ToImage();
}

Image BackdropPainter::Arena(Vector2 sizeWorld, float ppu, const Canvas::Window* window) {
    Canvas c = MakeCanvas(sizeWorld, ppu, window);
    const Design d{c.Size()};
    c.FillAll(Paint::Linear(d.P(0, 0), ThemePalette::Hex(0x1D2447), d.P(0, 20), ThemePalette::Hex(0x5B6A9C)));
    // Nothing crosses the picture's sides: a mirrored copy there would show the fold.
    Glow(c, d.P(7.6f, 6.2f), d.L(3.8f), ThemePalette::Hex(0xA9C4FF, 0.4f));
    // The widest cloud, 5 across and centred at x 3, reaches from about 0.4 to 5.5, which keeps it
    // clear of the left side. A cloud moved or widened here needs the same check.
    const Color light = ThemePalette::Hex(0x8E9BC7), shade = ThemePalette::Hex(0x5A6594);
    // Only sky and cloud: a portrait screen sees just the middle of the picture (about x 3.3 to
    // 8.7, y 5.2 to 14.8 on the authored view) and a wide window mirrored copies beside it. What
    // must be seen once and whole, the bolt, is a picture of its own (ArenaBolt).
    Cloud(c, d.P(3.0f, 3.5f), d.L(5.0f), light, shade);
    Cloud(c, d.P(8.3f, 5.7f), d.L(3.4f), light, shade);
    Cloud(c, d.P(2.5f, 9.5f), d.L(3.5f), light, shade);
    // The cloud bank the battle stands on: a shaded back row and a bright, uneven front row.
    for (int row = 0; row < 2; ++row) {
        std::vector<std::vector<Vector2>> bank;
        const float top = row == 0 ? 13.6f : 14.6f;
        for (int i = 0; i < 10; ++i) {
            const float r = 0.8f + 0.6f * Noise::Random01(i, row, 61);
            // The second arguments are row, row + 7 and row + 3, that is 0, 7, 3 and then 1, 8, 4,
            // so radius, x and height do not share a draw.
            const float x = static_cast<float>(i) * 1.35f - 0.3f + 0.4f * Noise::Random01(i, row + 7, 61);
            bank.push_back(Canvas::EllipsePoints(d.P(x, top + 0.4f - r * 0.5f + 0.3f * Noise::Random01(i, row + 3, 61)), {d.L(r), d.L(r * 0.85f)}));
        }
        // Fills everything from just under the puffs' tops to the bottom edge. The puffs reach at
        // least 0.68 below top and this slab starts at 0.3, so none of them floats free.
        bank.push_back({d.P(0, top + 0.3f), d.P(12, top + 0.3f), d.P(12, 20), d.P(0, 20)});
        const Paint paint = row == 0 ? Paint::Linear(d.P(0, 12.5f), ThemePalette::Hex(0xB3BDE6), d.P(0, 16), ThemePalette::Hex(0x7F8BC0))
                                     : Paint::Linear(d.P(0, 13.5f), ThemePalette::Hex(0xF3F5FF), d.P(0, 20), ThemePalette::Hex(0xA5B1DD));
        c.FillUnion(bank, paint);
    }
    return c.ToImage();
}

Image BackdropPainter::ArenaBolt(Vector2 sizeWorld, float ppu, const Canvas::Window* window) {
    Canvas c = MakeCanvas(sizeWorld, ppu, window);
    // Drawn in a 3 × 3 box of the arena's design space (its top-left at x 5.5, y 5.8 there).
    const Vector2 s = c.Size();
    // Takes the arena's own coordinates, so the bolt's points can be compared with the clouds
    // there: (5.5, 5.8) maps to the picture's top left and (8.5, 8.8) to its bottom right. Moving
    // the box means changing both offsets.
    const auto P = [&](float x, float y) { return Vector2{(x - 5.5f) / 3 * s.x, (y - 5.8f) / 3 * s.y}; };
    const float unit = s.x / 3;
    // (7.0, 7.3) is the exact middle of the box, and the radius of 1.4 stays below the 1.5 to its
    // sides, so the glow fades out before the picture ends.
    Glow(c, P(7.0f, 7.3f), 1.4f * unit, ThemePalette::Hex(0xE9E4FF, 0.35f));
    c.FillPolygon({P(7.4f, 6.1f), P(7.95f, 6.1f), P(7.45f, 7.0f), P(7.85f, 7.0f), P(6.6f, 8.6f), P(7.0f, 7.4f), P(6.6f, 7.4f)},
                  Paint::Solid(ThemePalette::Hex(0xFFF8D6)));
    return c.ToImage();
}

Image BackdropPainter::Veil(Vector2 sizeWorld, float ppu, const Canvas::Window* window) {
    Canvas c = MakeCanvas(sizeWorld, ppu, window);
    const Vector2 s = c.Size();
    // The colour is white throughout and only the alpha changes, from 0.85 in the middle to 1 at
    // half the width away. The radius follows the width, so on a tall canvas the full alpha is
    // reached well before the top and bottom.
    c.FillAll(Paint::Radial(s * 0.5f, s.x * 0.5f, Color{1, 1, 1, 0.85f}, Color{1, 1, 1, 1}));
    return c.ToImage();
}

}  // namespace art
