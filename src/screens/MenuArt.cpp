// The menu's sprite table.
#include "screens/MenuArt.h"

#include <map>

namespace screens {

namespace {

// Makes menu sprites by name, deriving size and slice border from the name alone. Sprite calls
// SizeOf on the first request and stores the result; later requests on that thread return the same
// pointer. The size rules run from top to bottom and the first match wins, so a "theme1" name
// containing "_bg" must be tested before the general "theme1" rule: it gets 12 by 20, not 1 by
// 1.5.
engine::Vector2 SizeOf(const std::string& name) {
    if (name == "menu_panel") return {3, 3};
    if (name.compare(0, 9, "menu_btn_") == 0) return {3, 1.4f};
    if (name == "menu_slot") return {3, 4};
    if (name == "menu_frame") return {2.4f, 2.4f};
    if (name == "menu_switch_on" || name == "menu_switch_off") return {1.8f, 0.9f};
    if (name == "menu_knob_on" || name == "menu_knob_off") return {0.8f, 0.8f};
    if (name.compare(0, 6, "theme1") == 0 && name.find("_bg") != std::string::npos) return {12, 20};
    if (name.compare(0, 6, "theme1") == 0) return {1, 1.5f};
    if (name == "item_padlock") return {0.6f, 0.6f};
    if (name == "menu_sparkles") return {1.2f, 1.2f};
    return {1, 1};  // coins, marks and icons
}

}  // namespace

engine::SpritePtr MenuArt::Sprite(const std::string& name) {
    thread_local std::map<std::string, engine::SpritePtr> made;
    // A new name inserts a null entry, and the reference lets the assignment below fill it in
    // place.
    engine::SpritePtr& s = made[name];
    if (!s) s = engine::Sprite::Create(name, SizeOf(name));
    return s;
}

engine::ui::Border MenuArt::SliceOf(const std::string& name) {
    if (name == "menu_panel" || name == "menu_slot") return {70, 70, 70, 70};
    if (name == "menu_frame") return {60, 60, 60, 60};
    if (name.compare(0, 9, "menu_btn_") == 0) return {60, 60, 60, 60};
    return {};
}

}  // namespace screens
