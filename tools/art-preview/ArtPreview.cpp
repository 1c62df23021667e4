// Writes contact sheets of the game's painted art (PNG) and its synthesised sounds (WAV) so a
// person can look at and listen to them. Usage: art-preview <output folder> [pixels per unit]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/Font.h"
#include "art/PaintSprite.h"
#include "art/Synthesize.h"
#include "art/UiPainter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include "stb_image_write.h"

namespace {

using engine::Vector2;

// Rows are passed as tightly packed RGBA, so the stride is width * 4 bytes. A failure is reported
// on stderr and returned rather than ending the run, which lets main go on to the remaining
// pictures.
bool WritePng(const std::string& path, const art::Image& img) {
    if (!stbi_write_png(path.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", path.c_str(), img.width, img.height);
    return true;
}

// Sprite pixel position so its pivot lands on `pivotPx`.
void Place(art::Canvas& sheet, const art::Image& img, Vector2 pivotPx, Vector2 pivot) {
    // Blit takes the image's top-left pixel, so the pivot, a fraction of the image measured from
    // its top-left corner, is subtracted in pixels. A 90 px wide image with pivot.x 0.5 aimed at x
    // = 100 starts at 55. A pivot of {0.5, 0} hangs the image from the middle of its top edge.
    sheet.Blit(img, static_cast<int>(std::lround(pivotPx.x - pivot.x * static_cast<float>(img.width))),
               static_cast<int>(std::lround(pivotPx.y - pivot.y * static_cast<float>(img.height))));
}

// Paints a pill wide enough for its text and centres both on the same point. The width grows by
// 0.24 units for each byte of text, so "12" gets 0.36 + 0.48 = 0.84 units and "x0.5" gets 1.32. An
// empty owner selects the plain "badge" sprite.
void Badge(art::Canvas& sheet, const std::string& owner, const std::string& text, Vector2 centrePx, float ppu) {
    const art::Image pill = art::PaintSprite(owner.empty() ? "badge" : "badge_" + owner, {0.36f + 0.24f * static_cast<float>(text.size()), 0.56f}, ppu);
    Place(sheet, pill, centrePx, {0.5f, 0.5f});
    const art::Image label = art::Font::Default().RenderOutlined(text, 0.46f * ppu, {1, 1, 1, 1}, {0.1f, 0.12f, 0.18f, 1}, 0.035f * ppu);
    // The label goes on after the pill so that it lies on top, 0.01 units lower than the exact
    // centre.
    Place(sheet, label, centrePx + Vector2{0, 0.01f * ppu}, {0.5f, 0.5f});
}

// A board mock-up: both backdrop layers, a small tower board, items and badges.
art::Image Scene(int theme, float ppu) {
    const std::string t = "theme" + std::to_string(theme);
    art::Canvas sheet(static_cast<int>(12 * ppu), static_cast<int>(20 * ppu), 1);
    sheet.Blit(art::PaintSprite(t + "_bg1", {12, 20}, ppu), 0, 0);
    sheet.Blit(art::PaintSprite(t + "_bg2", {12, 20}, ppu), 0, 0);
    // Indexed as [cx][cy]. Each step raises a tower by 0.18 units in the loop below.
    const int heights[5][5] = {{0, 0, 1, 0, 0}, {0, 1, 1, 2, 0}, {1, 1, 0, 1, 1}, {0, 2, 1, 1, 0}, {0, 0, 1, 0, 0}};
    // The point where the back corner of the middle cell's top face lands: cell (2, 2) has height
    // 0 and both of its offsets come out as zero.
    const Vector2 origin{6 * ppu, 7.2f * ppu};
    // Back rows first: a larger cx + cy is further away.
    for (int sum = 8; sum >= 0; --sum)
        for (int cx = 0; cx < 5; ++cx) {
            // Each pass of the outer loop walks one diagonal of equal distance, and cells of that
            // diagonal outside the 5 x 5 board are skipped. Drawing far to near matters because
            // the blocks overlap and a later one covers an earlier one.
            const int cy = sum - cx;
            if (cy < 0 || cy > 4) continue;
            const float lift = 0.18f * static_cast<float>(heights[cx][cy]);
            // Isometric projection: one step in cx moves half a unit right and a quarter up, one
            // step in cy half a unit left and a quarter up. Sheet y grows downwards, so the lift
            // is subtracted. Cell (0, 0) sits one unit below the origin and (4, 4) one unit above
            // it, before lift.
            const Vector2 top = origin + Vector2{(static_cast<float>(cx - cy)) * 0.5f * ppu,
                                                 (4.0f - static_cast<float>(cx + cy)) * 0.25f * ppu - lift * ppu};
            // Shows four block looks in one picture: held in the middle, unlocked on the nearest
            // cells where cx + cy is below 3, normal elsewhere, and the unlocked held look on (1,
            // 1) through the override that follows.
            const char* look = (cx == 2 && cy == 2) ? "_block_normal_hold" : ((cx + cy < 3) ? "_block_unlock" : "_block_normal");
            if (cx == 1 && cy == 1) look = "_block_unlock_hold";
            Place(sheet, art::PaintSprite(t + look, {1, 1.5f}, ppu), top, {0.5f, 0});
            // The block hangs from its back corner, and the top face is half a unit tall, so a
            // quarter unit down is the middle of that face.
            const Vector2 stand = top + Vector2{0, 0.25f * ppu};
            const char* items[] = {"item_food", "item_sword", "item_key", "item_padlock", "item_spikes", "item_trap"};
            // A fixed scatter, so repeated runs give the same layout. Values 6 to 8 leave the cell
            // empty, as does an even cx + cy. Cell (3, 2) gives 13 % 9 = 4, which is spikes with
            // an enemy badge reading "7".
            const int which = (cx * 3 + cy * 2) % 9;
            if (which < 6 && (cx + cy) % 2 == 1) {
                Place(sheet, art::PaintSprite(items[which], {0.6f, 0.6f}, ppu), stand - Vector2{0, 0.25f * ppu}, {0.5f, 0.5f});
                Badge(sheet, which == 1 ? "item" : (which == 4 ? "enemy" : "item"), which == 2 ? "x2" : std::to_string(3 + which),
                      stand - Vector2{0, 0.78f * ppu}, ppu);
            }
        }
    // Drawn after all the towers so that none of them can cover it.
    Badge(sheet, "hero", "12", origin + Vector2{0, 0.2f * ppu}, ppu);
    return sheet.ToImage();
}

art::Image Sheet(float ppu) {
    const std::vector<art::SpriteEntry> sprites = art::KnownSprites();
    const float cellW = 1.9f * ppu, cellH = 2.0f * ppu;
    const int columns = 6;
    int count = 0;
    // Used for both the count and the drawing pass. The two must agree, or the sheet would have
    // too few or too many rows for the sprites placed on it.
    const auto onBoard = [](const art::SpriteEntry& s) {
        return s.size.x <= 1.5f && s.name.compare(0, 3, "ui/") != 0;
    };
    for (const auto& s : sprites)
        if (onBoard(s)) ++count;
    // Integer division rounded up: 13 sprites need (13 + 5) / 6 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    art::Canvas sheet(static_cast<int>(cellW * columns), static_cast<int>(cellH * static_cast<float>(rows)), 1);
    sheet.FillAll(art::Paint::Linear({0, 0}, {0.55f, 0.6f, 0.66f, 1}, {0, cellH * static_cast<float>(rows)}, {0.35f, 0.38f, 0.44f, 1}));
    int i = 0;
    for (const auto& s : sprites) {
        if (!onBoard(s)) continue;
        const float x = static_cast<float>(i % columns) * cellW + cellW * 0.5f, y = static_cast<float>(i / columns) * cellH;
        Place(sheet, art::PaintSprite(s.name, s.size, ppu), {x, y + 0.15f * ppu}, {0.5f, 0});
        const art::Image label = art::Font::Default().Render(s.name, 0.16f * ppu, {1, 1, 1, 1});
        Place(sheet, label, {x, y + cellH - 0.15f * ppu}, {0.5f, 0.5f});
        // Advances only for sprites that were drawn, so the ones filtered out leave no gaps in the
        // grid.
        ++i;
    }
    return sheet.ToImage();
}

// The menu's pictures at their native UI size (100 pixels to the unit), on a card-coloured ground.
art::Image MenuSheet() {
    std::vector<art::SpriteEntry> menu;
    for (const auto& s : art::KnownSprites())
        if (s.name.compare(0, 5, "shop_") == 0 || s.name.compare(0, 9, "portrait_") == 0 || s.name.compare(0, 8, "ui/icon_") == 0 ||
            s.name == "ui/check" || s.name == "ui/video" || s.name == "ui/stage" || s.name == "ui/frame" || s.name == "ui/slot")
            menu.push_back(s);
    const float cell = 220;
    const int columns = 8;
    const int rows = (static_cast<int>(menu.size()) + columns - 1) / columns;
    art::Canvas sheet(static_cast<int>(cell * columns), static_cast<int>(cell * static_cast<float>(rows)), 1);
    sheet.FillAll(art::Paint::Solid({0.93f, 0.9f, 0.84f, 1}));
    for (size_t i = 0; i < menu.size(); ++i) {
        const float x = static_cast<float>(i % columns) * cell + cell * 0.5f, y = static_cast<float>(i / columns) * cell;
        // Native scale unless the longer side would pass 200 px, which keeps the picture inside
        // its 220 px cell. A sprite up to 2 units long is painted at 100 pixels per unit, one 4
        // units long at 50.
        const float ppu = std::min(100.0f, 200.0f / std::max(menu[i].size.x, menu[i].size.y));
        Place(sheet, art::PaintSprite(menu[i].name, menu[i].size, ppu), {x, y + 5}, {0.5f, 0});
        const art::Image label = art::Font::Default().Render(menu[i].name, 14, {0.2f, 0.15f, 0.1f, 1});
        Place(sheet, label, {x, y + cell - 12}, {0.5f, 0.5f});
    }
    return sheet.ToImage();
}


// ---- the screens' controls

// A ui sprite at its native size (canvas units are pixels here).
art::Image Ui(const std::string& name, float scale = 1) {
    // The native size is in pixels, while PaintSprite takes units and pixels per unit, hence the
    // 0.01 and the 100. Scale changes only the second, so the control is painted afresh at the new
    // size and not resampled: 200 px at scale 1.1 comes out 220 px wide.
    for (const art::UiPainter::Entry& e : art::UiPainter::Entries())
        if (e.name == name) return art::PaintSprite(name, e.nativeSize * 0.01f, 100 * scale);
    return {};
}

// Looks up the entry for its border or native size. An unknown name falls back to the first entry,
// whereas Ui gives an empty image for it.
const art::UiPainter::Entry& UiEntry(const std::string& name) {
    for (const art::UiPainter::Entry& e : art::UiPainter::Entries())
        if (e.name == name) return e;
    return art::UiPainter::Entries().front();
}

// `src` nine-sliced to w x h with its border (left, bottom, right, top) kept, as a UI renderer
// draws a sliced image at scale 1.
art::Image NineSlice(const art::Image& src, const float border[4], int w, int h) {
    art::Image out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Maps an output coordinate back to a source one along a single axis. The two borders are
    // copied pixel for pixel and the part between is stretched by nearest sampling. With a 100 px
    // source, borders of 20 and an output of 300, 10 maps to 10, 290 maps to 90 and 150 maps to 20
    // + 130 * 60 / 260 = 50. The max calls avoid a zero middle or a division by zero when the
    // borders use up the whole length.
    const auto map = [](int x, int size, int srcSize, float lo, float hi) {
        const int l = static_cast<int>(lo), r = static_cast<int>(hi);
        if (x < l) return x;
        if (x >= size - r) return srcSize - (size - x);
        const int middle = std::max(1, srcSize - l - r);
        return l + static_cast<int>(static_cast<float>(x - l) * static_cast<float>(middle) / static_cast<float>(std::max(1, size - l - r)));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(map(x, w, src.width, border[0], border[2]), 0, src.width - 1);
            // Rows count from the top, so the top border (index 3) is the low side here and the
            // bottom border (index 1) the high side, the reverse of their order in the array.
            const int sy = std::clamp(map(y, h, src.height, border[3], border[1]), 0, src.height - 1);
            const std::uint8_t* p = src.Pixel(sx, sy);
            std::copy(p, p + 4, &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]);
        }
    return out;
}

// The source is painted at scale 1 because the borders are in native pixels and would no longer
// match a scaled image.
art::Image Sliced(const std::string& name, int w, int h) { return NineSlice(Ui(name), UiEntry(name).border, w, h); }

void Label(art::Canvas& sheet, const std::string& text, Vector2 centre, float px, engine::Color colour, bool outlined = true) {
    // The outline thickness follows the text size, at 9% of it.
    const art::Image label = outlined ? art::Font::Default().RenderOutlined(text, px, colour, {0.14f, 0.1f, 0.09f, 1}, px * 0.09f)
                                      : art::Font::Default().Render(text, px, colour);
    Place(sheet, label, centre, {0.5f, 0.5f});
}

// A button with its label on the face, placed by its top-left corner.
void LabelledButton(art::Canvas& sheet, const std::string& sprite, Vector2 topLeft, const std::string& text, bool pressed = false) {
    const std::string name = sprite + (pressed ? "_pressed" : "");
    const art::Image b = Ui(name);
    sheet.Blit(b, static_cast<int>(topLeft.x), static_cast<int>(topLeft.y));
    const float h = static_cast<float>(b.height);
    // As a fraction of the sprite's height. The pressed look carries its label lower: on a 200 px
    // tall sprite the text centre moves from 83 to 100.
    const float faceCentre = (pressed ? 0.5f : 0.415f) * h;
    Label(sheet, text, topLeft + Vector2{static_cast<float>(b.width) * 0.5f, faceCentre}, h * 0.34f, {1, 1, 1, 1});
}

// Every control at native size, the normal and pressed looks side by side, with names.
art::Image UiSheet() {
    const int w = 1480, h = 1560;
    art::Canvas sheet(w, h, 1);
    sheet.FillAll(art::Paint::Linear({0, 0}, {0.36f, 0.62f, 0.85f, 1}, {0, static_cast<float>(h)}, {0.55f, 0.8f, 0.7f, 1}));
    const engine::Color white{1, 1, 1, 1};
    float y = 20;
    const char* const accents[] = {"green", "blue", "gold", "red"};
    const char* const sizes[] = {"large", "medium", "small"};
    for (const char* accent : accents) {
        float x = 20;
        for (const char* size : sizes) {
            const std::string base = std::string("ui/button_") + accent + "_" + size;
            // The first letter of the size name picks the caption, with shorter text for the
            // smaller buttons.
            LabelledButton(sheet, base, {x, y}, size[0] == 'l' ? "Play" : (size[0] == 'm' ? "Next" : "x2"));
            LabelledButton(sheet, base, {x, y + 190}, "Pressed", true);
            // Steps by the normal look's native width, so the pressed button below stays in the
            // same column.
            x += UiEntry(base).nativeSize.x + 20;
        }
        Label(sheet, accent, {1400, y + 90}, 34, white);
        y += 380;
    }
    return sheet.ToImage();
}

art::Image UiIconSheet() {
    const int w = 1480, h = 620;
    art::Canvas sheet(w, h, 1);
    sheet.FillAll(art::Paint::Linear({0, 0}, {0.36f, 0.62f, 0.85f, 1}, {0, static_cast<float>(h)}, {0.55f, 0.8f, 0.7f, 1}));
    const char* const names[] = {"ui/panel", "ui/panel_inset", "ui/close", "ui/close_pressed", "ui/coin", "ui/star_full",
                                 "ui/star_empty", "ui/padlock", "ui/toggle_track_on", "ui/toggle_track_off",
                                 "ui/toggle_knob", "ui/focus_ring", "ui/hand"};
    float x = 20, y = 20, rowH = 0;
    for (const char* name : names) {
        const art::Image img = Ui(name);
        // Starts a new row when the picture would cross the 20 px right margin. The row then drops
        // by the tallest picture so far plus 60 px, which leaves room for the names written 22 px
        // beneath the pictures.
        if (x + static_cast<float>(img.width) > static_cast<float>(w) - 20) {
            x = 20;
            y += rowH + 60;
            rowH = 0;
        }
        sheet.Blit(img, static_cast<int>(x), static_cast<int>(y));
        Label(sheet, name, {x + static_cast<float>(img.width) * 0.5f, y + static_cast<float>(img.height) + 22}, 20, {1, 1, 1, 1}, false);
        // Narrow pictures still take up 150 px, because the name centred under them can be wider
        // than the picture.
        x += static_cast<float>(std::max(img.width, 150)) + 30;
        rowH = std::max(rowH, static_cast<float>(img.height));
    }
    return sheet.ToImage();
}

// The controls together as a result screen would use them, over a dimmed board, at phone size.
art::Image UiMock() {
    const int w = 1080, h = 1920;
    art::Canvas sheet(w, h, 1);
    // 12 units at 96 pixels each make 1152 px, 72 more than the screen, so the shift of -36 crops
    // both sides equally. The height is exactly 20 * 96 = 1920.
    sheet.Blit(art::PaintSprite("theme1_bg1", {12, 20}, 96), -36, 0);
    sheet.Blit(art::PaintSprite("theme1_bg2", {12, 20}, 96), -36, 0);
    // Has to come after the backdrop and before the card, so that only the board is darkened.
    sheet.FillAll(art::Paint::Solid({0.05f, 0.06f, 0.12f, 0.55f}));
    const engine::Color white{1, 1, 1, 1}, gold{1, 0.84f, 0.3f, 1}, brown{0.36f, 0.22f, 0.12f, 1};
    // The card.
    sheet.Blit(Sliced("ui/panel", 920, 1300), 80, 360);
    sheet.Blit(Ui("ui/close"), 880, 330);
    Label(sheet, "Level 7", {540, 470}, 96, white);
    // Stars: the middle one raised and larger.
    Place(sheet, Ui("ui/star_full", 1.1f), {350, 640}, {0.5f, 0.5f});
    Place(sheet, Ui("ui/star_full", 1.45f), {540, 600}, {0.5f, 0.5f});
    Place(sheet, Ui("ui/star_empty", 1.1f), {730, 640}, {0.5f, 0.5f});
    // The reward.
    sheet.Blit(Sliced("ui/panel_inset", 520, 130), 280, 740);
    Place(sheet, Ui("ui/coin"), {400, 805}, {0.5f, 0.5f});
    Label(sheet, "+120", {580, 805}, 72, gold);
    // Settings-like rows.
    Label(sheet, "Music", {330, 960}, 52, brown, false);
    sheet.Blit(Ui("ui/toggle_track_on"), 600, 908);
    // The knob's centre lies 52 px in from the right end of a track taken as 200 px wide and 100
    // px high. The off row below mirrors this from the left end. These positions are written out
    // by hand and have to follow any change to the track's native size.
    Place(sheet, Ui("ui/toggle_knob"), {600 + 200 - 52, 908 + 50}, {0.5f, 0.5f});
    Label(sheet, "Sound", {330, 1090}, 52, brown, false);
    sheet.Blit(Ui("ui/toggle_track_off"), 600, 1038);
    Place(sheet, Ui("ui/toggle_knob"), {600 + 52, 1038 + 50}, {0.5f, 0.5f});
    // The next level, still locked, in a slot.
    sheet.Blit(Sliced("ui/panel_inset", 150, 150), 820, 960);
    Place(sheet, Ui("ui/padlock"), {895, 1035}, {0.5f, 0.5f});
    // Buttons: go, neutral, reward (one pressed).
    LabelledButton(sheet, "ui/button_green_large", {260, 1200}, "Next");
    LabelledButton(sheet, "ui/button_blue_medium", {140, 1400}, "Home");
    LabelledButton(sheet, "ui/button_gold_medium", {560, 1400}, "x2 Coins", true);
    // The tutorial points at the go button.
    sheet.Blit(Sliced("ui/focus_ring", 640, 256), 220, 1160);
    const art::Image hand = Ui("ui/hand", 1.2f);
    // The pivot is a spot near the top of the hand picture, 36% across and 3% down. That spot
    // lands on (620, 1300), inside the focus ring, whatever scale the hand is painted at.
    Place(sheet, hand, {620, 1300}, {0.36f, 0.03f});
    Label(sheet, "Tap to continue", {540, 1780}, 54, white);
    return sheet.ToImage();
}

// Writes a 44-byte header followed by 16-bit mono PCM. Numbers go out in the machine's own byte
// order, and WAV expects little-endian, so this relies on a little-endian host.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own tag and size field, 8 bytes, so it is 44 - 8 = 36 plus the
    // sample data. The format block is 16 bytes long and declares PCM with one channel.
    out.write("RIFF", 4); u32(36 + bytes); out.write("WAVEfmt ", 8); u32(16); u16(1); u16(1);
    // Bytes per second and bytes per frame both follow from one 2-byte sample per frame: a rate of
    // 44100 gives 88200 and 2. Changing the channel count or sample width means changing these
    // together.
    u32(static_cast<std::uint32_t>(rate)); u32(static_cast<std::uint32_t>(rate * 2)); u16(2); u16(16);
    out.write("data", 4); u32(bytes);
    // Samples are expected in the range -1 to 1, where 1 becomes 32767 and -1 becomes -32767.
    for (float s : samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))));
    // A stream stays failed once a write has failed, so an error from an earlier write still shows
    // here.
    return static_cast<bool>(out);
}

