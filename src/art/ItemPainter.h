// Paints the six item kinds that sit on blocks: food, sword, key, padlock, spikes and trap.
//
// Called by PaintSprite for the "item_*" names; each item fills a square picture (0.6 units in the
// game), centred, with the dark outline every figure wears. Unknown kinds return an empty image.
#pragma once

#include <string>

#include "art/Canvas.h"
#include "art/Image.h"

namespace art {

class ItemPainter {
public:
    static Image Paint(const std::string& kind, engine::Vector2 sizeWorld, float pixelsPerUnit);

private:
    static void Food(Canvas& c);
    static void Sword(Canvas& c);
    static void Key(Canvas& c);
    static void Padlock(Canvas& c);
    static void Spikes(Canvas& c);
    static void Trap(Canvas& c);
};

}  // namespace art
