// The shop catalogue: the in-app products the shop lists, in the order its authors wrote them.
//
// Loaded from content ("shop.json") when the shop screen is built; the loader returns the
// catalogue or an error text in words and never throws, so a broken file leaves the shop
// unavailable and touches nothing else (the profile is never read or written here).
//
// File shape: {"data": {"0": {"shopType": "Coin", "price": 0.99, "amount": 1000,
//                             "icon": "shop_coins_1", "name": "", "InAppPackageName": "CoinPk1"}, ...}}
// Keys are the entries' ids (whole numbers from 0 up, each at most once); shopType is a ShopType
// member name; price is a finite number from 0 up; a Coin entry's amount is a whole number above
// 0 (others may leave it out); icon names a painted sprite; InAppPackageName is a non-empty
// product name, unique in the catalogue (a coin pack is credited by the entry listed under its
// name, so two entries of one name could not both be honoured).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Result.h"
#include "screens/ShopInfo.h"

namespace engine {
class Resources;
}

namespace screens {

// id → ShopInfo, iterated in authored order.
using ShopData = std::vector<std::pair<int, ShopInfo>>;

class ShopDatas {
public:
    static constexpr const char* DefaultPath = "shop.json";
    // The size of a shop icon in world units (150 canvas units at native size).
    static constexpr float kIconSize = 1.5f;

    static engine::Result<ShopDatas> Load(const engine::Resources& resources, const std::string& path = DefaultPath);
    static engine::Result<ShopDatas> Parse(std::string_view text);

    ShopData data;

    // The entry under `id`, or null.
    const ShopInfo* GetShopInfo(int id) const;
    // The entry selling `productName`, or null.
    const ShopInfo* FindByProduct(std::string_view productName) const;
};

}  // namespace screens
