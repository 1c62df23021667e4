// Paints the board's stone pillars: the isometric block of a theme in its four looks.
//
// Called by PaintSprite for the "theme{n}_block_*" names. The picture follows the block's pivot
// rule: the top vertex of the diamond face is the top-centre of the image, the face spans the top
// third (0.5 of 1.5 units), and the pillar's two side faces run down to the bottom.
#pragma once

#include "art/Canvas.h"
#include "art/Image.h"

namespace art {

class BlockPainter {
public:
    enum class Look { Normal, Unlock, NormalHold, UnlockHold };
    static Image Paint(int theme, Look look, engine::Vector2 sizeWorld, float pixelsPerUnit);
    // The outline band width in units, the same for every figure and block.
    static constexpr float kOutline = 0.035f;
};

}  // namespace art