// The sounds.json entries, read with a plain scan so this tool needs only the art library.
struct SoundEntry {
    // The synth text is handed as it stands to the synthesiser, and length is in seconds.
    std::string name, synth;
    float length = 0;
};

// Scans the text without parsing JSON, so it depends on the layout: entries follow the "sounds"
// key, each opens with {"name" without a space after the brace, and each has a length and a synth.
// A file that cannot be opened gives an empty list.
std::vector<SoundEntry> ReadSounds(const std::string& path) {
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<SoundEntry> out;
    // Returns the value of the first such key at or after `from`, and sets `end` to where that
    // value stops. Quoted text runs to the next quote, so escaped quotes are not understood;
    // anything else runs to the next comma or brace. The search is not confined to one entry, so a
    // key absent here would be taken from a later one.
    const auto field = [&](size_t from, const std::string& key, size_t& end) -> std::string {
        const size_t k = text.find("\"" + key + "\"", from);
        // `end` is left untouched when the key is not found.
        if (k == std::string::npos) return {};
        size_t v = text.find(':', k) + 1;
        while (v < text.size() && text[v] == ' ') ++v;
        if (text[v] == '"') {
            end = text.find('"', v + 1);
            return text.substr(v + 1, end - v - 1);
        }
        end = text.find_first_of(",}", v);
        return text.substr(v, end - v);
    };
    for (size_t at = text.find("\"sounds\""); (at = text.find("{\"name\"", at)) != std::string::npos;) {
        SoundEntry e;
        size_t end = at;
        e.name = field(at, "name", end);
        e.length = std::stof(field(at, "length", end));
        e.synth = field(at, "synth", end);
        out.push_back(e);
        // Continues after the synth value, so the next search finds the following entry and not
        // this one again.
        at = end;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: art-preview <output folder> [pixels per unit]\n");
        // Exit codes: 2 for wrong usage, 1 when some output failed, 0 when everything was written.
        return 2;
    }
    // The folder has to exist already, as nothing here creates it.
    const std::string dir = argv[1];
    const float ppu = argc > 2 ? std::stof(argv[2]) : 90;
    bool ok = WritePng(dir + "/sprites.png", Sheet(ppu));
    // The write stands to the left of && so that it runs even after an earlier failure. Turned
    // round, the first failure would silently skip every later file.
    ok = WritePng(dir + "/menu.png", MenuSheet()) && ok;
    ok = WritePng(dir + "/ui-buttons.png", UiSheet()) && ok;
    ok = WritePng(dir + "/ui-icons.png", UiIconSheet()) && ok;
    ok = WritePng(dir + "/ui-mock.png", UiMock()) && ok;
    // One strip of the items and badges at a size where their detail shows.
    {
        art::Canvas strip(static_cast<int>(6 * 0.8f * ppu), static_cast<int>(1.6f * ppu), 1);
        strip.FillAll(art::Paint::Solid({0.55f, 0.6f, 0.66f, 1}));
        const char* items[] = {"item_food", "item_sword", "item_key", "item_padlock", "item_spikes", "item_trap"};
        for (int i = 0; i < 6; ++i) {
            // Six cells of 0.8 units each, with the item centred in its cell: the first at 0.4
            // units, the last at 4.4.
            const Vector2 at{(0.4f + 0.8f * static_cast<float>(i)) * ppu, 0.45f * ppu};
            Place(strip, art::PaintSprite(items[i], {0.6f, 0.6f}, ppu), at, {0.5f, 0.5f});
        }
        Badge(strip, "hero", "12", {0.8f * ppu, 1.2f * ppu}, ppu);
        Badge(strip, "enemy", "7", {2.2f * ppu, 1.2f * ppu}, ppu);
        Badge(strip, "item", "x2", {3.4f * ppu, 1.2f * ppu}, ppu);
        Badge(strip, "item", "x0.5", {4.4f * ppu, 1.2f * ppu}, ppu);
        ok = WritePng(dir + "/items.png", strip.ToImage()) && ok;
    }
    // Half scale, since a scene spans 12 x 20 units: the default of 90 gives 540 x 900 px.
    for (int theme = 1; theme <= 3; ++theme) ok = WritePng(dir + "/scene-theme" + std::to_string(theme) + ".png", Scene(theme, ppu * 0.5f)) && ok;
    ok = WritePng(dir + "/arena.png", art::PaintSprite("arena_bg", {12, 20}, ppu * 0.5f)) && ok;
    // The content folder is fixed when the tool is built and does not depend on the output folder.
    const std::string sounds = std::string(QM_PREVIEW_CONTENT_DIR) + "/sounds.json";
    for (const SoundEntry& e : ReadSounds(sounds)) {
        // A sound that cannot be made is reported by name and makes the exit code 1, but the
        // others are still written.
        const engine::Result<std::vector<float>> r = art::TrySynthesize(e.synth, e.length, 44100);
        if (!r.ok()) {
            std::fprintf(stderr, "%s: %s\n", e.name.c_str(), r.error().c_str());
            ok = false;
            continue;
        }
        // Figures for judging a sound without hearing it. The mean shows a constant offset from
        // zero, and join is the jump from the last sample back to the first, which would click if
        // the sound were looped.
        double peak = 0, sum = 0, energy = 0;
        for (float s : *r) {
            peak = std::max(peak, static_cast<double>(std::abs(s)));
            sum += s;
            energy += static_cast<double>(s) * s;
        }
        const double n = static_cast<double>(r->size());
        std::printf("%-14s %6.2fs peak %.3f rms %.3f mean %+.5f join %.4f\n", e.name.c_str(), static_cast<double>(e.length), peak,
                    std::sqrt(energy / n), sum / n, static_cast<double>(std::abs(r->back() - r->front())));
        ok = WriteWav(dir + "/" + e.name + ".wav", *r, 44100) && ok;
    }
    return ok ? 0 : 1;
}
