// Fitting the design aspect into the window.
#include "platform/shared/Letterbox.h"

#include <cmath>

namespace platform {

Letterbox Letterbox::Fit(engine::Vector2 window, engine::Vector2 design) {
    Letterbox box;
    if (window.x <= 0 || window.y <= 0 || design.x <= 0 || design.y <= 0) return box;
    const float scale = std::fmin(window.x / design.x, window.y / design.y);
    // Whole pixels, so the box's edges land on pixel boundaries and a 540x960 window maps 1:1.
    box.width = std::round(design.x * scale);
    box.height = std::round(design.y * scale);
    box.x = std::floor((window.x - box.width) * 0.5f);
    box.y = std::floor((window.y - box.height) * 0.5f);
    return box;
}

engine::Vector2 Letterbox::WindowToScreen(engine::Vector2 windowTopDown, float windowHeight) const {
    const float yUp = windowHeight - windowTopDown.y;
    return {windowTopDown.x - x, yUp - y};
}

}  // namespace platform
