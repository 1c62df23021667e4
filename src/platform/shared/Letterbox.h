// Where the game's portrait view sits inside a window of any size, and how window pixels map to it.
//
// The platform fits the largest rectangle of the design aspect (540x960 by default) into the
// window, centred. The engine's screen is that rectangle: World::SetScreenSize gets its size and
// the pointer is given relative to its bottom-left corner, so the camera shows the whole board at
// any window shape. What lies outside the rectangle is still drawn (more sky at the sides of a wide
// window), because the engine's screen-to-world mapping carries on linearly past its edges.
#pragma once

#include "engine/data/Math.h"

namespace platform {

class Letterbox {
public:
    // All in window pixels, origin bottom-left, y up.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // A window of zero or negative size gives an empty box at the origin.
    static Letterbox Fit(engine::Vector2 window, engine::Vector2 design);

    // A point given by the windowing system (origin top-left, y down) in the engine's screen
    // pixels (origin at the box's bottom-left, y up). May lie outside [0, size] near the edges.
    engine::Vector2 WindowToScreen(engine::Vector2 windowTopDown, float windowHeight) const;

    engine::Vector2 Size() const { return {width, height}; }
};

}  // namespace platform
