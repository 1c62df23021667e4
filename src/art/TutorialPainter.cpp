// The ring and the hand: flat storybook shapes with a dark outline.
#include "art/TutorialPainter.h"

#include <cmath>
#include <vector>

#include "art/Canvas.h"
#include "art/Paint.h"
#include "art/ThemePalette.h"

namespace art {

using engine::Color;
using engine::Vector2;

namespace {

Canvas MakeCanvas(Vector2 sizeWorld, float ppu) {
    return Canvas(static_cast<int>(std::lround(sizeWorld.x * ppu)), static_cast<int>(std::lround(sizeWorld.y * ppu)), ppu);
}

std::vector<Vector2> EllipsePoints(Vector2 centre, Vector2 radii, int steps = 64) {
    std::vector<Vector2> pts;
    for (int i = 0; i < steps; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
        pts.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
    }
    return pts;
}

}  // namespace

Image TutorialPainter::Focus(Vector2 sizeWorld, float ppu) {
    Canvas c = MakeCanvas(sizeWorld, ppu);
    const Vector2 s = c.Size();
    const Vector2 mid = c.Frac(0.5f, 0.5f);
    const float band = std::min(s.x, s.y) * 0.09f;
    const Vector2 radii{s.x * 0.5f - band * 1.6f, s.y * 0.5f - band * 1.6f};
    // A soft halo outside and inside the ring, then the dark rim, then the gold band.
    c.Stroke(EllipsePoints(mid, radii), band * 3.0f, Paint::Solid(Color{1, 0.93f, 0.55f, 0.28f}), true);
    c.Stroke(EllipsePoints(mid, radii), band * 1.5f, Paint::Solid(ThemePalette::Hex(0x1B2130)), true);
    c.Stroke(EllipsePoints(mid, radii), band * 0.9f, Paint::Solid(ThemePalette::Hex(0xFFD34D)), true);
    c.Stroke(EllipsePoints({mid.x, mid.y - band * 0.15f}, radii), band * 0.3f, Paint::Solid(ThemePalette::Hex(0xFFF4C2)), true);
    return c.ToImage();
}

Image TutorialPainter::Hand(Vector2 sizeWorld, float ppu) {
    Canvas c = MakeCanvas(sizeWorld, ppu);
    const Vector2 s = c.Size();
    const float o = std::min(s.x, s.y) * 0.05f;  // outline width and margin
    const Color skin = ThemePalette::Hex(0xFFD9B8);
    const Color shade = ThemePalette::Hex(0xF0B892);
    const Color cuff = ThemePalette::Hex(0x3A86F0);
    // The index finger points straight up; its tip touches the top edge at 30 % of the width.
    const float fingerHalf = s.x * 0.1f;
    const float tipX = s.x * 0.3f;
    c.FillRoundRect({tipX - fingerHalf, o}, {tipX + fingerHalf, s.y * 0.62f}, fingerHalf, Paint::Solid(skin));
    // The fist: the three folded fingers to the right of the index, the thumb across the front.
    const Vector2 fistMin{tipX - fingerHalf * 1.25f, s.y * 0.42f};
    const Vector2 fistMax{s.x - o, s.y * 0.84f};
    c.FillRoundRect(fistMin, fistMax, s.x * 0.16f, Paint::Linear(fistMin, skin, {fistMax.x, fistMin.y}, shade));
    for (int k = 0; k < 3; ++k) {
        const float x0 = tipX + fingerHalf * 1.1f + static_cast<float>(k) * (fistMax.x - tipX - fingerHalf * 1.1f) / 3.0f;
        const float x1 = x0 + (fistMax.x - tipX - fingerHalf * 1.1f) / 3.0f;
        c.FillRoundRect({x0, s.y * 0.44f}, {x1 - o * 0.3f, s.y * 0.56f}, s.x * 0.06f, Paint::Solid(shade));
    }
    c.FillEllipse({tipX + fingerHalf * 0.6f, s.y * 0.66f}, {s.x * 0.2f, s.y * 0.07f}, Paint::Solid(skin));
    // A sleeve cuff below the fist.
    c.FillRoundRect({fistMin.x + s.x * 0.05f, s.y * 0.8f}, {fistMax.x - s.x * 0.04f, s.y - o}, s.x * 0.06f,
                    Paint::Linear({0, s.y * 0.8f}, ThemePalette::Lighten(cuff, 0.15f), {0, s.y}, ThemePalette::Darken(cuff, 0.1f)));
    // The fingernail, so the finger reads as a finger even small.
    c.FillRoundRect({tipX - fingerHalf * 0.55f, o + fingerHalf * 0.35f}, {tipX + fingerHalf * 0.55f, o + fingerHalf * 1.5f},
                    fingerHalf * 0.5f, Paint::Solid(ThemePalette::Hex(0xFFEDE0)));
    c.Outline(o, ThemePalette::Hex(0x1B2130));
    return c.ToImage();
}

}  // namespace art
