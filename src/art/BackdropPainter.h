// Paints the full-screen backdrops: each theme's two parallax layers and the boss arena.
//
// Called by PaintSprite for "theme{n}_bg1" (sky and far layer, opaque), "theme{n}_bg2" (the mid
// layer: transparent above its hills so the far layer shows through), "arena_bg", "arena_bolt" and
// "battle_blur". Coordinates are in world units over a 12 × 20 portrait view; other sizes are
// painted in proportion.
#pragma once

#include "art/Canvas.h"
#include "art/Image.h"

namespace art {

class BackdropPainter {
public:
    // With a window, only that box of the picture is painted and returned (see Canvas).
    static Image Far(int theme, engine::Vector2 sizeWorld, float pixelsPerUnit, const Canvas::Window* window = nullptr);
    static Image Mid(int theme, engine::Vector2 sizeWorld, float pixelsPerUnit, const Canvas::Window* window = nullptr);
    static Image Arena(engine::Vector2 sizeWorld, float pixelsPerUnit, const Canvas::Window* window = nullptr);
    // The far bolt of lightning over the arena, in its glow, on a clear ground.
    static Image ArenaBolt(engine::Vector2 sizeWorld, float pixelsPerUnit, const Canvas::Window* window = nullptr);
    static Image Veil(engine::Vector2 sizeWorld, float pixelsPerUnit, const Canvas::Window* window = nullptr);

private:
    static void Cloud(Canvas& c, engine::Vector2 centre, float width, engine::Color light, engine::Color shade);
    // A ridge line across the canvas at `base` (fraction of the height) with sine hills of the
    // given amplitude (fraction of the height) and wavelength (fraction of the width).
    static std::vector<engine::Vector2> Ridge(const Canvas& c, float base, float amplitude, float wavelength, float phase);
};

}  // namespace art
