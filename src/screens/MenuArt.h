// The menu's pictures by name, each made once per thread and handed around (a sprite is compared
// by identity). Sizes are world units, so an image's native size is 100 canvas units per unit.
//
// Names: "menu_panel" (rounded card, nine-sliced), "menu_btn_green" / "_blue" / "_red" / "_gold"
// / "_grey" (rounded buttons, nine-sliced), "menu_slot" (a skin slot's card), "menu_frame" (the
// library's selection frame), "menu_coin", "menu_switch_on" / "_off" (switch tracks),
// "menu_knob_on" / "_off" (switch handles), "menu_check", "menu_video", "menu_icon_<what>"
// (settings, map, skin, library, shop, gift, trophy, friends, castle, quest, noads, back, star,
// globe, play), the world's "item_padlock" and the theme backdrops. Painted by the art library.
#pragma once

#include <string>

#include "engine/draw/Sprite.h"
#include "engine/ui/Image.h"

namespace screens {

class MenuArt {
public:
    MenuArt() = delete;
    // The sprite of that name (made on first use); unknown names get a 1×1 unit sprite.
    static engine::SpritePtr Sprite(const std::string& name);
    // The corner size a nine-sliced menu sprite is painted with, in canvas units.
    static engine::ui::Border SliceOf(const std::string& name);
};

}  // namespace screens
