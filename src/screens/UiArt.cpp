// The screens' sprite table.
#include "screens/UiArt.h"

#include <algorithm>
#include <map>

namespace screens {

namespace {

std::vector<UiArt::Entry> MakeEntries() {
    std::vector<UiArt::Entry> out;
    auto add = [&](std::string name, float w, float h, engine::ui::Border border = {}) {
        out.push_back({std::move(name), {w, h}, border});
    };
    add("ui/panel", 240, 240, {72, 80, 72, 72});
    add("ui/slot", 240, 240, {72, 80, 72, 72});
    add("ui/panel_inset", 160, 160, {40, 40, 40, 40});
    struct Size {
        const char* name;
        float w, h;
        engine::ui::Border border;
    };
    const Size sizes[] = {{"large", 560, 176, {80, 96, 80, 72}}, {"medium", 400, 148, {68, 82, 68, 60}}, {"small", 240, 120, {56, 66, 56, 48}}};
    for (const char* colour : {"green", "blue", "gold", "red", "grey"})
        for (const Size& size : sizes)
            for (const char* state : {"", "_pressed"})
                add(std::string("ui/button_") + colour + "_" + size.name + state, size.w, size.h, size.border);
    add("ui/close", 120, 120);
    add("ui/close_pressed", 120, 120);
    add("ui/coin", 96, 96);
    add("ui/star_full", 128, 128);
    add("ui/star_empty", 128, 128);
    add("ui/padlock", 112, 136);
    add("ui/toggle_track_on", 200, 104, {72, 0, 72, 0});
    add("ui/toggle_track_off", 200, 104, {72, 0, 72, 0});
    add("ui/toggle_knob", 96, 96);
    add("ui/focus_ring", 240, 240, {84, 84, 84, 84});
    add("ui/hand", 168, 208);
    add("ui/frame", 240, 240, {60, 60, 60, 60});
    for (const char* mark : {"stage", "check", "video"}) add(std::string("ui/") + mark, 100, 100);
    add("ui/sparkles", 120, 120);
    for (const char* icon : {"settings", "map", "skin", "library", "shop", "gift", "trophy", "friends", "castle", "quest", "noads",
                             "close", "star", "globe", "play", "music", "sound"})
        add(std::string("ui/icon_") + icon, 100, 100);
    return out;
}

const UiArt::Entry* Find(const std::string& name) {
    static const std::map<std::string, const UiArt::Entry*> byName = [] {
        std::map<std::string, const UiArt::Entry*> m;
        for (const UiArt::Entry& e : UiArt::Entries()) m[e.name] = &e;
        return m;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

// The world's pictures the menu shows, in world units.
engine::Vector2 WorldSizeOf(const std::string& name) {
    if (name.compare(0, 6, "theme1") == 0 && name.find("_bg") != std::string::npos) return {12, 20};
    if (name.compare(0, 6, "theme1") == 0) return {1, 1.5f};
    if (name == "item_padlock") return {0.6f, 0.6f};
    return {1, 1};
}

}  // namespace

const std::vector<UiArt::Entry>& UiArt::Entries() {
    static const std::vector<Entry> entries = MakeEntries();
    return entries;
}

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
    if (b.left + b.right > size.x) scale = std::min(scale, size.x / (b.left + b.right));
    if (b.bottom + b.top > size.y) scale = std::min(scale, size.y / (b.bottom + b.top));
    return scale;
}

}  // namespace screens
