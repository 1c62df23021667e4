// The screens' controls, painted in their native layout (canvas units) and scaled to the picture.
#include "art/UiPainter.h"

#include <cmath>

#include "art/ShopIconPainter.h"
#include "art/ThemePalette.h"
#include "art/UiPictures.h"

namespace art {

using engine::Color;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;
constexpr Color Hex(unsigned rgb, float a = 1) { return ThemePalette::Hex(rgb, a); }
constexpr Color kInk = Hex(0x231A17);  // the outline every figure, block and control wears

Color Darker(Color c, float t) { return ThemePalette::Darken(c, t); }

// Painting in the sprite's native layout: every length below is in canvas units of the native
// size, turned into the picture's units here.
class Layout {
public:
    // The scale comes from the width alone, so the picture should keep the native proportions. A
    // native width of 120 on a canvas 1.2 units wide gives 0.01, and L(12) is then 0.12.
    Layout(Canvas& c, Vector2 native) : c_(c), k_(c.Size().x / native.x) {}
    Vector2 P(float x, float y) const { return {x * k_, y * k_}; }
    float L(float v) const { return v * k_; }
    Canvas& C() { return c_; }

    // The four numbers are two opposite corners, not a corner and a size. y grows downwards, so y0
    // is the top edge.
    void RoundRect(float x0, float y0, float x1, float y1, float r, const Paint& p) { c_.FillRoundRect(P(x0, y0), P(x1, y1), L(r), p); }
    void Circle(float x, float y, float r, const Paint& p) { c_.FillEllipse(P(x, y), {L(r), L(r)}, p); }
    // Both gradient points have x = 0, so the colour changes with height only.
    Paint Vertical(float y0, Color top, float y1, Color bottom) const { return Paint::Linear(P(0, y0), top, P(0, y1), bottom); }

private:
    // Borrowed, not owned: the canvas must outlive the Layout.
    Canvas& c_;
    // Picture units for one native unit.
    float k_;
};

// The accent colours: the face's top and bottom and the lip below it.
struct Accent {
    Color top, bottom, lip;
};

// An unknown name returns false and leaves `out` as it was, so the caller must check the result
// unless the name is one of those listed here.
bool AccentNamed(const std::string& name, Accent& out) {
    if (name == "green") out = {Hex(0x8BE86F), Hex(0x3DAF3C), Hex(0x25772A)};
    else if (name == "blue") out = {Hex(0x7FD0FF), Hex(0x2F86E0), Hex(0x1C539E)};
    else if (name == "gold") out = {Hex(0xFFE680), Hex(0xF2A92B), Hex(0xA8661A)};
    else if (name == "red") out = {Hex(0xFF8A78), Hex(0xE0403A), Hex(0x98231F)};
    else if (name == "grey") out = {Hex(0xD5D9E0), Hex(0x9097A3), Hex(0x5E6470)};
    else return false;
    return true;
}

// A raised control: a soft shadow, the ink rim, a darker lip the face stands on, and the face
// with a gloss. Pressed lowers the face onto the lip and dims it a little. In canvas units of a
// w x h picture; `radius` of the face's corners.
void Raised(Layout& l, float w, float h, float radius, const Accent& a, bool pressed) {
    // Rim width, shadow room and lip depth all follow the height, so wide and narrow controls of
    // one height match. For h = 100 they are 4.5, 5 and 12, the lip ends at 90.5, and pressing
    // lowers the face by 8.4.
    const float o = 0.045f * h, s = 0.05f * h, d = 0.12f * h;
    const float bottom = h - s - o;  // the lip's lower edge
    const float drop = pressed ? 0.7f * d : 0;
    // Everything below is painted back to front, and the two shadows overlap to soften the edge.
    // Neither uses `drop`, so the shadow stays put when the control is pressed.
    l.RoundRect(o * 0.5f, o + d + s * 0.6f, w - o * 0.5f, h, radius + o, Paint::Solid(Hex(0x000000, 0.16f)));
    l.RoundRect(o * 0.2f, o + d + s * 0.3f, w - o * 0.2f, h - s * 0.3f, radius + o, Paint::Solid(Hex(0x000000, 0.14f)));
    // Only the top edge moves with `drop`. The bottom stays at h - s, so a pressed control gets
    // shorter instead of sliding down.
    l.RoundRect(0, drop, w, h - s, radius + o, Paint::Solid(kInk));
    l.RoundRect(o, o + drop, w - o, bottom, radius, Paint::Solid(a.lip));
    // With h = 100 the face spans 4.5 to 78.5 and shows 12 units of lip; pressed, it spans 12.9 to
    // 86.9 and shows 3.6.
    const float faceTop = o + drop, faceBottom = bottom - d + drop;
    const float dim = pressed ? 0.1f : 0;
    // The gradient is tied to the face's own edges, so its shading travels with the face when
    // pressed.
    l.RoundRect(o, faceTop, w - o, faceBottom, radius, l.Vertical(faceTop, Darker(a.top, dim), faceBottom, Darker(a.bottom, dim)));
    // The face's lower edge catches a little light from the lip side.
    l.RoundRect(o + radius * 0.5f, faceBottom - 0.07f * h, w - o - radius * 0.5f, faceBottom - 0.02f * h, 0.025f * h,
                Paint::Solid(Hex(0x000000, 0.08f)));
    // A pressed face also shines less, here and in the small glint below.
    const float gloss = pressed ? 0.16f : 0.3f;
    const float faceH = faceBottom - faceTop;
    l.RoundRect(o + 0.1f * h, faceTop + 0.06f * h, w - o - 0.1f * h, faceTop + 0.4f * faceH, 0.2f * faceH,
                Paint::Solid(Hex(0xFFFFFF, gloss)));
    l.Circle(o + 0.2f * h, faceTop + 0.14f * h, 0.035f * h, Paint::Solid(Hex(0xFFFFFF, pressed ? 0.45f : 0.8f)));
}

void Button(Layout& l, Vector2 native, const Accent& a, bool pressed) {
    // The corner radius follows the height, so a wider button keeps the same corners.
    Raised(l, native.x, native.y, 0.32f * native.y, a, pressed);
}

// `slot` is the lighter card a panel holds (a skin slot, a setting's row, a shop offer).
void Panel(Layout& l, bool slot) {
    // A soft shadow below, the ink edge, the brown rim and the cream face with a gloss strip.
    for (int i = 0; i < 3; ++i) {
        // Three faint layers widen by 3 units a side, with left edges at 8, 5 and 2. They pile up
        // in the middle and thin out at the sides, which reads as a blur.
        const float grow = 3.0f * static_cast<float>(i);
        l.RoundRect(8 - grow, 22 - grow * 0.3f, 232 + grow, 238, 60 + grow, Paint::Solid(Hex(0x000000, 0.09f)));
    }
    // Each inset takes the same amount off the radius: 4 + 58 and 9 + 53 both make 62. The corners
    // therefore share a centre and the rim keeps an even width round the bend. Change the two
    // numbers together.
    l.RoundRect(4, 4, 236, 228, 58, Paint::Solid(kInk));
    if (slot) l.RoundRect(9, 9, 231, 223, 53, l.Vertical(9, Hex(0xE2C497), 223, Hex(0xB08552)));
    else l.RoundRect(9, 9, 231, 223, 53, l.Vertical(9, Hex(0xC48A52), 223, Hex(0x7E4D2A)));
    // A dark line round the cream face: the next rectangle covers all but 2 units at the top and
    // sides and 3 at the bottom.
    l.RoundRect(18, 16, 222, 210, 45, Paint::Solid(Hex(0x5E3A20, slot ? 0.35f : 0.55f)));
    if (slot) l.RoundRect(20, 18, 220, 207, 43, l.Vertical(18, Hex(0xFFFDF6), 207, Hex(0xF6EBD7)));
    else l.RoundRect(20, 18, 220, 207, 43, l.Vertical(18, Hex(0xFFF8E8), 207, Hex(0xF1DFBE)));
    l.RoundRect(30, 24, 210, 40, 8, Paint::Solid(Hex(0xFFFFFF, 0.55f)));
}

void PanelInset(Layout& l) {
    l.RoundRect(0, 0, 160, 160, 36, Paint::Solid(Hex(0xA4835A)));
    // The gradient's end points are 3 and 44, although the fill goes on to 157. The change from
    // dark to light is gathered near the top, like a shadow falling into a hollow.
    l.RoundRect(3, 3, 157, 157, 33, l.Vertical(3, Hex(0xC9AC80), 44, Hex(0xE4D2B0)));
    // A pale strip low down, where a sunken surface would catch the light.
    l.RoundRect(10, 140, 150, 154, 7, Paint::Solid(Hex(0xFFFFFF, 0.22f)));
}

void Close(Layout& l, bool pressed) {
    // Fixed to a height of 120, which gives a rim of 5.4, shadow room of 6 and a lip depth of 12.
    const float h = 120, o = 0.045f * h, s = 0.05f * h, d = 0.1f * h;
    const float drop = pressed ? 0.7f * d : 0;
    // With these numbers r is 45.6, and the face's centre is at 51, or 59.4 when pressed.
    const float cx = 60, r = (h - s - d) * 0.5f - o;  // the face's radius
    const float faceY = o + r + drop;
    Accent a;
    // The result can be ignored because "red" is one of the names AccentNamed knows.
    AccentNamed("red", a);
    // faceY already contains `drop`, so subtracting it here cancels the press: the lip's centre
    // stays at 63 and the shadow's at 69. The shadow then ends at 69 + 51 = 120, the full height.
    l.Circle(cx, faceY + d - drop + s, r + o, Paint::Solid(Hex(0x000000, 0.2f)));
    l.Circle(cx, faceY + d - drop, r + o, Paint::Solid(kInk));
    // A second ink disc follows the face. Together with the fixed one behind the lip it forms a
    // single outline for both positions.
    l.Circle(cx, faceY, r + o, Paint::Solid(kInk));
    l.Circle(cx, faceY + d - drop, r, Paint::Solid(a.lip));
    const float dim = pressed ? 0.1f : 0;
    // The light centre sits up and to the left of the face's own centre, which makes the flat disc
    // look domed.
    l.Circle(cx, faceY, r, Paint::Radial(l.P(cx - r * 0.3f, faceY - r * 0.4f), l.L(r * 1.5f), Darker(a.top, dim), Darker(a.bottom, dim)));
    l.C().FillEllipse(l.P(cx, faceY - r * 0.5f), {l.L(r * 0.6f), l.L(r * 0.32f)}, Paint::Solid(Hex(0xFFFFFF, pressed ? 0.16f : 0.3f)));
    // The white cross, on an ink band so it reads on any background.
    const float arm = r * 0.42f;
    const Vector2 p0 = l.P(cx - arm, faceY - arm), p1 = l.P(cx + arm, faceY + arm);
    const Vector2 q0 = l.P(cx + arm, faceY - arm), q1 = l.P(cx - arm, faceY + arm);
    // Both ink bars go down before either white one. Painting one whole bar after the other would
    // let the second bar's ink cut across the first bar's white.
    l.C().Stroke({p0, p1}, l.L(r * 0.36f), Paint::Solid(kInk));
    l.C().Stroke({q0, q1}, l.L(r * 0.36f), Paint::Solid(kInk));
    l.C().Stroke({p0, p1}, l.L(r * 0.22f), Paint::Solid(Hex(0xFFFFFF)));
    l.C().Stroke({q0, q1}, l.L(r * 0.22f), Paint::Solid(Hex(0xFFFFFF)));
}

// Tips and notches alternate, so the result has twice as many points as tips. Index 0 is the tip
// pointing straight up, and the points then go clockwise on screen, 36 degrees apart for five
// tips. Star relies on this numbering to pick out its lit side.
std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner, int tips = 5) {
    std::vector<Vector2> points;
    for (int i = 0; i < tips * 2; ++i) {
        const float angle = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(tips);
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return points;
}

void Star(Layout& l, bool full) {
    const Vector2 centre = l.P(64, 68);
    const float outer = l.L(52), inner = l.L(27);
    const std::vector<Vector2> edge = StarPoints(centre, outer, inner);
    // Rounded points: each star is filled and stroked with round joins in the same paint.
    l.C().FillPolygon(edge, Paint::Solid(kInk));
    // The stroke runs along the star's edge, so it both rounds the points and pushes the ink
    // outwards by half its width.
    l.C().Stroke(edge, l.L(16), Paint::Solid(kInk), true);
    const std::vector<Vector2> face = StarPoints(centre, outer * 0.93f, inner * 0.93f);
    if (full) {
        // The gradient is placed on the picture, not on a shape, so the fill and the stroke over
        // it have the same colour at each point and no seam shows.
        const Paint gold = Paint::Linear(l.P(0, 14), Hex(0xFFEB85), l.P(0, 118), Hex(0xF0A020));
        l.C().FillPolygon(face, gold);
        l.C().Stroke(face, l.L(6), gold, true);
        // The lit left half of every arm, and a shine.
        std::vector<Vector2> lit{centre};
        // Points 6 to 9 and then 0 run from the lower left tip, past the left tip, up to the top
        // one. With the centre as first point they enclose the left side of the star; the
        // remainder turns index 10 back into 0.
        for (int i = 6; i <= 10; ++i) lit.push_back(face[static_cast<size_t>(i % 10)]);
        l.C().FillPolygon(lit, Paint::Solid(Hex(0xFFFFFF, 0.22f)));
        l.C().FillEllipse(l.P(50, 44), {l.L(9), l.L(6)}, Paint::Solid(Hex(0xFFFFFF, 0.75f)));
    } else {
        // Dark above and lighter below, the reverse of the gold star, so an empty one looks
        // sunken.
        const Paint socket = Paint::Linear(l.P(0, 14), Hex(0x3A3F52), l.P(0, 118), Hex(0x5A6178));
        l.C().FillPolygon(face, socket);
        l.C().Stroke(face, l.L(6), socket, true);
        // Its centre is 4 units lower than the socket's, so the inner shade sits off centre.
        l.C().FillPolygon(StarPoints(l.P(64, 72), outer * 0.62f, inner * 0.62f), Paint::Solid(Hex(0x000000, 0.18f)));
    }
}

void Coin(Layout& l) {
    const float cx = 48, cy = 48;
    // The radii 46, 41 and 33 leave 5 units of ink and 8 units of rim round the face.
    l.Circle(cx, cy, 46, Paint::Solid(kInk));
    l.Circle(cx, cy, 41, Paint::Linear(l.P(0, 8), Hex(0xF7C64A), l.P(0, 88), Hex(0xB9741A)));
    l.Circle(cx, cy, 33, Paint::Radial(l.P(38, 36), l.L(44), Hex(0xFFEA8C), Hex(0xE9A62C)));
    // The embossed star: a darker one under a lighter one, offset like a stamp.
    l.C().FillPolygon(StarPoints(l.P(cx + 1.5f, cy + 2), l.L(19), l.L(8.5f)), Paint::Solid(Hex(0xC27F1C)));
    // Painted second and slightly smaller, so the darker star below shows along its lower right
    // edges.
    l.C().FillPolygon(StarPoints(l.P(cx, cy), l.L(18), l.L(8)), Paint::Solid(Hex(0xFFD25C)));
    // Light on the rim's upper left and a glint.
    std::vector<Vector2> arc;
    for (int i = 0; i <= 16; ++i) {
        // The angle runs from 189 to 297 degrees, which with y downwards goes from the left side
        // over the top. Radius 37 is the middle of the rim, between 33 and 41, so the light does
        // not spill onto the face or the ink.
        const float t = kPi * (1.05f + 0.6f * static_cast<float>(i) / 16);
        arc.push_back(l.P(cx + 37 * std::cos(t), cy + 37 * std::sin(t)));
    }
    l.C().Stroke(arc, l.L(4), Paint::Solid(Hex(0xFFF3C0, 0.9f)));
    l.C().FillEllipse(l.P(34, 28), {l.L(6), l.L(4)}, Paint::Solid(Hex(0xFFFFFF, 0.85f)));
}

void Padlock(Layout& l) {
    // The shackle: an ink U under a steel one.
    std::vector<Vector2> shackle{l.P(32, 70)};
    // Half a circle from the left leg over the top to the right leg. The first and last points at
    // y = 70 make the straight legs, and the body, painted later from y = 58, hides their ends.
    for (int i = 0; i <= 20; ++i) {
        const float t = kPi + kPi * static_cast<float>(i) / 20;
        shackle.push_back(l.P(56 + 24 * std::cos(t), 42 + 24 * std::sin(t)));
    }
    shackle.push_back(l.P(80, 70));
    l.C().Stroke(shackle, l.L(24), Paint::Solid(kInk));
    // A narrower stroke along the same path leaves 5.5 units of ink on each side.
    l.C().Stroke(shackle, l.L(13), Paint::Linear(l.P(30, 0), Hex(0xDCE3EE), l.P(82, 0), Hex(0x8A95A8)));
    // The glint stays inside the left leg: the steel covers x from 25.5 to 38.5, the glint 34.25
    // to 37.75.
    l.C().Stroke({l.P(36, 62), l.P(36, 44)}, l.L(3.5f), Paint::Solid(Hex(0xFFFFFF, 0.7f)));
    // The body, gold, with a keyhole.
    l.RoundRect(8, 58, 104, 132, 20, Paint::Solid(kInk));
    l.RoundRect(14, 64, 98, 126, 15, l.Vertical(64, Hex(0xFFDC73), 126, Hex(0xD48E25)));
    l.RoundRect(14, 112, 98, 126, 12, Paint::Solid(Hex(0x000000, 0.1f)));
    l.RoundRect(22, 70, 90, 80, 5, Paint::Solid(Hex(0xFFFFFF, 0.4f)));
    // A round hole with a slot tapering from 12 to 8 units wide makes the keyhole. The slot starts
    // at y = 92, inside the circle, so no gap shows between them.
    l.Circle(56, 90, 10, Paint::Solid(Hex(0x4A2E12)));
    l.C().FillPolygon({l.P(50, 92), l.P(62, 92), l.P(60, 110), l.P(52, 110)}, Paint::Solid(Hex(0x4A2E12)));
}

void Track(Layout& l, bool on) {
    // The radius is half the height, 52 of 104 and then 46 of 92, so both ends are full half
    // circles.
    l.RoundRect(0, 0, 200, 104, 52, Paint::Solid(kInk));
    // Both gradients stop at 60 and not at the lower edge, which keeps the darker shade near the
    // top.
    if (on) l.RoundRect(6, 6, 194, 98, 46, l.Vertical(6, Hex(0x2F8F33), 60, Hex(0x55C957)));
    else l.RoundRect(6, 6, 194, 98, 46, l.Vertical(6, Hex(0x8C92A0), 60, Hex(0xC4C9D3)));
    // The inner shadow along the top edge, as if the track were set into the panel.
    l.RoundRect(14, 10, 186, 26, 8, Paint::Solid(Hex(0x000000, 0.12f)));
    // The mark changes shape and side as well as colour, so the state can be read without telling
    // green from grey. "On" marks the left end and leaves the right one free; "off" does the
    // opposite.
    if (on) {
        l.C().Stroke({l.P(50, 36), l.P(50, 68)}, l.L(9), Paint::Solid(Hex(0xFFFFFF, 0.95f)));  // "I"
    } else {
        l.C().Stroke(Canvas::EllipsePoints(l.P(148, 52), {l.L(15), l.L(15)}, 40), l.L(7), Paint::Solid(Hex(0x5F6676)), true);  // "O"
    }
}

void Knob(Layout& l) {
    // The shadow reaches y = 94 and the knob only 90, so just a thin crescent shows below.
    l.C().FillEllipse(l.P(48, 54), {l.L(44), l.L(40)}, Paint::Solid(Hex(0x000000, 0.2f)));
    l.Circle(48, 46, 44, Paint::Solid(kInk));
    l.Circle(48, 46, 38, Paint::Radial(l.P(38, 32), l.L(52), Hex(0xFFFFFF), Hex(0xC9CFDA)));
    l.C().FillEllipse(l.P(40, 30), {l.L(16), l.L(8)}, Paint::Solid(Hex(0xFFFFFF, 0.85f)));
}

void FocusRing(Layout& l) {
    // The path lies 40 units in from the origin to make room for the glow: the widest stroke
    // reaches 22 units outwards, to 18.
    const std::vector<Vector2> ring = Canvas::RoundRectPoints(l.P(40, 40), l.P(200, 200), l.L(34));
    // Paired by index with the alphas below, so both lists must stay the same length as the loop.
    // The wide stroke is the faintest, and the overlaps build up towards the path.
    const float widths[] = {44, 32, 22};
    const float alphas[] = {0.1f, 0.16f, 0.24f};
    for (int i = 0; i < 3; ++i) l.C().Stroke(ring, l.L(widths[i]), Paint::Solid(Hex(0xFFD84A, alphas[i])), true);
    // These opaque strokes cover the middle of the glow. Each is narrower than the one before,
    // leaving ink on both sides of the gold and gold on both sides of the bright line.
    l.C().Stroke(ring, l.L(12), Paint::Solid(kInk), true);
    l.C().Stroke(ring, l.L(7), Paint::Solid(Hex(0xFFD84A)), true);
    l.C().Stroke(ring, l.L(2.5f), Paint::Solid(Hex(0xFFFBE0)), true);
}

// A capsule (a line with round ends) from a to b, `r` wide on each side, as a polygon.
std::vector<Vector2> Capsule(Vector2 a, Vector2 b, float r) {
    // The first loop makes the half circle beyond b, the second the one behind a, and the jumps
    // between them are the straight sides. From (0,0) to (10,0) with r = 2 it goes (10,-2),
    // (12,0), (10,2), then (0,2), (-2,0), (0,-2). Equal end points give a circle. All lengths are
    // in picture units, so callers scale them first.
    const float angle = std::atan2(b.y - a.y, b.x - a.x);
    std::vector<Vector2> out;
    for (int i = 0; i <= 12; ++i) {
        const float t = angle + kPi / 2 + kPi * static_cast<float>(i) / 12;
        out.push_back({b.x + r * std::cos(t - kPi), b.y + r * std::sin(t - kPi)});
    }
    for (int i = 0; i <= 12; ++i) {
        const float t = angle + kPi / 2 + kPi * static_cast<float>(i) / 12;
        out.push_back({a.x + r * std::cos(t), a.y + r * std::sin(t)});
    }
    return out;
}

void Hand(Layout& l) {
    // The sleeve's cuff first, then the hand in one piece of skin (no darker overlaps), its
    // shading and creases, and the sticker outline round it all.
    l.RoundRect(32, 166, 148, 206, 12, l.Vertical(166, Hex(0x5E9BE6), 206, Hex(0x2F6BC0)));
    l.RoundRect(32, 166, 148, 176, 6, Paint::Solid(Hex(0xFFFFFF, 0.35f)));
    // The pieces overlap on purpose: separate fills would show their borders, so they are
    // collected and filled as one shape. The palm starts at y = 84 and ends at 174, reaching into
    // the finger above and over the top of the cuff at 166.
    const std::vector<std::vector<Vector2>> skin = {
        Canvas::RoundRectPoints(l.P(47, 3), l.P(75, 112), l.L(14)),     // the pointing finger
        Canvas::RoundRectPoints(l.P(36, 84), l.P(144, 174), l.L(30)),   // the palm
        Canvas::RoundRectPoints(l.P(71, 68), l.P(101, 114), l.L(15)),   // three curled fingers
        Canvas::RoundRectPoints(l.P(96, 76), l.P(124, 118), l.L(14)),
        Canvas::RoundRectPoints(l.P(119, 86), l.P(145, 124), l.L(13)),
        Capsule(l.P(54, 142), l.P(22, 110), l.L(14)),                   // the thumb, folded across
    };
    l.C().FillUnion(skin, Paint::Linear(l.P(30, 0), Hex(0xFFE3C8), l.P(150, 0), Hex(0xF2B68A)));
    // The shaded side of the palm and under the knuckles.
    l.RoundRect(104, 120, 144, 172, 26, Paint::Solid(Hex(0xD98C5F, 0.25f)));
    // The creases put back the detail that the single fill loses. Those at x = 98 and 121 lie
    // where neighbouring curled fingers overlap, so they must move along with the finger
    // rectangles above.
    const Paint crease = Paint::Solid(Hex(0xC07A52));
    l.C().Stroke({l.P(98, 82), l.P(98, 108)}, l.L(3), crease);
    l.C().Stroke({l.P(121, 92), l.P(121, 114)}, l.L(3), crease);
    l.C().Stroke({l.P(76, 118), l.P(98, 124), l.P(124, 126)}, l.L(3), crease);
    l.C().Stroke({l.P(40, 124), l.P(58, 138)}, l.L(3), crease);
    // The nail and a light on the fingertip.
    l.C().FillEllipse(l.P(61, 18), {l.L(9), l.L(8)}, Paint::Solid(Hex(0xFFF3EA)));
    l.C().FillEllipse(l.P(56, 40), {l.L(4), l.L(12)}, Paint::Solid(Hex(0xFFFFFF, 0.35f)));
    // Must stay last, so that the outline goes round the cuff and the hand together.
    l.C().Outline(l.L(5), kInk);
}

// The library's selection: a glowing gold ring round an item (fractions of the picture).
void Frame(Canvas& c) {
    // Insets, radii and stroke widths below are fixed lengths in the canvas's units and do not
    // grow with its size, so a large item gets a ring as thick as a small one's.
    const Vector2 s = c.Size();
    // the library's selection: a glowing gold ring around an item
    c.FillRoundRect({0.02f, 0.02f}, {s.x - 0.02f, s.y - 0.02f}, 0.5f, Paint::Solid(Hex(0xFFE27A, 0.35f)));
    c.Stroke(Canvas::RoundRectPoints({0.12f, 0.12f}, {s.x - 0.12f, s.y - 0.12f}, 0.4f), 0.12f,
         Paint::Solid(Hex(0xF7C948)), true);
    // The same path as the gold stroke at a third of its width, so the bright line runs along the
    // middle; a change to one path belongs in both.
    c.Stroke(Canvas::RoundRectPoints({0.12f, 0.12f}, {s.x - 0.12f, s.y - 0.12f}, 0.4f), 0.04f,
         Paint::Solid(Hex(0xFFF6C8)), true);
}

// The soft light a figure stands in.
void Stage(Canvas& c) {
    // The light fades to white with zero alpha rather than to another colour, so its edge takes on
    // no tint. The ground shadow comes second and lies over the light, its lower edge at 0.97 of
    // the height.
    const Vector2 s = c.Size();
    // the soft light a figure stands in
    c.FillEllipse(c.Frac(0.5f, 0.55f), {s.x * 0.48f, s.y * 0.44f},
              Paint::Radial(c.Frac(0.5f, 0.55f), s.x * 0.48f, Hex(0xFFFFFF, 0.55f), Hex(0xFFFFFF, 0), 1.1f));
    c.FillEllipse(c.Frac(0.5f, 0.9f), {s.x * 0.34f, s.y * 0.07f}, Paint::Solid(Hex(0x000000, 0.22f)));
}

// One tile of the glitter drifting over the menu's sky: nothing reaches the tile's edge, so tiles
// laid edge to edge meet without a seam.
void Sparkles(Canvas& c) {
    const Vector2 s = c.Size();
    // One sparkle is a soft round glow with a thin four-pointed star on top; the notches at a
    // fifth of the radius make the points needle-like.
    auto sparkle = [&](Vector2 at, float r, float alpha) {
        c.FillEllipse(at, {r * 0.8f, r * 0.8f}, Paint::Radial(at, r * 0.8f, Hex(0xFFFFFF, alpha * 0.45f), Hex(0xFFFFFF, 0)));
        c.FillPolygon(StarPoints(at, r, r * 0.2f, 4), Paint::Solid(Hex(0xFFFFFF, alpha)));
    };
    // Radii are taken from the width for both directions, so the shapes stay round. On a square
    // tile this largest sparkle spans 0.14 to 0.40 across and 0.17 to 0.43 down; keep position
    // plus radius within 0..1 when moving one.
    sparkle(c.Frac(0.27f, 0.3f), s.x * 0.13f, 0.9f);
    sparkle(c.Frac(0.74f, 0.7f), s.x * 0.08f, 0.75f);
    c.FillEllipse(c.Frac(0.72f, 0.22f), {s.x * 0.022f, s.x * 0.022f}, Paint::Solid(Hex(0xFFFFFF, 0.7f)));
    c.FillEllipse(c.Frac(0.2f, 0.78f), {s.x * 0.018f, s.x * 0.018f}, Paint::Solid(Hex(0xFFFFFF, 0.6f)));
}

// A won mark: a white tick on a green disc.
void Check(Canvas& c) {
    const Vector2 s = c.Size();
    const Vector2 m = c.Frac(0.5f, 0.5f);
    // The green disc on top is smaller by 0.06 of the size, and that difference is the ink rim.
    c.FillEllipse(m, {s.x * 0.46f, s.y * 0.46f}, Paint::Solid(kInk));
    c.FillEllipse(m, {s.x * 0.4f, s.y * 0.4f}, Paint::Linear({0, 0}, Hex(0x8BDB6A), {0, s.y}, Hex(0x3E9A33)));
    c.Stroke({c.Frac(0.28f, 0.52f), c.Frac(0.44f, 0.68f), c.Frac(0.73f, 0.34f)}, s.x * 0.11f, Paint::Solid(Hex(0xFFFFFF)));
}

// The "watch a video" mark.
void Video(Canvas& c) {
    const Vector2 s = c.Size();
    c.FillRoundRect(c.Frac(0.06f, 0.18f), c.Frac(0.94f, 0.82f), s.x * 0.14f, Paint::Solid(kInk));
    // Inset by 0.05 on each side, with a radius smaller by 0.04, so the ink border keeps a nearly
    // even width round the corners.
    c.FillRoundRect(c.Frac(0.11f, 0.23f), c.Frac(0.89f, 0.77f), s.x * 0.1f, Paint::Solid(Hex(0xE0403A)));
    c.FillPolygon({c.Frac(0.4f, 0.34f), c.Frac(0.68f, 0.5f), c.Frac(0.4f, 0.66f)}, Paint::Solid(Hex(0xFFFFFF)));
}

// The white icons the menu's buttons carry, outlined in ink by the caller so they read on any
// button colour.
bool Icon(Canvas& c, const std::string& icon) {
    // Positions come from Frac and so follow both sides, while radii and stroke widths use the
    // width alone, which keeps circles round. An unknown name returns false before anything is
    // painted.
    const float s = c.Size().x;
    const Paint white = Paint::Solid(Hex(0xFFFFFF));
    const Paint ink = Paint::Solid(kInk);
    const Vector2 m = c.Frac(0.5f, 0.5f);
    if (icon == "settings") {
        std::vector<Vector2> gear;
        for (int i = 0; i < 32; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 32;
            // Halving i groups the points in pairs: 0 and 1 lie on the outer radius, 2 and 3 on
            // the inner, and so on. The 32 points therefore give eight teeth with flat tops;
            // single alternation would give spikes.
            const float r = ((i / 2) % 2 == 0) ? 0.42f : 0.32f;
            gear.push_back({m.x + std::cos(a) * r * s, m.y + std::sin(a) * r * s});
        }
        c.FillPolygon(gear, white);
        c.FillEllipse(m, {s * 0.13f, s * 0.13f}, ink);
    } else if (icon == "map") {
        c.FillPolygon({c.Frac(0.1f, 0.22f), c.Frac(0.37f, 0.12f), c.Frac(0.37f, 0.78f), c.Frac(0.1f, 0.88f)}, white);
        // The middle panel slopes the other way and is a little greyer, so the three read as
        // folds. The gaps of 0.02 between panels mark the creases.
        c.FillPolygon({c.Frac(0.39f, 0.12f), c.Frac(0.61f, 0.22f), c.Frac(0.61f, 0.88f), c.Frac(0.39f, 0.78f)},
                      Paint::Solid(Hex(0xE8EEF5)));
        c.FillPolygon({c.Frac(0.63f, 0.22f), c.Frac(0.9f, 0.12f), c.Frac(0.9f, 0.78f), c.Frac(0.63f, 0.88f)}, white);
        c.Stroke({c.Frac(0.2f, 0.7f), c.Frac(0.45f, 0.55f), c.Frac(0.7f, 0.4f)}, s * 0.04f, Paint::Solid(Hex(0x9AA6B5)));
        c.FillEllipse(c.Frac(0.74f, 0.36f), {s * 0.08f, s * 0.08f}, Paint::Solid(Hex(0xE0403A)));
    } else if (icon == "skin") {
        c.FillEllipse(c.Frac(0.5f, 0.52f), {s * 0.36f, s * 0.36f}, white);
        c.FillRoundRect(c.Frac(0.28f, 0.46f), c.Frac(0.78f, 0.6f), s * 0.05f, Paint::Solid(Hex(0x4E5A70)));
        c.FillPolygon({c.Frac(0.42f, 0.18f), c.Frac(0.55f, 0.05f), c.Frac(0.6f, 0.2f)}, Paint::Solid(Hex(0xE0403A)));
    } else if (icon == "library") {
        c.FillPolygon({c.Frac(0.08f, 0.2f), c.Frac(0.48f, 0.28f), c.Frac(0.48f, 0.88f), c.Frac(0.08f, 0.8f)}, white);
        c.FillPolygon({c.Frac(0.52f, 0.28f), c.Frac(0.92f, 0.2f), c.Frac(0.92f, 0.8f), c.Frac(0.52f, 0.88f)}, white);
        for (float y : {0.42f, 0.54f, 0.66f}) {
            // The lines tilt with the pages: down towards the spine on the left page, and up away
            // from it on the right.
            c.Stroke({c.Frac(0.16f, y - 0.04f), c.Frac(0.4f, y)}, s * 0.03f, Paint::Solid(Hex(0x9AA6B5)));
            c.Stroke({c.Frac(0.6f, y), c.Frac(0.84f, y - 0.04f)}, s * 0.03f, Paint::Solid(Hex(0x9AA6B5)));
        }
    } else if (icon == "shop") {
        c.Stroke({c.Frac(0.36f, 0.36f), c.Frac(0.36f, 0.22f), c.Frac(0.64f, 0.22f), c.Frac(0.64f, 0.36f)}, s * 0.07f, white);
        // The bag starts at 0.34, above the handle's ends at 0.36, so the two white shapes join
        // without a gap.
        c.FillRoundRect(c.Frac(0.16f, 0.34f), c.Frac(0.84f, 0.88f), s * 0.08f, white);
    } else if (icon == "gift") {
        c.FillRoundRect(c.Frac(0.14f, 0.4f), c.Frac(0.86f, 0.88f), s * 0.05f, white);
        c.FillRoundRect(c.Frac(0.08f, 0.3f), c.Frac(0.92f, 0.44f), s * 0.04f, white);
        // Painted after the box and the lid, so the ribbon crosses both.
        c.FillRoundRect(c.Frac(0.44f, 0.3f), c.Frac(0.56f, 0.88f), 0, Paint::Solid(Hex(0xE0403A)));
        c.FillEllipse(c.Frac(0.38f, 0.22f), {s * 0.1f, s * 0.07f}, Paint::Solid(Hex(0xE0403A)));
        c.FillEllipse(c.Frac(0.62f, 0.22f), {s * 0.1f, s * 0.07f}, Paint::Solid(Hex(0xE0403A)));
    } else if (icon == "trophy") {
        std::vector<Vector2> cup;
        for (int i = 0; i <= 16; ++i) {
            // Angles from 0 to pi have a positive sine, which points down the picture: the cup is
            // flat at 0.2 and rounded below, down to 0.54.
            const float a = kPi * static_cast<float>(i) / 16;
            cup.push_back({m.x + std::cos(a) * s * 0.28f, s * 0.2f + std::sin(a) * s * 0.34f});
        }
        c.FillPolygon(cup, white);
        c.Stroke(Canvas::EllipsePoints(c.Frac(0.24f, 0.32f), {s * 0.1f, s * 0.1f}, 20), s * 0.05f, white, true);
        c.Stroke(Canvas::EllipsePoints(c.Frac(0.76f, 0.32f), {s * 0.1f, s * 0.1f}, 20), s * 0.05f, white, true);
        // The stem starts at 0.52, inside the cup, and ends at 0.76, inside the base, so the three
        // parts leave no gap.
        c.FillRoundRect(c.Frac(0.44f, 0.52f), c.Frac(0.56f, 0.76f), 0, white);
        c.FillRoundRect(c.Frac(0.28f, 0.74f), c.Frac(0.72f, 0.88f), s * 0.03f, white);
    } else if (icon == "friends") {
        c.FillEllipse(c.Frac(0.34f, 0.34f), {s * 0.13f, s * 0.13f}, white);
        c.FillEllipse(c.Frac(0.34f, 0.76f), {s * 0.22f, s * 0.16f}, white);
        // The second figure is painted later and in a greyer white, so the two stay distinct where
        // their bodies overlap.
        c.FillEllipse(c.Frac(0.66f, 0.38f), {s * 0.12f, s * 0.12f}, Paint::Solid(Hex(0xDDE6F0)));
        c.FillEllipse(c.Frac(0.68f, 0.78f), {s * 0.2f, s * 0.14f}, Paint::Solid(Hex(0xDDE6F0)));
    } else if (icon == "castle") {
        c.FillPolygon({c.Frac(0.1f, 0.88f), c.Frac(0.1f, 0.3f), c.Frac(0.2f, 0.3f), c.Frac(0.2f, 0.38f), c.Frac(0.3f, 0.38f),
                       c.Frac(0.3f, 0.3f), c.Frac(0.4f, 0.3f), c.Frac(0.4f, 0.46f), c.Frac(0.6f, 0.46f), c.Frac(0.6f, 0.3f),
                       c.Frac(0.7f, 0.3f), c.Frac(0.7f, 0.38f), c.Frac(0.8f, 0.38f), c.Frac(0.8f, 0.3f), c.Frac(0.9f, 0.3f),
                       c.Frac(0.9f, 0.88f)},
                      white);
        std::vector<Vector2> door;
        for (int i = 0; i <= 12; ++i) {
            // From pi to 2 pi the arc rises from the left side over the top to the right one. The
            // lower right corner must therefore be added before the lower left, or the door's
            // outline would cross itself.
            const float a = kPi + kPi * static_cast<float>(i) / 12;
            door.push_back({m.x + std::cos(a) * s * 0.1f, s * 0.72f + std::sin(a) * s * 0.1f});
        }
        door.push_back(c.Frac(0.6f, 0.88f));
        door.push_back(c.Frac(0.4f, 0.88f));
        c.FillPolygon(door, ink);
    } else if (icon == "quest") {
        c.FillRoundRect(c.Frac(0.2f, 0.14f), c.Frac(0.8f, 0.86f), s * 0.06f, Paint::Solid(Hex(0xF4EBD0)));
        c.FillEllipse(c.Frac(0.5f, 0.14f), {s * 0.34f, s * 0.06f}, white);
        c.FillEllipse(c.Frac(0.5f, 0.86f), {s * 0.34f, s * 0.06f}, white);
        for (float y : {0.34f, 0.48f, 0.62f})
            c.Stroke({c.Frac(0.3f, y), c.Frac(0.7f, y)}, s * 0.035f, Paint::Solid(Hex(0x9A8A6A)));
    } else if (icon == "close") {
        c.Stroke({c.Frac(0.24f, 0.24f), c.Frac(0.76f, 0.76f)}, s * 0.15f, white);
        c.Stroke({c.Frac(0.76f, 0.24f), c.Frac(0.24f, 0.76f)}, s * 0.15f, white);
    } else if (icon == "star") {
        // A five-pointed star reaches less far below its centre than above it. Centring it at 0.54
        // evens that out: it spans about 0.10 to 0.90.
        c.FillPolygon(StarPoints(c.Frac(0.5f, 0.54f), s * 0.44f, s * 0.44f * 0.45f), Paint::Solid(Hex(0xFFD84A)));
    } else if (icon == "globe") {
        c.FillEllipse(m, {s * 0.4f, s * 0.4f}, Paint::Solid(Hex(0x7DB8F0)));
        // The narrow ellipse is as tall as the disc, so it meets the disc at both poles like a
        // meridian.
        c.Stroke(Canvas::EllipsePoints(m, {s * 0.16f, s * 0.4f}, 32), s * 0.04f, white, true);
        c.Stroke({c.Frac(0.1f, 0.5f), c.Frac(0.9f, 0.5f)}, s * 0.04f, white);
        c.Stroke({c.Frac(0.5f, 0.1f), c.Frac(0.5f, 0.9f)}, s * 0.04f, white);
    } else if (icon == "play") {
        c.FillPolygon({c.Frac(0.26f, 0.14f), c.Frac(0.84f, 0.5f), c.Frac(0.26f, 0.86f)}, white);
    } else if (icon == "music") {
        c.FillEllipse(c.Frac(0.32f, 0.76f), {s * 0.14f, s * 0.11f}, white);
        c.FillEllipse(c.Frac(0.74f, 0.68f), {s * 0.14f, s * 0.11f}, white);
        // Both stems and the beam are one polygon, followed down the inside of the second stem and
        // back under the beam. The stems end at the height of the note heads' centres, so they
        // join them.
        c.FillPolygon({c.Frac(0.4f, 0.76f), c.Frac(0.4f, 0.22f), c.Frac(0.86f, 0.12f), c.Frac(0.86f, 0.68f),
                       c.Frac(0.8f, 0.68f), c.Frac(0.8f, 0.26f), c.Frac(0.46f, 0.34f), c.Frac(0.46f, 0.76f)},
                      white);
    } else if (icon == "sound") {
        c.FillPolygon({c.Frac(0.1f, 0.38f), c.Frac(0.28f, 0.38f), c.Frac(0.52f, 0.16f), c.Frac(0.52f, 0.84f),
                       c.Frac(0.28f, 0.62f), c.Frac(0.1f, 0.62f)},
                      white);
        // Two arcs share a centre at 0.56 of the width, just right of the speaker, and each opens
        // 0.8 radians, about 46 degrees, up and down.
        for (float r : {0.16f, 0.3f}) {
            std::vector<Vector2> arc;
            for (int i = -6; i <= 6; ++i) {
                const float a = 0.8f * static_cast<float>(i) / 6;
                arc.push_back({s * 0.56f + std::cos(a) * s * r, m.y + std::sin(a) * s * r});
            }
            c.Stroke(arc, s * 0.06f, white);
        }
    } else {
        return false;
    }
    return true;
}

std::vector<UiPainter::Entry> MakeEntries() {
    std::vector<UiPainter::Entry> out;
    // The border goes over as left, bottom, right, top. The initialiser has no field names, so a
    // changed order would swap edges without an error.
    for (const UiPictures::Picture& p : UiPictures::All())
        out.push_back({p.name, p.nativeSize, {p.border.left, p.border.bottom, p.border.right, p.border.top}});
    return out;
}

}  // namespace

