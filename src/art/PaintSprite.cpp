// Sprite names to painters, with the resolution limits applied.
#include "art/PaintSprite.h"

#include <algorithm>
#include <cmath>

#include "art/BackdropPainter.h"
#include "art/BlockPainter.h"
#include "art/EffectPainter.h"
#include "art/FigurePortrait.h"
#include "art/ItemPainter.h"
#include "art/ShopIconPainter.h"
#include "art/TutorialPainter.h"
#include "art/UiPainter.h"

namespace art {

namespace {

// Routes a sprite name to the painter for its prefix and settles the pixel resolution first.
// PaintSprite and PaintSpritePart share the same path: Paintable rejects bad sizes, Resolution
// limits the scale, Dispatch paints, and an empty result becomes the placeholder. KnownSprites is
// a separate list of names and sizes that PaintsSprite searches, so a name added to Dispatch has
// to be added there too.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// "theme2_block_unlock" -> theme 2, rest "block_unlock"; false for anything not so shaped.
bool SplitTheme(const std::string& name, int& theme, std::string& rest) {
    // The length test comes before the index, and 8 characters leave at least one for `rest` after
    // the seven of "theme2_".
    if (!StartsWith(name, "theme") || name.size() < 8 || name[6] != '_') return false;
    if (name[5] < '1' || name[5] > '3') return false;
    theme = name[5] - '0';
    rest = name.substr(7);
    return true;
}

const char* const kItems[] = {"food", "sword", "key", "padlock", "spikes", "trap"};
const char* const kParticles[] = {"soft", "spark", "star", "glint"};
// The empty entry stands for the plain "badge", which has no suffix.
const char* const kBadges[] = {"", "hero", "enemy", "item"};
const char* const kShopIcons[] = {"coins_1", "coins_2", "coins_3", "remove_ad"};
// The library's portraits: a figure file under content/skeletons/, and a skin after "@".
const char* const kPortraits[] = {"hero@01", "hero@02", "hero@03", "hero@04", "hero@05",
                                  "hero@06", "hero@07", "hero@08", "hero@09", "princess",
                                  "enemy_lich", "skeleton_warrior", "red_dragon", "enemy_mightygorgon", "zeus"};

// An empty image means that no painter took the name, and both callers then substitute the
// placeholder. Only the backdrop painters receive `window`; the others ignore it and paint the
// whole picture.
Image Dispatch(const std::string& name, engine::Vector2 size, float ppu, const Canvas::Window* window = nullptr) {
    int theme = 0;
    std::string rest;
    if (SplitTheme(name, theme, rest)) {
        if (rest == "block_normal") return BlockPainter::Paint(theme, BlockPainter::Look::Normal, size, ppu);
        if (rest == "block_unlock") return BlockPainter::Paint(theme, BlockPainter::Look::Unlock, size, ppu);
        if (rest == "block_normal_hold") return BlockPainter::Paint(theme, BlockPainter::Look::NormalHold, size, ppu);
        if (rest == "block_unlock_hold") return BlockPainter::Paint(theme, BlockPainter::Look::UnlockHold, size, ppu);
        if (rest == "bg1") return BackdropPainter::Far(theme, size, ppu, window);
        if (rest == "bg2") return BackdropPainter::Mid(theme, size, ppu, window);
        // A themed name with an unknown rest stops here, since none of the prefixes below could
        // match it.
        return {};
    }
    if (name == "arena_bg") return BackdropPainter::Arena(size, ppu, window);
    if (name == "arena_bolt") return BackdropPainter::ArenaBolt(size, ppu, window);
    if (name == "battle_blur") return BackdropPainter::Veil(size, ppu, window);
    // The number passed to substr is the length of the prefix just tested, here the five
    // characters of "item_"; change both together.
    if (StartsWith(name, "item_")) return ItemPainter::Paint(name.substr(5), size, ppu);
    if (StartsWith(name, "particle_")) return EffectPainter::Particle(name.substr(9), size, ppu);
    if (name == "tut_focus") return TutorialPainter::Focus(size, ppu);
    if (name == "badge") return EffectPainter::Badge("", size, ppu);
    if (StartsWith(name, "badge_")) return EffectPainter::Badge(name.substr(6), size, ppu);
    if (StartsWith(name, "shop_")) return ShopIconPainter::Paint(name.substr(5), size, ppu);
    if (StartsWith(name, "portrait_")) return FigurePortrait::Paint(name.substr(9), size, ppu);
    if (StartsWith(name, "ui/")) return UiPainter::Paint(name.substr(3), size, ppu);
    return {};
}

bool Paintable(engine::Vector2 sizeWorld, float pixelsPerUnit) {
    // The comparisons are false for NaN, but infinity would pass them, so isfinite is needed as
    // well. Resolution divides by the sides and relies on both being above zero.
    return sizeWorld.x > 0 && sizeWorld.y > 0 && pixelsPerUnit > 0 && std::isfinite(sizeWorld.x) && std::isfinite(sizeWorld.y) &&
           std::isfinite(pixelsPerUnit);
}

// The resolution a sprite is really painted at, within the limits.
float Resolution(const std::string& spriteName, engine::Vector2 sizeWorld, float pixelsPerUnit) {
    float ppu = pixelsPerUnit;
    const float longest = std::max(sizeWorld.x, sizeWorld.y), shortest = std::min(sizeWorld.x, sizeWorld.y);
    // A soft veil over the whole view needs no detail; painting it sharp would only cost memory.
    if (spriteName == "battle_blur") ppu = std::min(ppu, 8.0f);
    // A 0.25 unit particle at 32 pixels per unit would be 8 pixels wide, so the scale rises to 16
    // / 0.25 = 64.
    if (shortest * ppu < kMinSide) ppu = kMinSide / shortest;
    // The cap comes last so that it wins over the minimum for very long, thin sprites. A 12 by 20
    // backdrop at 200 pixels per unit would be 4000 high; the scale drops to 2048 / 20 = 102.4,
    // giving 1229 by 2048.
    if (longest * ppu > kMaxSide) ppu = kMaxSide / longest;
    return ppu;
}

}  // namespace

Image PaintSprite(const std::string& spriteName, engine::Vector2 sizeWorld, float pixelsPerUnit) {
    // An unusable size returns an empty image before the placeholder is considered, because that
    // needs a valid size too.
    if (!Paintable(sizeWorld, pixelsPerUnit)) return {};
    const float ppu = Resolution(spriteName, sizeWorld, pixelsPerUnit);
    Image img = Dispatch(spriteName, sizeWorld, ppu);
    if (img.Empty()) img = EffectPainter::Placeholder(sizeWorld, ppu);
    return img;
}

PaintedPart PaintSpritePart(const std::string& spriteName, engine::Vector2 sizeWorld, float pixelsPerUnit, engine::Vector2 partMin,
                            engine::Vector2 partMax) {
    PaintedPart out;
    if (!Paintable(sizeWorld, pixelsPerUnit)) return out;
    const float ppu = Resolution(spriteName, sizeWorld, pixelsPerUnit);
    // The same pixel size every painter gives its canvas.
    const int w = static_cast<int>(std::lround(sizeWorld.x * ppu)), h = static_cast<int>(std::lround(sizeWorld.y * ppu));
    // The low edge rounds down and the high edge rounds up, so the box covers every pixel the part
    // touches. With 2048 rows, the fraction 0.3 is 614.4, which becomes 614 as a low edge and 615
    // as a high one. The clamp keeps fractions outside 0..1 within the picture.
    const auto lo = [](float f, int n) { return std::clamp(static_cast<int>(std::floor(f * static_cast<float>(n))), 0, n); };
    const auto hi = [](float f, int n) { return std::clamp(static_cast<int>(std::ceil(f * static_cast<float>(n))), 0, n); };
    Canvas::Window window{lo(partMin.x, w), lo(partMin.y, h), hi(partMax.x, w), hi(partMax.y, h)};
    // A window is used only if it is not empty and leaves something out. Otherwise Dispatch gets
    // null and paints the whole picture.
    const bool part = w > 0 && h > 0 && window.x1 > window.x0 && window.y1 > window.y0 &&
                      (window.x0 > 0 || window.y0 > 0 || window.x1 < w || window.y1 < h);
    out.image = Dispatch(spriteName, sizeWorld, ppu, part ? &window : nullptr);
    if (out.image.Empty()) out.image = EffectPainter::Placeholder(sizeWorld, ppu);
    // Start by assuming the image is whole, with its offset left as PaintedPart sets it; the test
    // below corrects this for a real part.
    out.fullWidth = out.image.width;
    out.fullHeight = out.image.height;
    // A backdrop paints just the window; every other painter gives the whole picture.
    if (part && out.image.width == window.x1 - window.x0 && out.image.height == window.y1 - window.y0) {
        // The image's size is the only sign that the painter honoured the window. A placeholder or
        // a whole picture normally differs from the window's size and keeps the values set above.
        out.fullWidth = w;
        out.fullHeight = h;
        out.x0 = window.x0;
        out.y0 = window.y0;
    }
    return out;
}

bool PaintsSprite(const std::string& spriteName) {
    // Builds the whole list on each call, so a caller asking often should keep the answer.
    for (const SpriteEntry& e : KnownSprites())
        if (e.name == spriteName) return true;
    return false;
}

std::vector<std::string> SpriteFamily(const std::string& spriteName) {
    int theme = 0;
    std::string rest;
    std::vector<std::string> out;
    // Only themed names have a family; others return an empty list, as do the themed backdrops,
    // which fail the block test below.
    if (!SplitTheme(spriteName, theme, rest)) return out;
    const char* const looks[] = {"block_normal", "block_unlock", "block_normal_hold", "block_unlock_hold"};
    bool block = false;
    for (const char* look : looks) block = block || rest == look;
    if (!block) return out;
    // Seven characters are the theme part with its underscore: "theme2_block_unlock" gives
    // "theme2_", and the result is that theme's three other looks.
    const std::string prefix = spriteName.substr(0, 7);
    for (const char* look : looks)
        if (rest != look) out.push_back(prefix + look);
    return out;
}

std::vector<SpriteEntry> KnownSprites() {
    std::vector<SpriteEntry> out;
    // The themes 1 to 3 match the digits SplitTheme accepts; widen both together.
    for (int t = 1; t <= 3; ++t) {
        const std::string p = "theme" + std::to_string(t) + "_";
        for (const char* look : {"block_normal", "block_unlock", "block_normal_hold", "block_unlock_hold"})
            out.push_back({p + look, {1, 1.5f}});
        out.push_back({p + "bg1", {12, 20}});
        out.push_back({p + "bg2", {12, 20}});
    }
    out.push_back({"arena_bg", {12, 20}});
    out.push_back({"arena_bolt", {3, 3}});
    out.push_back({"battle_blur", {60, 60}});
    for (const char* item : kItems) out.push_back({std::string("item_") + item, {0.6f, 0.6f}});
    // `*badge` is the first character, zero for the empty entry, which therefore becomes "badge"
    // without a trailing underscore.
    for (const char* badge : kBadges) out.push_back({*badge ? std::string("badge_") + badge : std::string("badge"), {0.7f, 0.4f}});
    for (const char* particle : kParticles) out.push_back({std::string("particle_") + particle, {0.25f, 0.25f}});
    // The menu's pictures: world units, 100 canvas units to the unit.
    for (const char* icon : kShopIcons) out.push_back({std::string("shop_") + icon, {2, 2}});
    for (const char* portrait : kPortraits) out.push_back({std::string("portrait_") + portrait, {1.8f, 1.8f}});
    out.push_back({"tut_focus", {1.5f, 0.9f}});
    // The screens' pictures, at their native size in canvas units / 100 (engine::ui::Image::kUnitsPerWorldUnit).
    for (const UiPainter::Entry& e : UiPainter::Entries()) out.push_back({e.name, e.nativeSize * 0.01f});
    return out;
}

}  // namespace art
