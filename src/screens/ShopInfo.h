// One entry of the shop catalogue: a coin pack or ad removal, as the shop list shows it.
//
// A plain record owned by the catalogue (ShopDatas); list items point at it and never change it.
#pragma once

#include <string>

#include "engine/draw/Sprite.h"
#include "screens/ShopType.h"

namespace screens {

struct ShopInfo {
    int id = 0;
    ShopType shopType = ShopType::Coin;
    float price = 0;   // dollars, as shown
    int amount = 0;    // coins a Coin entry credits
    engine::SpritePtr icon;
    std::string name;  // shown for entries other than coin packs
    // Sent to the purchase service and expected back in PurchaseSuccess; unique in the catalogue.
    std::string InAppPackageName;
};

// The price as the shop shows it: "{0}$" with the price's ordinary decimal text, a point for the
// decimal mark and no trailing zeros (0.99 gives 0.99$, 2 gives 2$).
std::string PriceText(float price);

}  // namespace screens
