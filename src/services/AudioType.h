// The identifiers of every sound of the game; other classes ask for a sound by one of these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class AudioType {
    ClickCommon = 0,
    MenuMusic1 = 1,
    MenuMusic2 = 2,
    MenuMusic3 = 3,
    GameMusic1 = 4,
    GameMusic2 = 5,
    GameMusic3 = 6,
    HeroDie = 7,
    HeroMove = 8,
    HeroSlash = 9,
    GameWin = 10,
    GameLoose = 11,
    GetTrap = 12,
    GetPoison = 13,
    GetWeapon = 14,
    GetXPower = 15,
    MonsterDie = 16,
    TowerBlocked = 17,  // a refused drag: the tower bumps against what blocks it
};

constexpr int AudioTypeCount = 18;

// The member name as the sound list spells it ("HeroMove"); a value outside the enum prints as
// its decimal number.
std::string AudioTypeName(AudioType type);
// The member of a name written by AudioTypeName; nothing for any other text.
std::optional<AudioType> AudioTypeFromName(std::string_view name);

}  // namespace services
