// Member names of AudioType, for the sound list.
#include "services/AudioType.h"

namespace services {

namespace {
// Indexed directly by the enum's number, so the order must follow AudioType: HeroDie is 7 and
// "HeroDie" stands at index 7. Raising AudioTypeCount without adding a name here leaves a null
// pointer at the end.
constexpr const char* kNames[AudioTypeCount] = {
    "ClickCommon", "MenuMusic1", "MenuMusic2", "MenuMusic3", "GameMusic1", "GameMusic2",
    "GameMusic3",  "HeroDie",    "HeroMove",   "HeroSlash",  "GameWin",    "GameLoose",
    "GetTrap",     "GetPoison",  "GetWeapon",  "GetXPower",  "MonsterDie", "TowerBlocked",
};
}  // namespace

std::string AudioTypeName(AudioType type) {
    const int v = static_cast<int>(type);
    if (v < 0 || v >= AudioTypeCount) return std::to_string(v);
    return kNames[v];
}

std::optional<AudioType> AudioTypeFromName(std::string_view name) {
    // The index found is the enum value itself; case and spelling must match exactly.
    for (int i = 0; i < AudioTypeCount; ++i)
        if (name == kNames[i]) return static_cast<AudioType>(i);
    return std::nullopt;
}

}  // namespace services
