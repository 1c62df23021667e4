// One board look: the background sprites and the four tile block sprites, authored as editor data.
#pragma once

#include <utility>
#include <vector>

#include "core/ThemeType.h"
#include "engine/draw/Sprite.h"

namespace core {

struct Theme {
    engine::SpritePtr BgLayer1;
    engine::SpritePtr BgLayer2;
    engine::SpritePtr tileBlockNormalSp;
    engine::SpritePtr tileBlockUnlockSp;
    engine::SpritePtr tileBlockNormalHoldSp;
    engine::SpritePtr tileBlockUnlockHoldSp;
};

// The editor's theme dictionary, kept in authored order; the first entry for a type is the one used.
using Themes = std::vector<std::pair<ThemeType, Theme>>;

}  // namespace core
