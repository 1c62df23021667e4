// Paints the shop's product icons: three ever bigger hoards of gold coins and the ad-removal sign.
//
// Called by PaintSprite for the "shop_" names ("shop_coins_1" to "shop_coins_3",
// "shop_remove_ad"); each fills a square picture, centred, in the dark outline every item wears.
// Unknown kinds return an empty image.
#pragma once

#include <string>

#include "art/Canvas.h"
#include "art/Image.h"

namespace art {

class ShopIconPainter {
public:
    static Image Paint(const std::string& kind, engine::Vector2 sizeWorld, float pixelsPerUnit);

    // One gold coin seen from a little above, `r` the face's half width; used by every hoard.
    static void Coin(Canvas& c, engine::Vector2 centre, float r);

private:
    static void Stack(Canvas& c, engine::Vector2 base, float r, int coins);
    static void Hoard(Canvas& c, int size);
    static void RemoveAd(Canvas& c);
};

}  // namespace art
