// The items: chunky storybook props with two-tone shading and a dark outline.
#include "art/ItemPainter.h"

#include <cmath>

#include "art/BlockPainter.h"
#include "art/ThemePalette.h"

namespace art {

using engine::Color;
using engine::Vector2;

namespace {

// Draws one prop per call, chosen by its kind. Paint makes the canvas, lets one drawing method
// fill it with flat and shaded shapes, then outlines the finished prop in a single pass; the sword
// and key get their glints after that, on top of the outline. The drawing methods place points by
// fractions of the canvas and layer shapes from back to front, so the order of calls decides what
// hides what. An unknown kind gives an empty image.
constexpr Color Hex(unsigned rgb, float a = 1) { return ThemePalette::Hex(rgb, a); }

// Works on its own copy of the points. As canvas y grows downwards, positive degrees turn
// clockwise on screen: (1, 0) turned by 90 about the origin becomes (0, 1), which is below it.
std::vector<Vector2> Rotated(std::vector<Vector2> pts, Vector2 about, float degrees) {
    const float a = degrees * engine::Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
    for (Vector2& p : pts) {
        const Vector2 d = p - about;
        p = about + Vector2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    }
    return pts;
}

// Four tips at distance r alternate with four notches offset by k on both axes, so a smaller k
// makes thinner arms. Around the origin, r = 10 and k = 2 give a tip at (0, -10) and then a notch
// at (2, -2).
std::vector<Vector2> StarPoints(Vector2 p, float r, float k) {
    return {{p.x, p.y - r}, {p.x + k, p.y - k}, {p.x + r, p.y}, {p.x + k, p.y + k}, {p.x, p.y + r}, {p.x - k, p.y + k},
            {p.x - r, p.y}, {p.x - k, p.y - k}};
}

void Sparkle(Canvas& c, Vector2 p, float r, Color colour) { c.FillPolygon(StarPoints(p, r, r * 0.2f), Paint::Solid(colour)); }

// A sparkle that must read on pale steel and on a pale sky alike: a white star with a soft bright
// core, in a thin dark rim like the item's own outline.
void RimmedSparkle(Canvas& c, Vector2 p, float r, float rim) {
    // The dark star is the white one grown outwards, more at the tips than at the notches, so the
    // rim still shows round the narrow points. With r = 10 and rim = 1 it has r = 11.6 and k = 3
    // under a white star of 10 and 2.
    c.FillPolygon(StarPoints(p, r + rim * 1.6f, r * 0.2f + rim), Paint::Solid(Hex(0x231A17, 0.9f)));
    c.FillPolygon(StarPoints(p, r, r * 0.2f), Paint::Solid(Hex(0xFFFFFF)));
    c.FillEllipse(p, {r * 0.38f, r * 0.38f}, Paint::Radial(p, r * 0.38f, Hex(0xFFFFFF, 1), Hex(0xE4F1FF, 0)));
}

}  // namespace

Image ItemPainter::Paint(const std::string& kind, Vector2 sizeWorld, float ppu) {
    Canvas c(static_cast<int>(std::lround(sizeWorld.x * ppu)), static_cast<int>(std::lround(sizeWorld.y * ppu)), ppu);
    if (kind == "food") Food(c);
    else if (kind == "sword") Sword(c);
    else if (kind == "key") Key(c);
    else if (kind == "padlock") Padlock(c);
    else if (kind == "spikes") Spikes(c);
    else if (kind == "trap") Trap(c);
    else return {};
    // The outline thins in proportion on canvases narrower than 0.6, so it does not swamp a small
    // prop: a width of 0.3 gets half of kOutline. It has to follow the drawing above, since it
    // goes round what is already painted.
    c.Outline(BlockPainter::kOutline * std::min(1.0f, c.Size().x / 0.6f), Hex(0x231A17));
    if (kind == "sword") {
        // The blade's shine, on top of the outline so it reads as light: one bold glint near the tip.
        const float rim = BlockPainter::kOutline * 0.45f * std::min(1.0f, c.Size().x / 0.6f);
        RimmedSparkle(c, c.Frac(0.72f, 0.27f), c.Size().x * 0.16f, rim);
    }
    if (kind == "key") {
        // The key's glints sit on top of its outline so they read as light, not as part of it.
        Sparkle(c, c.Frac(0.2f, 0.17f), c.Size().x * 0.09f, Hex(0xFFFFFF, 0.95f));
        Sparkle(c, c.Frac(0.84f, 0.5f), c.Size().x * 0.06f, Hex(0xFFFBE0, 0.9f));
    }
    return c.ToImage();
}

void ItemPainter::Food(Canvas& c) {
    // Lengths and radii are taken from the width alone, here and in the other props, so circles
    // stay round when the canvas is not square.
    const float s = c.Size().x;
    // A roast leg: the bone first, the meat over its end.
    c.Stroke({c.Frac(0.55f, 0.58f), c.Frac(0.78f, 0.8f)}, s * 0.12f, Paint::Solid(Hex(0xF6EEDD)));
    c.FillEllipse(c.Frac(0.84f, 0.76f), {s * 0.075f, s * 0.075f}, Paint::Solid(Hex(0xF6EEDD)));
    c.FillEllipse(c.Frac(0.76f, 0.87f), {s * 0.075f, s * 0.075f}, Paint::Solid(Hex(0xF6EEDD)));
    c.Stroke({c.Frac(0.6f, 0.66f), c.Frac(0.78f, 0.84f)}, s * 0.03f, Paint::Solid(Hex(0xD9CBB2)));
    const Vector2 centre = c.Frac(0.42f, 0.42f);
    // Turning the ellipse by 40 degrees slopes its long axis down to the right, towards the bone.
    // The shine below uses the same angle and so lies along the meat.
    const auto meat = Rotated(Canvas::EllipsePoints(centre, {s * 0.33f, s * 0.25f}), centre, 40);
    c.FillPolygon(meat, Paint::Radial(c.Frac(0.34f, 0.32f), s * 0.42f, Hex(0xD9773A), Hex(0x9A4320)));
    const auto shine = Rotated(Canvas::EllipsePoints(c.Frac(0.33f, 0.3f), {s * 0.12f, s * 0.06f}), c.Frac(0.33f, 0.3f), 40);
    c.FillPolygon(shine, Paint::Solid(Hex(0xF7B27A, 0.8f)));
    // Crisp char marks.
    c.Stroke({c.Frac(0.44f, 0.5f), c.Frac(0.54f, 0.42f)}, s * 0.035f, Paint::Solid(Hex(0x7A3216, 0.7f)));
    c.Stroke({c.Frac(0.32f, 0.56f), c.Frac(0.42f, 0.5f)}, s * 0.035f, Paint::Solid(Hex(0x7A3216, 0.7f)));
}

void ItemPainter::Sword(Canvas& c) {
    const float s = c.Size().x;
    const Vector2 hilt = c.Frac(0.33f, 0.67f), tip = c.Frac(0.86f, 0.14f);
    // Unit vector from hilt to tip. With side at right angles to it, the rest of the sword is laid
    // out along and across the blade, so moving either end point turns the whole prop.
    const Vector2 axis = (tip - hilt) * (1 / (tip - hilt).Length());
    const Vector2 side{-axis.y, axis.x};
    const float hw = s * 0.075f;
    // Blade in two tones along its ridge.
    c.FillPolygon({hilt + side * hw, tip - axis * (s * 0.12f) + side * hw, tip, hilt}, Paint::Solid(Hex(0xEEF4FA)));
    // Both halves share the edge from hilt to tip, which forms the ridge. The shoulders sit 0.12
    // of the width short of the tip, where the blade starts to taper.
    c.FillPolygon({hilt, tip, tip - axis * (s * 0.12f) - side * hw, hilt - side * hw}, Paint::Solid(Hex(0xA9B8C9)));
    // Crossguard, grip, pommel.
    c.Stroke({hilt + side * (s * 0.2f), hilt - side * (s * 0.2f)}, s * 0.09f, Paint::Solid(Hex(0xF2B632)));
    c.Stroke({hilt + side * (s * 0.18f), hilt - side * (s * 0.18f)}, s * 0.03f, Paint::Solid(Hex(0xFFE08A)));
    const Vector2 gripEnd = hilt - axis * (s * 0.2f);
    c.Stroke({hilt - axis * (s * 0.04f), gripEnd}, s * 0.075f, Paint::Solid(Hex(0x7A4A2A)));
    // The pommel's centre lies 0.24 of the width behind the hilt, just past the grip's end, so it
    // covers that end.
    c.FillEllipse(gripEnd - axis * (s * 0.04f), {s * 0.065f, s * 0.065f}, Paint::Solid(Hex(0xF2B632)));
}

void ItemPainter::Key(Canvas& c) {
    const float s = c.Size().x;
    const Color gold = Hex(0xF7C531), deep = Hex(0xC98A12);
    const Vector2 ring = c.Frac(0.32f, 0.34f);
    const Vector2 end = c.Frac(0.8f, 0.8f);
    c.Stroke({ring, end}, s * 0.1f, Paint::Linear(ring, gold, end, deep));
    // Teeth hang off the shaft's far end.
    const Vector2 axis = (end - ring) * (1 / (end - ring).Length());
    // Points to the upper right of the shaft, which is the side the teeth stand on. The sword's
    // side vector has the opposite sign.
    const Vector2 side{axis.y, -axis.x};
    // The tooth nearer the end, t1, is the longer one: 0.15 of the width against 0.11 for t2.
    const Vector2 t1 = end - axis * (s * 0.06f), t2 = end - axis * (s * 0.2f);
    c.Stroke({t1, t1 + side * (s * 0.15f)}, s * 0.08f, Paint::Solid(deep));
    c.Stroke({t2, t2 + side * (s * 0.11f)}, s * 0.08f, Paint::Solid(deep));
    c.Stroke(Canvas::EllipsePoints(ring, {s * 0.17f, s * 0.17f}, 40), s * 0.1f, Paint::Radial(ring - Vector2{s * 0.08f, s * 0.08f}, s * 0.3f, Hex(0xFFE58A), gold), true);
    c.Stroke(Canvas::EllipsePoints(ring, {s * 0.17f, s * 0.17f}, 40), s * 0.025f, Paint::Solid(Hex(0xFFF2B8, 0.8f)), true);
}

void ItemPainter::Padlock(Canvas& c) {
    const float s = c.Size().x;
    // The chain crossing behind the lock.
    for (int i = 0; i < 5; ++i) {
        const float x = 0.1f + static_cast<float>(i) * 0.2f;
        const Vector2 p = c.Frac(x, 0.66f + (i % 2 ? 0.02f : -0.02f));
        // Odd links are tall and narrow, even ones wide and flat, and the rows differ by 0.04 in
        // height, so the five read as links seen in turn from the side and the front.
        const Vector2 r = (i % 2) ? Vector2{s * 0.05f, s * 0.085f} : Vector2{s * 0.09f, s * 0.055f};
        c.Stroke(Canvas::EllipsePoints(p, r, 24), s * 0.035f, Paint::Solid(Hex(0x8E97A4)), true);
    }
    // Shackle: an arch over the body.
    std::vector<Vector2> arch;
    for (int i = 0; i <= 20; ++i) {
        const float t = 3.14159265f * static_cast<float>(i) / 20;
        // t runs from 0 to pi, taking x from 0.3 to 0.7 while y rises from 0.42 to its top at 0.42
        // - 0.25 = 0.17 halfway.
        arch.push_back(c.Frac(0.5f - 0.2f * std::cos(t), 0.42f - 0.25f * std::sin(t)));
    }
    // Straight legs are added at both ends down to 0.5. The body starts at 0.43 and is painted
    // afterwards, so it hides the feet of the shackle.
    arch.insert(arch.begin(), c.Frac(0.3f, 0.5f));
    arch.push_back(c.Frac(0.7f, 0.5f));
    c.Stroke(arch, s * 0.09f, Paint::Linear(c.Frac(0.3f, 0), Hex(0xC3CCD6), c.Frac(0.7f, 0), Hex(0x7E8896)));
    c.FillRoundRect(c.Frac(0.2f, 0.43f), c.Frac(0.8f, 0.88f), s * 0.09f,
                    Paint::Linear(c.Frac(0, 0.43f), Hex(0x8893A1), c.Frac(0, 0.88f), Hex(0x56606E)));
    c.FillRoundRect(c.Frac(0.24f, 0.47f), c.Frac(0.76f, 0.56f), s * 0.04f, Paint::Solid(Hex(0xB5BFCB, 0.7f)));
    // Keyhole.
    c.FillEllipse(c.Frac(0.5f, 0.64f), {s * 0.055f, s * 0.055f}, Paint::Solid(Hex(0x22262C)));
    // The slot starts at 0.65, inside the round hole centred on 0.64, so the two merge into one
    // keyhole.
    c.FillPolygon({c.Frac(0.47f, 0.65f), c.Frac(0.53f, 0.65f), c.Frac(0.56f, 0.78f), c.Frac(0.44f, 0.78f)}, Paint::Solid(Hex(0x22262C)));
    for (float x : {0.27f, 0.73f}) c.FillEllipse(c.Frac(x, 0.82f), {s * 0.025f, s * 0.025f}, Paint::Solid(Hex(0x434B57)));
}

void ItemPainter::Spikes(Canvas& c) {
    const float s = c.Size().x;
    c.FillRoundRect(c.Frac(0.08f, 0.72f), c.Frac(0.92f, 0.88f), s * 0.05f,
                    Paint::Linear(c.Frac(0, 0.72f), Hex(0x6C7480), c.Frac(0, 0.88f), Hex(0x434A54)));
    // Centres are 0.2 apart and each spike reaches 0.1 to either side, so neighbouring feet meet:
    // the first covers 0.1 to 0.3, the second 0.3 to 0.5. Their feet at 0.74 overlap the base
    // plate, which starts at 0.72.
    const float xs[] = {0.2f, 0.4f, 0.6f, 0.8f};
    // Heights of the tips as canvas fractions, so a smaller value is a taller spike.
    const float tops[] = {0.22f, 0.12f, 0.18f, 0.26f};
    for (int i = 0; i < 4; ++i) {
        const float x = xs[i], top = tops[i];
        // Iron below, poison green towards the tip; lit left flank, shaded right.
        c.FillPolygon({c.Frac(x - 0.1f, 0.74f), c.Frac(x, top), c.Frac(x, 0.74f)},
                      Paint::Linear(c.Frac(0, top), Hex(0x9EE06E), c.Frac(0, 0.74f), Hex(0xB7C0CB)));
        c.FillPolygon({c.Frac(x, top), c.Frac(x + 0.1f, 0.74f), c.Frac(x, 0.74f)},
                      Paint::Linear(c.Frac(0, top), Hex(0x5DAF3E), c.Frac(0, 0.74f), Hex(0x7C8694)));
    }
    // Poison drips.
    for (const auto& p : {std::pair<float, float>{0.43f, 0.36f}, {0.78f, 0.45f}}) {
        const Vector2 d = c.Frac(p.first, p.second);
        c.FillPolygon({d + Vector2{0, -s * 0.06f}, d + Vector2{s * 0.03f, 0}, d + Vector2{0, s * 0.035f}, d + Vector2{-s * 0.03f, 0}},
                      Paint::Solid(Hex(0x7CF05A)));
    }
}

void ItemPainter::Trap(Canvas& c) {
    const float s = c.Size().x;
    const Vector2 centre = c.Frac(0.5f, 0.6f);
    const Color steel = Hex(0xC9D2DC), steelDark = Hex(0x7D8794), tooth = Hex(0xEEF2F6);
    // The spring levers across the middle, with their eyes.
    c.Stroke({c.Frac(0.04f, 0.62f), c.Frac(0.96f, 0.62f)}, s * 0.07f, Paint::Solid(steelDark));
    for (float x : {0.06f, 0.94f}) c.Stroke(Canvas::EllipsePoints(c.Frac(x, 0.62f), {s * 0.05f, s * 0.05f}, 20), s * 0.035f, Paint::Solid(steelDark), true);
    // Two open jaws: the back one arching up, the front one lying low; teeth point inwards.
    const auto jaw = [&](float ry, float from, float to) {
        std::vector<Vector2> arc;
        constexpr int kSteps = 18;
        for (int i = 0; i <= kSteps; ++i) {
            // With y growing downwards, angles from pi to 2 pi bend the jaw upwards and 0 to pi
            // bend it downwards.
            const float t = from + (to - from) * static_cast<float>(i) / kSteps;
            arc.push_back(centre + Vector2{std::cos(t) * s * 0.36f, std::sin(t) * ry});
        }
        // Leaves out both ends of the arc, where the jaws meet the levers: i = 2, 4, up to 16
        // gives 8 teeth.
        for (int i = 2; i < kSteps; i += 2) {
            const Vector2 base = arc[static_cast<size_t>(i)];
            // The floor keeps the division finite if an arc point falls on the centre.
            const Vector2 inward = (centre - base) * (1 / std::max(1e-4f, (centre - base).Length()));
            const Vector2 across{-inward.y, inward.x};
            c.FillPolygon({base + across * (s * 0.04f), base + inward * (s * 0.11f), base - across * (s * 0.04f)}, Paint::Solid(tooth));
        }
        // The bar is stroked after the teeth so that it covers their roots. Its gradient spans the
        // full ellipse, so the upper jaw takes the lighter half and the lower jaw the darker.
        c.Stroke(arc, s * 0.075f, Paint::Linear(centre - Vector2{0, ry}, steel, centre + Vector2{0, ry}, steelDark));
    };
    // The back jaw, the plate and then the front jaw are painted in that order, which sets the
    // plate between the two.
    jaw(s * 0.34f, 3.14159265f, 2 * 3.14159265f);
    c.FillEllipse(centre + Vector2{0, s * 0.02f}, {s * 0.11f, s * 0.06f}, Paint::Solid(Hex(0xC9A34A)));  // the trigger plate
    jaw(s * 0.15f, 0, 3.14159265f);
}

}  // namespace art
