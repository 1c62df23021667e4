// Paints the tutorial's ring on the board: "tut_focus", a glowing gold ring lying on a tower's top
// (the pointing hand is the UI's own "ui/hand"). Called by PaintSprite.
#pragma once

#include "art/Image.h"
#include "engine/data/Math.h"

namespace art {

class TutorialPainter {
public:
    static Image Focus(engine::Vector2 sizeWorld, float pixelsPerUnit);
};

}  // namespace art