const std::vector<UiPainter::Entry>& UiPainter::Entries() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. C++ makes this initialisation happen once even when several threads arrive together.
    static const std::vector<Entry> entries = MakeEntries();
    return entries;
}

Image UiPainter::Paint(const std::string& kind, Vector2 sizeWorld, float ppu) {
    const Entry* entry = nullptr;
    // The comparison skips the first three characters of the stored name, so kind "hand" finds
    // "ui/hand". Stored names need at least three characters, since compare throws when it starts
    // past the end.
    for (const Entry& e : Entries())
        if (e.name.compare(3, std::string::npos, kind) == 0) entry = &e;
    if (!entry) return {};
    // Another painter draws this one, so it leaves before a canvas is made and before the general
    // "icon_" branch, where Icon has no such name.
    if (kind == "icon_noads") return ShopIconPainter::Paint("remove_ad", sizeWorld, ppu);
    Canvas c(static_cast<int>(std::lround(sizeWorld.x * ppu)), static_cast<int>(std::lround(sizeWorld.y * ppu)), ppu);
    // Scales from the catalogue's native size, which must match the coordinates written in the
    // painters. Frame, Stage, Check, Video, Sparkles and Icon take the canvas directly and do not
    // depend on it.
    Layout l(c, entry->nativeSize);
    if (kind == "panel" || kind == "slot") Panel(l, kind == "slot");
    else if (kind == "panel_inset") PanelInset(l);
    else if (kind == "close" || kind == "close_pressed") Close(l, kind == "close_pressed");
    else if (kind == "coin") Coin(l);
    else if (kind == "star_full" || kind == "star_empty") Star(l, kind == "star_full");
    else if (kind == "padlock") Padlock(l);
    else if (kind == "toggle_track_on" || kind == "toggle_track_off") Track(l, kind == "toggle_track_on");
    else if (kind == "toggle_knob") Knob(l);
    else if (kind == "focus_ring") FocusRing(l);
    else if (kind == "hand") Hand(l);
    else if (kind == "frame") Frame(c);
    else if (kind == "stage") Stage(c);
    else if (kind == "check") Check(c);
    else if (kind == "video") Video(c);
    else if (kind == "sparkles") Sparkles(c);
    else if (kind.compare(0, 5, "icon_") == 0) {
        // "icon_map" is passed on as "map". A name Icon does not know gives an empty image, like
        // an unknown kind above.
        if (!Icon(c, kind.substr(5))) return {};
        // Added after the whole icon is painted, at 4.5 percent of the width, so each icon gets
        // the same relative line.
        c.Outline(c.Size().x * 0.045f, kInk);
    } else {
        // button_<accent>_<size>[_pressed]
        const bool pressed = kind.size() > 8 && kind.compare(kind.size() - 8, 8, "_pressed") == 0;
        // Cuts off "button_" and, when present, "_pressed": "button_green_large_pressed" has 26
        // characters, so 11 are kept, "green_large". Every kind not matched above arrives here and
        // needs at least seven characters, since substr throws beyond the end.
        const std::string rest = kind.substr(7, kind.size() - 7 - (pressed ? 8 : 0));
        const size_t bar = rest.find('_');
        Accent accent;
        // The part before the bar must be a known accent, otherwise the image is empty. The size
        // word after it is not read: the button's proportions come from the entry's native size.
        if (bar == std::string::npos || !AccentNamed(rest.substr(0, bar), accent)) return {};
        Button(l, entry->nativeSize, accent, pressed);
    }
    return c.ToImage();
}

}  // namespace art
