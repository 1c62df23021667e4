// Dresses the game scene in the theme a level map names: set on the level template's root, it
// runs before the level's map behaviour builds the blocks (which read the theme when made).
#pragma once

#include <optional>
#include <string>

#include "core/ThemeType.h"
#include "engine/scene/Behaviour.h"

namespace core {

// "Theme1" -> Theme1, and so on; nothing for any other text.
std::optional<ThemeType> ThemeFromName(const std::string& name);

class LevelTheme final : public engine::Behaviour {
public:
    ThemeType theme = ThemeType::Theme1;
    bool hasTheme = false;  // a map without a theme keeps the scene's authored one

protected:
    void OnCreate() override;
};

}  // namespace core
