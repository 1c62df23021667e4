// The tutorial's ring: flat storybook shapes with a dark outline.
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

// World size times pixels per unit, rounded to whole pixels: 1.5 x 1 at 100 gives 150 x 100.
Canvas MakeCanvas(Vector2 sizeWorld, float ppu) {
    return Canvas(static_cast<int>(std::lround(sizeWorld.x * ppu)), static_cast<int>(std::lround(sizeWorld.y * ppu)), ppu);
}

// The last point stops one step short of the first, so the stroke must be drawn closed to join
// them.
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
    // The inset makes room for the halo, whose half width is 1.5 bands. On a 100 x 100 canvas the
    // band is 9 and both radii are 35.6.
    const Vector2 radii{s.x * 0.5f - band * 1.6f, s.y * 0.5f - band * 1.6f};
    // A soft halo outside and inside the ring, then the dark rim, then the gold band.
    c.Stroke(EllipsePoints(mid, radii), band * 3.0f, Paint::Solid(Color{1, 0.93f, 0.55f, 0.28f}), true);
    // Wide strokes come first: each narrower one covers the middle of the last and leaves its
    // edges showing.
    c.Stroke(EllipsePoints(mid, radii), band * 1.5f, Paint::Solid(ThemePalette::Hex(0x1B2130)), true);
    c.Stroke(EllipsePoints(mid, radii), band * 0.9f, Paint::Solid(ThemePalette::Hex(0xFFD34D)), true);
    // Moved up by 0.15 band, the highlight still lies within the gold, which reaches 0.45 band
    // either side.
    c.Stroke(EllipsePoints({mid.x, mid.y - band * 0.15f}, radii), band * 0.3f, Paint::Solid(ThemePalette::Hex(0xFFF4C2)), true);
    return c.ToImage();
}

}  // namespace art
