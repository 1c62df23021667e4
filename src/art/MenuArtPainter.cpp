// The menu's cards, buttons, switch parts, marks and icons.
#include "art/MenuArtPainter.h"

#include <cmath>

#include "art/ShopIconPainter.h"
#include "art/ThemePalette.h"

namespace art {

using engine::Color;
using engine::Vector2;

namespace {

// Draws the menu's pictures in code, one canvas per name. Paint makes a canvas of the requested
// size and offers the name to Card, Button and Mark in turn; a helper that does not know the name
// returns false without drawing, so the next can try. Names with the icon prefix then go to Icon,
// whose figure gets an outline afterwards. Cards and buttons use fixed margins in world units,
// while marks and icons mostly use fractions of the canvas. Nothing is kept between calls except
// the table of names and the ink colour.
constexpr float kPi = 3.14159265f;
constexpr Color Hex(unsigned rgb, float a = 1) { return ThemePalette::Hex(rgb, a); }
const Color kInk = Hex(0x231A17);

struct Tones {
    unsigned light, base, dark;
};

// Picks the three tones by the word after "menu_btn_". A word that is not listed falls through to
// grey, so the lookup cannot fail.
Tones ButtonTones(const std::string& colour) {
    if (colour == "green") return {0x8BDB6A, 0x52B043, 0x37862E};
    if (colour == "blue") return {0x7DB8F0, 0x3F84D4, 0x2B5E9E};
    if (colour == "red") return {0xF2887A, 0xDD4B3A, 0xA83226};
    if (colour == "gold") return {0xFFE17A, 0xF0B83A, 0xC0861E};
    return {0xC9CDD4, 0x9EA3AD, 0x737883};  // grey
}

// Builds a star by alternating outer and inner corners, two per point, in half-point steps. With 5
// points the step is 36 degrees: corner 0 is at -90 degrees, which is straight up because y grows
// downwards, and corner 1 at -54 degrees on the inner radius. The inner argument is a fraction of
// r, so r 0.15 with inner 0.45 puts the notches at 0.0675.
std::vector<Vector2> Star(Vector2 c, float r, float inner, int points = 5) {
    std::vector<Vector2> p;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float rr = i % 2 ? r * inner : r;
        p.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
    }
    return p;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. A name added here also needs a branch in one of the helpers, or Paint returns an
// empty image for it.
const std::vector<std::pair<const char*, Vector2>>& MenuArtPainter::Names() {
    static const std::vector<std::pair<const char*, Vector2>> names = {
        {"menu_panel", {3, 3}},         {"menu_slot", {3, 4}},          {"menu_frame", {2.4f, 2.4f}},
        {"menu_btn_green", {3, 1.4f}},  {"menu_btn_blue", {3, 1.4f}},   {"menu_btn_red", {3, 1.4f}},
        {"menu_btn_gold", {3, 1.4f}},   {"menu_btn_grey", {3, 1.4f}},   {"menu_switch_on", {1.8f, 0.9f}},
        {"menu_switch_off", {1.8f, 0.9f}}, {"menu_knob_on", {0.8f, 0.8f}}, {"menu_knob_off", {0.8f, 0.8f}},
        {"menu_coin", {1, 1}},          {"menu_check", {1, 1}},         {"menu_video", {1, 1}},
        {"menu_stage", {1, 1}},         {"menu_icon_settings", {1, 1}}, {"menu_icon_map", {1, 1}},
        {"menu_icon_skin", {1, 1}},     {"menu_icon_library", {1, 1}},  {"menu_icon_shop", {1, 1}},
        {"menu_icon_gift", {1, 1}},     {"menu_icon_trophy", {1, 1}},   {"menu_icon_friends", {1, 1}},
        {"menu_icon_castle", {1, 1}},   {"menu_icon_quest", {1, 1}},    {"menu_icon_noads", {1, 1}},
        {"menu_icon_close", {1, 1}},    {"menu_icon_star", {1, 1}},     {"menu_icon_globe", {1, 1}},
        {"menu_icon_play", {1, 1}},     {"menu_icon_music", {1, 1}},    {"menu_icon_sound", {1, 1}},
        {"menu_sparkles", {1.2f, 1.2f}},
    };
    return names;
}

// The order matters: the canvas comes first, then the helpers, and the outline last, since it
// needs the finished figure.
Image MenuArtPainter::Paint(const std::string& name, Vector2 sizeWorld, float ppu) {
    // This icon is delegated whole and returns before a canvas is made, so the outline step below
    // is not applied to it here.
    if (name == "menu_icon_noads") return ShopIconPainter::Paint("remove_ad", sizeWorld, ppu);
    // Rounding rather than truncating keeps a product that falls just under a whole number, such
    // as 89.9999, from losing a pixel.
    Canvas c(static_cast<int>(std::lround(sizeWorld.x * ppu)), static_cast<int>(std::lround(sizeWorld.y * ppu)), ppu);
    bool painted = Card(c, name) || Button(c, name) || Mark(c, name);
    // The prefix is 10 characters long, matching the substr below. Comparing from position 0 is
    // fine for shorter names too: they simply do not match.
    if (!painted && name.compare(0, 10, "menu_icon_") == 0) {
        painted = Icon(c, name.substr(10));
        if (painted) c.Outline(c.Size().x * 0.045f, kInk);
    }
    if (!painted) return {};
    return c.ToImage();
}

bool MenuArtPainter::Card(Canvas& c, const std::string& name) {
    const Vector2 s = c.Size();
    // Panel and slot share one shape and differ only in their tan and cream tones.
    if (name == "menu_panel" || name == "menu_slot") {
        const bool slot = name == "menu_slot";
        // Radius and rim are world units, not fractions, so the corners keep their size whatever
        // the card's size, which nine-slicing relies on.
        const float r = 0.42f, rim = 0.07f;
        // a soft shadow under the card, then the dark rim, the tan band and the cream face
        c.FillRoundRect({0.08f, 0.16f}, {s.x - 0.08f, s.y - 0.02f}, r, Paint::Solid(Hex(0x000000, 0.25f)));
        // The bottom margin is 0.12 against the shadow's 0.02, so 0.1 units of shadow show below
        // the card.
        c.FillRoundRect({0.06f, 0.04f}, {s.x - 0.06f, s.y - 0.12f}, r, Paint::Solid(kInk));
        // Inset by 0.035 on all four sides (0.06 becomes 0.095, 0.12 becomes 0.155), with the
        // radius cut by the same amount so the dark rim stays even round the corners.
        c.FillRoundRect({0.06f + 0.035f, 0.04f + 0.035f}, {s.x - 0.095f, s.y - 0.155f}, r - 0.035f,
                        Paint::Solid(Hex(slot ? 0xD9B98A : 0xC99C62)));
        // A further 0.07 inside the band. On a 3 by 3 panel the face runs from 0.165 to 2.835
        // across and from 0.145 to 2.775 down.
        c.FillRoundRect({0.06f + 0.035f + rim, 0.04f + 0.035f + rim}, {s.x - 0.095f - rim, s.y - 0.155f - rim}, r - 0.1f,
                        Paint::Linear({0, 0}, Hex(slot ? 0xFFFBF1 : 0xFBF3E2), {0, s.y}, Hex(slot ? 0xF4E8D2 : 0xEEDDBE)));
        return true;
    }
    if (name == "menu_frame") {
        // the library's selection: a glowing gold ring around an item
        c.FillRoundRect({0.02f, 0.02f}, {s.x - 0.02f, s.y - 0.02f}, 0.5f, Paint::Solid(Hex(0xFFE27A, 0.35f)));
        c.Stroke(Canvas::RoundRectPoints({0.12f, 0.12f}, {s.x - 0.12f, s.y - 0.12f}, 0.4f), 0.12f,
                 Paint::Solid(Hex(0xF7C948)), true);
        // Follows the same path as the gold stroke but at a third of its width, so it must come
        // second to show as a bright line on the gold.
        c.Stroke(Canvas::RoundRectPoints({0.12f, 0.12f}, {s.x - 0.12f, s.y - 0.12f}, 0.4f), 0.04f,
                 Paint::Solid(Hex(0xFFF6C8)), true);
        return true;
    }
    if (name == "menu_stage") {
        // the soft light a figure stands in
        c.FillEllipse(c.Frac(0.5f, 0.55f), {s.x * 0.48f, s.y * 0.44f},
                      Paint::Radial(c.Frac(0.5f, 0.55f), s.x * 0.48f, Hex(0xFFFFFF, 0.55f), Hex(0xFFFFFF, 0), 1.1f));
        // The ground shadow is painted after the light so that it lies on top of it.
        c.FillEllipse(c.Frac(0.5f, 0.9f), {s.x * 0.34f, s.y * 0.07f}, Paint::Solid(Hex(0x000000, 0.22f)));
        return true;
    }
    return false;
}

bool MenuArtPainter::Button(Canvas& c, const std::string& name) {
    const Vector2 s = c.Size();
    // Any name with this prefix is accepted, since ButtonTones has a tone for every suffix.
    if (name.compare(0, 9, "menu_btn_") == 0) {
        const Tones t = ButtonTones(name.substr(9));
        const float r = 0.42f;
        c.FillRoundRect({0.05f, 0.05f}, {s.x - 0.05f, s.y - 0.03f}, r, Paint::Solid(kInk));
        // the darker lip below gives the button its depth
        c.FillRoundRect({0.09f, 0.09f}, {s.x - 0.09f, s.y - 0.07f}, r - 0.04f, Paint::Solid(Hex(t.dark)));
        // The face stops 0.2 above the bottom while the lip stops at 0.07, leaving a 0.13 strip of
        // the dark tone. On a button 1.4 high that strip runs from 1.2 to 1.33.
        c.FillRoundRect({0.09f, 0.09f}, {s.x - 0.09f, s.y - 0.2f}, r - 0.04f,
                        Paint::Linear({0, 0.1f}, Hex(t.light), {0, s.y * 0.7f}, Hex(t.base)));
        // The gloss is 0.26 high with a radius of 0.13, half its height, so its ends are fully
        // round.
        c.FillRoundRect({0.2f, 0.16f}, {s.x - 0.2f, 0.42f}, 0.13f, Paint::Solid(Hex(0xFFFFFF, 0.3f)));
        return true;
    }
    if (name == "menu_switch_on" || name == "menu_switch_off") {
        const bool on = name == "menu_switch_on";
        const float r = s.y * 0.44f;
        c.FillRoundRect({0.03f, 0.03f}, {s.x - 0.03f, s.y - 0.03f}, r, Paint::Solid(kInk));
        // The gradient is darker at the top than at the bottom, the reverse of the buttons, which
        // makes the track look sunken.
        c.FillRoundRect({0.07f, 0.07f}, {s.x - 0.07f, s.y - 0.07f}, r - 0.04f,
                        Paint::Linear({0, 0}, Hex(on ? 0x3E9A33 : 0x80858F), {0, s.y}, Hex(on ? 0x6BCB52 : 0xA9AEB7)));
        return true;
    }
    if (name == "menu_knob_on" || name == "menu_knob_off") {
        const bool on = name == "menu_knob_on";
        const Vector2 m = c.Frac(0.5f, 0.5f);
        c.FillEllipse(m, {s.x * 0.47f, s.y * 0.47f}, Paint::Solid(kInk));
        // The gradient's centre sits up and to the left of the knob's middle, so the highlight
        // suggests light from that side.
        c.FillEllipse(m, {s.x * 0.41f, s.y * 0.41f},
                      Paint::Radial(c.Frac(0.4f, 0.35f), s.x * 0.5f, Hex(0xFFFFFF), Hex(on ? 0xE6F2E0 : 0xC9CDD4)));
        return true;
    }
    return false;
}

bool MenuArtPainter::Mark(Canvas& c, const std::string& name) {
    const Vector2 s = c.Size();
    const Vector2 m = c.Frac(0.5f, 0.5f);
    if (name == "menu_coin") {
        c.FillEllipse(m, {s.x * 0.46f, s.y * 0.46f}, Paint::Solid(kInk));
        c.FillEllipse(m, {s.x * 0.41f, s.y * 0.41f}, Paint::Solid(Hex(0xC0861E)));
        // The face is shifted up and left, leaving the darker gold rim thicker at the lower right.
        // The shift is about 0.036 of the width and the rim 0.04 wide, so the face stays inside
        // it; a larger shift would spill over the ink.
        c.FillEllipse({m.x - s.x * 0.02f, m.y - s.y * 0.03f}, {s.x * 0.37f, s.y * 0.37f},
                      Paint::Radial(c.Frac(0.38f, 0.32f), s.x * 0.5f, Hex(0xFFE98A), Hex(0xF0B83A)));
        // The ring and the star use the same shifted centre as the face, so a change to one offset
        // must be made in all three.
        c.Stroke(Canvas::EllipsePoints({m.x - s.x * 0.02f, m.y - s.y * 0.03f}, {s.x * 0.27f, s.y * 0.27f}, 40), s.x * 0.035f,
                 Paint::Solid(Hex(0xD49A2A)), true);
        c.FillPolygon(Star({m.x - s.x * 0.02f, m.y - s.y * 0.03f}, s.x * 0.15f, 0.45f), Paint::Solid(Hex(0xFFF3B8)));
        return true;
    }
    if (name == "menu_sparkles") {
        // One tile of the glitter drifting over the menu's sky: nothing reaches the tile's edge,
        // so tiles laid edge to edge meet without a seam.
        auto sparkle = [&](Vector2 at, float r, float alpha) {
            // The glow goes under the star and reaches only 0.8 of its radius, so the four tips
            // stand clear of it.
            c.FillEllipse(at, {r * 0.8f, r * 0.8f}, Paint::Radial(at, r * 0.8f, Hex(0xFFFFFF, alpha * 0.45f), Hex(0xFFFFFF, 0)));
            c.FillPolygon(Star(at, r, 0.2f, 4), Paint::Solid(Hex(0xFFFFFF, alpha)));
        };
        // The spread of this larger sparkle is 0.14 to 0.40 of the width, and that of the next
        // 0.66 to 0.82. Keep moved or enlarged sparkles within the tile.
        sparkle(c.Frac(0.27f, 0.3f), s.x * 0.13f, 0.9f);
        sparkle(c.Frac(0.74f, 0.7f), s.x * 0.08f, 0.75f);
        c.FillEllipse(c.Frac(0.72f, 0.22f), {s.x * 0.022f, s.x * 0.022f}, Paint::Solid(Hex(0xFFFFFF, 0.7f)));
        c.FillEllipse(c.Frac(0.2f, 0.78f), {s.x * 0.018f, s.x * 0.018f}, Paint::Solid(Hex(0xFFFFFF, 0.6f)));
        return true;
    }
    if (name == "menu_check") {
        c.FillEllipse(m, {s.x * 0.46f, s.y * 0.46f}, Paint::Solid(kInk));
        c.FillEllipse(m, {s.x * 0.4f, s.y * 0.4f}, Paint::Linear({0, 0}, Hex(0x8BDB6A), {0, s.y}, Hex(0x3E9A33)));
        c.Stroke({c.Frac(0.28f, 0.52f), c.Frac(0.44f, 0.68f), c.Frac(0.73f, 0.34f)}, s.x * 0.11f, Paint::Solid(Hex(0xFFFFFF)));
        return true;
    }
    if (name == "menu_video") {
        c.FillRoundRect(c.Frac(0.06f, 0.18f), c.Frac(0.94f, 0.82f), s.x * 0.14f, Paint::Solid(kInk));
        c.FillRoundRect(c.Frac(0.11f, 0.23f), c.Frac(0.89f, 0.77f), s.x * 0.1f, Paint::Solid(Hex(0xE0403A)));
        // The triangle's corners average about 0.493 across, so it looks centred although its box,
        // 0.4 to 0.68, is not.
        c.FillPolygon({c.Frac(0.4f, 0.34f), c.Frac(0.68f, 0.5f), c.Frac(0.4f, 0.66f)}, Paint::Solid(Hex(0xFFFFFF)));
        return true;
    }
    return false;
}

// Fills the canvas with one figure and leaves the outline to Paint. Sizes and some heights are
// taken from the width alone, so the figures keep their proportions only on a square canvas.
bool MenuArtPainter::Icon(Canvas& c, const std::string& icon) {
    const float s = c.Size().x;
    // The namespace is spelled out because plain Paint here would find the class's own Paint
    // method. Before "::" only types and namespaces are looked up, so Paint::Solid works
    // unqualified.
    const art::Paint white = art::Paint::Solid(Hex(0xFFFFFF));
    const art::Paint ink = art::Paint::Solid(kInk);
    const Vector2 m = c.Frac(0.5f, 0.5f);
    if (icon == "settings") {
        std::vector<Vector2> gear;
        for (int i = 0; i < 32; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 32;
            // Corners go in pairs, two at 0.42 and then two at 0.32, which gives flat-topped
            // teeth: 32 corners, four per tooth, make 8 teeth.
            const float r = ((i / 2) % 2 == 0) ? 0.42f : 0.32f;
            gear.push_back({m.x + std::cos(a) * r * s, m.y + std::sin(a) * r * s});
        }
        c.FillPolygon(gear, white);
        c.FillEllipse(m, {s * 0.13f, s * 0.13f}, ink);
    } else if (icon == "map") {
        c.FillPolygon({c.Frac(0.1f, 0.22f), c.Frac(0.37f, 0.12f), c.Frac(0.37f, 0.78f), c.Frac(0.1f, 0.88f)}, white);
        c.FillPolygon({c.Frac(0.39f, 0.12f), c.Frac(0.61f, 0.22f), c.Frac(0.61f, 0.88f), c.Frac(0.39f, 0.78f)},
                      Paint::Solid(Hex(0xE8EEF5)));
        c.FillPolygon({c.Frac(0.63f, 0.22f), c.Frac(0.9f, 0.12f), c.Frac(0.9f, 0.78f), c.Frac(0.63f, 0.88f)}, white);
        c.Stroke({c.Frac(0.2f, 0.7f), c.Frac(0.45f, 0.55f), c.Frac(0.7f, 0.4f)}, s * 0.04f, Paint::Solid(Hex(0x9AA6B5)));
        // The dot covers the end of the route: the route stops at (0.7, 0.4), about 0.057 from the
        // dot's centre, inside its 0.08 radius.
        c.FillEllipse(c.Frac(0.74f, 0.36f), {s * 0.08f, s * 0.08f}, Paint::Solid(Hex(0xE0403A)));
    } else if (icon == "skin") {
        c.FillEllipse(c.Frac(0.5f, 0.52f), {s * 0.36f, s * 0.36f}, white);
        c.FillRoundRect(c.Frac(0.28f, 0.46f), c.Frac(0.78f, 0.6f), s * 0.05f, Paint::Solid(Hex(0x4E5A70)));
        c.FillPolygon({c.Frac(0.42f, 0.18f), c.Frac(0.55f, 0.05f), c.Frac(0.6f, 0.2f)}, Paint::Solid(Hex(0xE0403A)));
    } else if (icon == "library") {
        c.FillPolygon({c.Frac(0.08f, 0.2f), c.Frac(0.48f, 0.28f), c.Frac(0.48f, 0.88f), c.Frac(0.08f, 0.8f)}, white);
        c.FillPolygon({c.Frac(0.52f, 0.28f), c.Frac(0.92f, 0.2f), c.Frac(0.92f, 0.8f), c.Frac(0.52f, 0.88f)}, white);
        // The text lines drop 0.04 towards the spine on both pages, following the slant of the
        // page edges.
        for (float y : {0.42f, 0.54f, 0.66f}) {
            c.Stroke({c.Frac(0.16f, y - 0.04f), c.Frac(0.4f, y)}, s * 0.03f, Paint::Solid(Hex(0x9AA6B5)));
            c.Stroke({c.Frac(0.6f, y), c.Frac(0.84f, y - 0.04f)}, s * 0.03f, Paint::Solid(Hex(0x9AA6B5)));
        }
    } else if (icon == "shop") {
        c.Stroke({c.Frac(0.36f, 0.36f), c.Frac(0.36f, 0.22f), c.Frac(0.64f, 0.22f), c.Frac(0.64f, 0.36f)}, s * 0.07f, white);
        // The bag starts at 0.34 and the handle ends at 0.36, so the two overlap and join into one
        // shape.
        c.FillRoundRect(c.Frac(0.16f, 0.34f), c.Frac(0.84f, 0.88f), s * 0.08f, white);
    } else if (icon == "gift") {
        c.FillRoundRect(c.Frac(0.14f, 0.4f), c.Frac(0.86f, 0.88f), s * 0.05f, white);
        c.FillRoundRect(c.Frac(0.08f, 0.3f), c.Frac(0.92f, 0.44f), s * 0.04f, white);
        // The ribbon comes after box and lid so that it crosses both.
        c.FillRoundRect(c.Frac(0.44f, 0.3f), c.Frac(0.56f, 0.88f), 0, Paint::Solid(Hex(0xE0403A)));
        c.FillEllipse(c.Frac(0.38f, 0.22f), {s * 0.1f, s * 0.07f}, Paint::Solid(Hex(0xE0403A)));
        c.FillEllipse(c.Frac(0.62f, 0.22f), {s * 0.1f, s * 0.07f}, Paint::Solid(Hex(0xE0403A)));
    } else if (icon == "trophy") {
        std::vector<Vector2> cup;
        for (int i = 0; i <= 16; ++i) {
            // Angles from 0 to pi have a positive sine, which points down, so this is the lower
            // half of an ellipse. The rim is flat at 0.2 and the bowl ends at 0.54, just below the
            // stem's top at 0.52.
            const float a = kPi * static_cast<float>(i) / 16;
            cup.push_back({m.x + std::cos(a) * s * 0.28f, s * 0.2f + std::sin(a) * s * 0.34f});
        }
        c.FillPolygon(cup, white);
        c.Stroke(Canvas::EllipsePoints(c.Frac(0.24f, 0.32f), {s * 0.1f, s * 0.1f}, 20), s * 0.05f, white, true);
        c.Stroke(Canvas::EllipsePoints(c.Frac(0.76f, 0.32f), {s * 0.1f, s * 0.1f}, 20), s * 0.05f, white, true);
        c.FillRoundRect(c.Frac(0.44f, 0.52f), c.Frac(0.56f, 0.76f), 0, white);
        c.FillRoundRect(c.Frac(0.28f, 0.74f), c.Frac(0.72f, 0.88f), s * 0.03f, white);
    } else if (icon == "friends") {
        c.FillEllipse(c.Frac(0.34f, 0.34f), {s * 0.13f, s * 0.13f}, white);
        c.FillEllipse(c.Frac(0.34f, 0.76f), {s * 0.22f, s * 0.16f}, white);
        // The second figure is painted later and in a greyer tone, so the two bodies stay distinct
        // where they overlap, between 0.48 and 0.56 across.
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
            // Angles from pi to 2 pi curve upwards, from the left of the arch over its top at 0.62
            // to the right.
            const float a = kPi + kPi * static_cast<float>(i) / 12;
            door.push_back({m.x + std::cos(a) * s * 0.1f, s * 0.72f + std::sin(a) * s * 0.1f});
        }
        // The arch ends on the right, so the lower right corner must come before the left one;
        // swapped, the door's sides would cross.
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
        // The centre is lowered to 0.54 because a five-pointed star reaches less far down than up:
        // it spans about 0.10 to 0.90, leaving equal margins.
        c.FillPolygon(Star(c.Frac(0.5f, 0.54f), s * 0.44f, 0.45f), Paint::Solid(Hex(0xFFD84A)));
    } else if (icon == "globe") {
        c.FillEllipse(m, {s * 0.4f, s * 0.4f}, Paint::Solid(Hex(0x7DB8F0)));
        c.Stroke(Canvas::EllipsePoints(m, {s * 0.16f, s * 0.4f}, 32), s * 0.04f, white, true);
        c.Stroke({c.Frac(0.1f, 0.5f), c.Frac(0.9f, 0.5f)}, s * 0.04f, white);
        c.Stroke({c.Frac(0.5f, 0.1f), c.Frac(0.5f, 0.9f)}, s * 0.04f, white);
    } else if (icon == "play") {
        c.FillPolygon({c.Frac(0.26f, 0.14f), c.Frac(0.84f, 0.5f), c.Frac(0.26f, 0.86f)}, white);
    } else if (icon == "music") {
        c.FillEllipse(c.Frac(0.32f, 0.76f), {s * 0.14f, s * 0.11f}, white);
        c.FillEllipse(c.Frac(0.74f, 0.68f), {s * 0.14f, s * 0.11f}, white);
        // A single polygon traces both stems and the beam, with each stem's foot ending inside its
        // note head.
        c.FillPolygon({c.Frac(0.4f, 0.76f), c.Frac(0.4f, 0.22f), c.Frac(0.86f, 0.12f), c.Frac(0.86f, 0.68f),
                       c.Frac(0.8f, 0.68f), c.Frac(0.8f, 0.26f), c.Frac(0.46f, 0.34f), c.Frac(0.46f, 0.76f)},
                      white);
    } else if (icon == "sound") {
        c.FillPolygon({c.Frac(0.1f, 0.38f), c.Frac(0.28f, 0.38f), c.Frac(0.52f, 0.16f), c.Frac(0.52f, 0.84f),
                       c.Frac(0.28f, 0.62f), c.Frac(0.1f, 0.62f)},
                      white);
        // Two arcs about x 0.56, each of 13 points spanning 0.8 radians either side of level. The
        // outer one reaches 0.86 across.
        for (float r : {0.16f, 0.3f}) {
            std::vector<Vector2> arc;
            for (int i = -6; i <= 6; ++i) {
                const float a = 0.8f * static_cast<float>(i) / 6;
                arc.push_back({s * 0.56f + std::cos(a) * s * r, m.y + std::sin(a) * s * r});
            }
            c.Stroke(arc, s * 0.06f, white);
        }
    } else {
        // Nothing has been drawn at this point, and Paint turns the false into an empty image.
        return false;
    }
    return true;
}

}  // namespace art
