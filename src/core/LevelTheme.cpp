// Applying a level's theme to the scene's theme controller.
#include "core/LevelTheme.h"

#include "core/ThemeController.h"

namespace core {

std::optional<ThemeType> ThemeFromName(const std::string& name) {
    if (name == "Theme1") return ThemeType::Theme1;
    if (name == "Theme2") return ThemeType::Theme2;
    if (name == "Theme3") return ThemeType::Theme3;
    return std::nullopt;
}

void LevelTheme::OnCreate() {
    if (hasTheme && ThemeController::instance) ThemeController::instance->currentTheme = theme;
}

}  // namespace core
