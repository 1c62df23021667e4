// The hero skin catalogue: one entry per offered skin, in the order its authors wrote them.
//
// Loaded from content ("skins.json") by whoever needs the catalogue (the skin screen, the level
// manager); the loader returns the catalogue or an error text and never throws. The entries belong
// to the catalogue: a screen that changes an entry's state Clones it first.
//
// File shape: {"data": {"Main1": {"buyType": "Unlocked", "price": 0, "skinName": "01",
//                                 "winAnimName": "win", "looseAnimName": "lose"}, ...}}
// Keys are PlayerType member names, each at most once; buyType is a BuyType member name; price is
// a whole number from 0 up; the three names are optional texts.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Result.h"
#include "progress/HeroSkin.h"

namespace engine {
class Resources;
}

namespace progress {

// PlayerType → HeroSkin, iterated in authored order.
using HeroSkinData = std::vector<std::pair<PlayerType, HeroSkin>>;

class HeroSkinDatas {
public:
    static constexpr const char* DefaultPath = "skins.json";

    // The catalogue, or an error text in words.
    static engine::Result<HeroSkinDatas> Load(const engine::Resources& resources, const std::string& path = DefaultPath);
    static engine::Result<HeroSkinDatas> Parse(std::string_view text);

    HeroSkinData data;

    // The entry for `type`, or null when the catalogue has none.
    const HeroSkin* GetHeroSkinData(PlayerType type) const;
};

}  // namespace progress
