// One hero skin: which skin, how it is obtained or stands, its price, and its watched-video count.
//
// A plain value: catalogue entries belong to the catalogue, owned-skin records to whoever asked
// PlayerData for them. Screens Clone a catalogue entry before changing its state.
#pragma once

#include <string>

#include "progress/BuyType.h"
#include "progress/PlayerType.h"

namespace progress {

class HeroSkin {
public:
    PlayerType playerType = PlayerType::None;
    BuyType buyType = BuyType::Unlocked;
    // Coins for a Coin skin; completed rewarded videos for a ViewAd skin.
    int price = 0;
    // Carried along for the catalogue's authors; nothing in the game reads them.
    std::string skinName;
    std::string winAnimName;
    std::string looseAnimName;

    HeroSkin Clone() const { return *this; }

    // Rewarded videos watched toward this skin type (not this record), kept in the preference
    // store under "Ad_" + the type's member name. Reads 0 when absent; a write is stored at once.
    int Ad() const;
    void SetAd(int value) const;

    // The preference key of the watched-video counter of `type` ("Ad_Main3").
    static std::string AdKey(PlayerType type);
};

}  // namespace progress
