// The screens' pictures by name, each made once per thread and handed around (a sprite is compared
// by identity). A "ui/..." sprite is made at its native size in canvas units / 100, so an image's
// native size is the picture's own and its slice border fits it. The names, sizes and borders are
// art::UiPictures' table, the one the art library paints by.
//
// Names: "ui/panel" (the cream card), "ui/slot" (the lighter card a panel holds), "ui/panel_inset",
// "ui/button_<green|blue|gold|red|grey>_<large|medium|small>[_pressed]", "ui/close[_pressed]",
// "ui/coin", "ui/star_full" / "ui/star_empty", "ui/padlock", "ui/toggle_track_on" / "_off",
// "ui/toggle_knob", "ui/focus_ring", "ui/hand", "ui/frame" (the library's selection), "ui/stage",
// "ui/check", "ui/video", "ui/sparkles" (a tile of the menu sky's glitter), "ui/icon_<what>"
// (settings, map, skin, library, shop, gift, trophy, friends, castle, quest, noads, close, star,
// globe, play, music, sound); besides them the world's "item_padlock" and the theme backdrops
// ("theme1_bg1", ...).
#pragma once

#include <string>
#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/ui/Image.h"
#include "art/UiPictures.h"

namespace screens {

class UiArt {
public:
    UiArt() = delete;
    using Entry = art::UiPictures::Picture;
    // Every "ui/..." picture, as the art library paints it.
    static const std::vector<Entry>& Entries();

    // The sprite of that name (made on first use); unknown names get a 1×1 unit sprite.
    static engine::SpritePtr Sprite(const std::string& name);
    // The same picture pushed in ("<name>_pressed"), or null when it has none.
    static engine::SpritePtr Pressed(const std::string& name);
    // The slice border of a nine-sliced picture, in canvas units ({} for the others).
    static engine::ui::Border SliceOf(const std::string& name);
    // The factor for Image::SetSliced that keeps the corners from overlapping on a control of
    // `size` smaller than the picture's borders (1 when they fit).
    static float SliceScale(const std::string& name, engine::Vector2 size);
    // A button picture of a colour (green, blue, gold, red, grey) in the medium size the screens
    // stretch to any size.
    static std::string ButtonName(const std::string& colour) { return "ui/button_" + colour + "_medium"; }
};

}  // namespace screens
