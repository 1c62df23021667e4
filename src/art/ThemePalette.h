// The colours of one board theme, shared by the block and backdrop painters so a theme's stone,
// sky and hills always agree.
#pragma once

#include "engine/data/Math.h"

namespace art {

struct ThemePalette {
    engine::Color stoneTop, stoneLeft, stoneRight, seam, outline;
    engine::Color skyTop, skyBottom, far, farShade, midBack, midFront, midShade, accent;
    // The glow round a tower in the player's hand, and its bright inner line: a colour the theme's
    // stone and sky do not have, so the held tower stands out on each.
    engine::Color heldGlow, heldLine;

    // Theme 1, 2 or 3; anything else gets theme 1.
    static ThemePalette ForTheme(int theme);
    static engine::Color Lighten(engine::Color c, float t) { return engine::Color::Lerp(c, {1, 1, 1, c.a}, t); }
    static engine::Color Darken(engine::Color c, float t) { return engine::Color::Lerp(c, {0, 0, 0, c.a}, t); }
    static engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
    // 0xRRGGBB with full alpha.
    static constexpr engine::Color Hex(unsigned rgb, float alpha = 1) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
};

}  // namespace art
