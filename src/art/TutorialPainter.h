// Paints the tutorial's pointers on the board: "tut_focus", a glowing gold ring lying on a tower's
// top, and "tut_hand", a pointing hand whose fingertip is at the top, 30 % in from the left (the
// sprite's pivot). Called by PaintSprite.
#pragma once

#include "art/Image.h"
#include "engine/data/Math.h"

namespace art {

class TutorialPainter {
public:
    static Image Focus(engine::Vector2 sizeWorld, float pixelsPerUnit);
    static Image Hand(engine::Vector2 sizeWorld, float pixelsPerUnit);
};

}  // namespace art
