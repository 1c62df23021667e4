// The owned hero skins and the worn one, kept in the preference store under "PlayerHeroSkin".
//
// Used only through its two static operations, from the level manager, the skin screen and the
// result screens, on the main thread. Stored text: entries "{type}-{state}" (PlayerType and
// BuyType values in decimal) joined by "|", in order of acquisition; absent means "1-1", the
// first-run skin owned and worn.
//
// A malformed stored text (possible only if the store was edited or damaged) never crashes and
// never touches another key: entries that do not read as two decimal numbers naming a real skin
// and a real state are skipped, and when no entry is left the text counts as absent ("1-1"). The
// next AddHeroSkins writes the surviving entries back in the proper form; coins and every other
// key are left as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "progress/HeroSkin.h"

namespace progress {

class PlayerData : public engine::Behaviour {
public:
    // The owned skins in stored order (only playerType and buyType are set), built afresh on
    // every call and owned by the caller. `usedHeroSkin` receives the last entry that is Used, or
    // nothing when none is.
    static std::vector<HeroSkin> GetHeroSkins(std::optional<HeroSkin>& usedHeroSkin);
    static std::vector<HeroSkin> GetHeroSkins();
    // Makes `heroSkin` owned and worn: an owned entry of its type becomes Used (keeping its
    // place), any other Used entry becomes Unlocked, and a type not owned yet is appended with
    // its own state. Stores the result. A skin whose type is not Main1 … Main9 is ignored.
    static void AddHeroSkins(const HeroSkin& heroSkin);

    // The stored text form, both ways. Parse skips malformed entries (see above) and gives an
    // empty list when none reads.
    static std::vector<HeroSkin> ParseHeroSkins(std::string_view text);
    static std::string FormatHeroSkins(const std::vector<HeroSkin>& skins);
    static std::string DefaultHeroSkins();
};

}  // namespace progress
