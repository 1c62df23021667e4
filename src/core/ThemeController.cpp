// The game scene's current board look.
#include "core/ThemeController.h"

namespace core {

// Publishes the scene's theme holder through a per-thread pointer and finds the current theme's
// sprites by scanning the authored entries in order.
thread_local ThemeController* ThemeController::instance = nullptr;

void ThemeController::OnCreate() { instance = this; }

void ThemeController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Theme ThemeController::GetTheme() const {
    for (const auto& entry : themes)
        if (entry.first == currentTheme) return entry.second;
    return Theme{};
}

}  // namespace core
