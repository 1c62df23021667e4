// The screens' sprites, made at the sizes of art::UiPictures' table.
#include "screens/UiArt.h"

#include <algorithm>
#include <map>

namespace screens {

namespace {

// Resolves picture names against the art::UiPictures table and turns them into sprites, pressed
// variants and slice borders. Sprites stay in a per-thread map, so asking again for a name gives
// the same object. A name the table lacks still gets a sprite, sized by a few rules on the name.
const UiArt::Entry* Find(const std::string& name) { return art::UiPictures::Find(name); }

// The world's pictures the menu shows, in world units.
engine::Vector2 WorldSizeOf(const std::string& name) {
    // Has to come before the plain "theme1" rule, which would match the backdrops too and size
    // them 1 by 1.5.
    if (name.compare(0, 6, "theme1") == 0 && name.find("_bg") != std::string::npos) return {12, 20};
    if (name.compare(0, 6, "theme1") == 0) return {1, 1.5f};
    if (name == "item_padlock") return {0.6f, 0.6f};
    return {1, 1};
}

}  // namespace

const std::vector<UiArt::Entry>& UiArt::Entries() { return art::UiPictures::All(); }

engine::SpritePtr UiArt::Sprite(const std::string& name) {
    thread_local std::map<std::string, engine::SpritePtr> made;
    engine::SpritePtr& s = made[name];
    if (!s) {
        const Entry* e = Find(name);
        s = engine::Sprite::Create(name, e ? e->nativeSize * (1.0f / engine::ui::Image::kUnitsPerWorldUnit) : WorldSizeOf(name));
    }
    return s;
}

engine::SpritePtr UiArt::Pressed(const std::string& name) {
    return Find(name + "_pressed") ? Sprite(name + "_pressed") : nullptr;
}

engine::ui::Border UiArt::SliceOf(const std::string& name) {
    const Entry* e = Find(name);
    return e ? e->border : engine::ui::Border{};
}

float UiArt::SliceScale(const std::string& name, engine::Vector2 size) {
    const engine::ui::Border b = SliceOf(name);
    float scale = 1;
    // Borders of 30 and 30 on a width of 40 give 40 / 60, about 0.67; the smaller factor of the
    // two axes wins.
    if (b.left + b.right > size.x) scale = std::min(scale, size.x / (b.left + b.right));
    if (b.bottom + b.top > size.y) scale = std::min(scale, size.y / (b.bottom + b.top));
    return scale;
}

}  // namespace screens
