// The shop's icons: gold that grows with the pack, and a crossed-out advert.
#include "art/ShopIconPainter.h"

#include <cmath>

#include "art/ThemePalette.h"

namespace art {

using engine::Color;
using engine::Vector2;

namespace {

// Paints each icon in layers, with sizes taken as fractions of the canvas width so that it looks
// the same at any resolution. Paint picks the drawing by kind, outlines it, adds sparkles to the
// gold and returns the image. Hoard arranges Stacks and single Coins, and Stack is itself a column
// of Coins. Later shapes cover earlier ones, so the order of calls decides what stands in front.
constexpr Color Hex(unsigned rgb, float a = 1) { return ThemePalette::Hex(rgb, a); }

void Sparkle(Canvas& c, Vector2 p, float r) {
    // The four inner corners sit at 0.22 of the radius on the diagonals, between tips at the full
    // radius, which pinches the shape into a four-pointed star.
    const float k = r * 0.22f;
    c.FillPolygon({{p.x, p.y - r}, {p.x + k, p.y - k}, {p.x + r, p.y}, {p.x + k, p.y + k}, {p.x, p.y + r},
                   {p.x - k, p.y + k}, {p.x - r, p.y}, {p.x - k, p.y - k}},
                  Paint::Solid(Hex(0xFFFFFF, 0.95f)));
}

}  // namespace

Image ShopIconPainter::Paint(const std::string& kind, Vector2 sizeWorld, float ppu) {
    Canvas c(static_cast<int>(std::lround(sizeWorld.x * ppu)), static_cast<int>(std::lround(sizeWorld.y * ppu)), ppu);
    const float s = c.Size().x;
    if (kind == "coins_1") Hoard(c, 1);
    else if (kind == "coins_2") Hoard(c, 2);
    else if (kind == "coins_3") Hoard(c, 3);
    else if (kind == "remove_ad") RemoveAd(c);
    else return {};
    // The outline is drawn before the sparkles, so they lie on top of it and get no dark edge of
    // their own.
    c.Outline(s * 0.045f, Hex(0x231A17));
    if (kind != "remove_ad") {
        Sparkle(c, c.Frac(0.3f, 0.3f), s * 0.07f);
        Sparkle(c, c.Frac(0.78f, 0.42f), s * 0.045f);
    }
    return c.ToImage();
}

void ShopIconPainter::Coin(Canvas& c, Vector2 centre, float r) {
    // The face is a circle flattened to 0.42 of its width, as seen from above at a slant. The
    // inner ellipses below are flattened by similar amounts.
    const Vector2 face{r, r * 0.42f};
    const float edge = r * 0.22f;
    // The coin's milled edge below its face, darker gold.
    c.FillRoundRect({centre.x - r, centre.y}, {centre.x + r, centre.y + edge}, 0,
                    Paint::Linear({centre.x - r, 0}, Hex(0xC98A1E), {centre.x + r, 0}, Hex(0x9A6412)));
    // A second ellipse, lowered by the edge's height, rounds off the bottom of the straight-sided
    // band above. The face then covers the band's upper part.
    c.FillEllipse({centre.x, centre.y + edge}, face, Paint::Solid(Hex(0xA86C14)));
    c.FillEllipse(centre, face,
                  Paint::Radial({centre.x - r * 0.3f, centre.y - r * 0.15f}, r * 1.2f, Hex(0xFFE27A), Hex(0xE8A92A), 2.2f));
    c.FillEllipse(centre, {r * 0.68f, r * 0.27f}, Paint::Solid(Hex(0xF5C443)));
    c.FillEllipse({centre.x - r * 0.1f, centre.y - r * 0.03f}, {r * 0.42f, r * 0.14f}, Paint::Solid(Hex(0xFFEFA8, 0.8f)));
}

void ShopIconPainter::Stack(Canvas& c, Vector2 base, float r, int coins) {
    const float step = r * 0.3f;
    // Coins go from the bottom up, each 0.3 r higher (y points down), so an upper coin hides most
    // of the face below and leaves its front rim showing.
    for (int i = 0; i < coins; ++i) {
        // a slightly uneven stack, as piled by hand
        const float wobble = (i % 2 ? 0.06f : -0.04f) * r;
        Coin(c, {base.x + wobble, base.y - step * static_cast<float>(i)}, r);
    }
}

void ShopIconPainter::Hoard(Canvas& c, int size) {
    const float s = c.Size().x;
    if (size == 1) {
        Stack(c, c.Frac(0.5f, 0.72f), s * 0.26f, 4);
        return;
    }
    if (size == 2) {
        Stack(c, c.Frac(0.34f, 0.74f), s * 0.2f, 5);
        Stack(c, c.Frac(0.66f, 0.78f), s * 0.2f, 3);
        // A loose coin painted last lies in front of both stacks.
        Coin(c, c.Frac(0.5f, 0.84f), s * 0.16f);
        return;
    }
    // The biggest pack: a heaped pile with stacks behind it.
    Stack(c, c.Frac(0.26f, 0.66f), s * 0.17f, 5);
    // Any size other than 1 or 2 ends up here.
    Stack(c, c.Frac(0.74f, 0.64f), s * 0.17f, 6);
    std::vector<Vector2> heap;
    // Traces the upper half of an ellipse in 25 points: from x 0.1 at y 0.88, over the top at x
    // 0.5, y 0.54 (i = 12), to x 0.9. The polygon's closing side is the flat base.
    for (int i = 0; i <= 24; ++i) {
        const float t = 3.14159265f * static_cast<float>(i) / 24;
        heap.push_back(c.Frac(0.5f - 0.4f * std::cos(t), 0.88f - 0.34f * std::sin(t)));
    }
    c.FillPolygon(heap, Paint::Radial(c.Frac(0.42f, 0.6f), s * 0.45f, Hex(0xFFD85A), Hex(0xC98A1E)));
    // Each row is x, y and radius as fractions. They run from the top of the heap downwards, so
    // nearer coins overlap those behind.
    const float coinsOnHeap[][3] = {{0.5f, 0.58f, 0.13f}, {0.34f, 0.7f, 0.12f}, {0.66f, 0.7f, 0.12f},
                                    {0.5f, 0.8f, 0.12f},  {0.22f, 0.84f, 0.1f}, {0.78f, 0.84f, 0.1f}};
    for (const auto& p : coinsOnHeap) Coin(c, c.Frac(p[0], p[1]), s * p[2]);
}

void ShopIconPainter::RemoveAd(Canvas& c) {
    const float s = c.Size().x;
    // A little advert board with "AD" on it ...
    c.FillRoundRect(c.Frac(0.16f, 0.26f), c.Frac(0.84f, 0.74f), s * 0.08f,
                    Paint::Linear(c.Frac(0, 0.26f), Hex(0xF4F1E8), c.Frac(0, 0.74f), Hex(0xCFC8B4)));
    c.FillRoundRect(c.Frac(0.22f, 0.32f), c.Frac(0.78f, 0.68f), s * 0.05f, Paint::Solid(Hex(0x3F7FD0)));
    // The `art::` is needed because plain `Paint` here names this class's own Paint method.
    const art::Paint white = art::Paint::Solid(Hex(0xFFFFFF));
    const float w = s * 0.065f;
    // "A"
    c.Stroke({c.Frac(0.28f, 0.62f), c.Frac(0.375f, 0.38f), c.Frac(0.47f, 0.62f)}, w, white);
    c.Stroke({c.Frac(0.315f, 0.54f), c.Frac(0.435f, 0.54f)}, w * 0.8f, white);
    // "D"
    std::vector<Vector2> d{c.Frac(0.55f, 0.38f)};
    // Curves the D's bowl from the top (0.62, 0.38) through its rightmost point (0.72, 0.5) at i =
    // 6 to the bottom (0.62, 0.62). The points added before and after lie on the upright.
    for (int i = 0; i <= 12; ++i) {
        const float t = -1.5707963f + 3.14159265f * static_cast<float>(i) / 12;
        d.push_back(c.Frac(0.62f + 0.1f * std::cos(t), 0.5f + 0.12f * std::sin(t)));
    }
    d.push_back(c.Frac(0.55f, 0.62f));
    c.Stroke(d, w, white, true);
    // ... under the red ring and bar of "no".
    const art::Paint red = art::Paint::Solid(Hex(0xE0403A));
    c.Stroke(Canvas::EllipsePoints(c.Frac(0.5f, 0.5f), {s * 0.4f, s * 0.4f}, 64), s * 0.09f, red, true);
    // The ring and bar come last so that they cross over the board and its letters.
    c.Stroke({c.Frac(0.22f, 0.22f), c.Frac(0.78f, 0.78f)}, s * 0.09f, red);
}

}  // namespace art
