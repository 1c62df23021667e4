// Paints the menu's own pictures: the rounded cards and buttons (nine-sliced by the UI), the
// switch's tracks and knobs, the coin, marks and the white icons the menu's buttons carry.
//
// Called by PaintSprite for the "menu_" names (the list is KnownSprites'); the picture fills the
// sprite's size, corners inside the slice borders screens::MenuArt gives. Icons are white with the
// dark outline, so they read on any button colour. Unknown names return an empty image.
#pragma once

#include <string>

#include "art/Canvas.h"
#include "art/Image.h"

namespace art {

class MenuArtPainter {
public:
    static Image Paint(const std::string& name, engine::Vector2 sizeWorld, float pixelsPerUnit);
    // Every name this painter paints, with its size in world units.
    static const std::vector<std::pair<const char*, engine::Vector2>>& Names();

private:
    static bool Card(Canvas& c, const std::string& name);
    static bool Button(Canvas& c, const std::string& name);
    static bool Mark(Canvas& c, const std::string& name);
    static bool Icon(Canvas& c, const std::string& icon);
};

}  // namespace art
