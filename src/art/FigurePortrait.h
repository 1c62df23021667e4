// Paints a skeleton figure as a still picture: the library's icons ("portrait_hero@03",
// "portrait_enemy_lich"), so every icon is the figure itself and changes when the figure does.
//
// Called by PaintSprite for the "portrait_" names: the rest of the name is the figure's file under
// content/skeletons/ (without ".json"), then optionally "@" and a skin. The figure is read through
// the engine's content root, posed at the start of its "idle" and fitted, feet down and centred,
// into the picture with a small margin. Pure apart from reading that file; safe from any thread.
// A figure that does not load, or an unknown skin, gives an empty image (PaintSprite then paints
// its placeholder).
#pragma once

#include <string>

#include "art/Image.h"
#include "engine/data/Math.h"

namespace art {

class FigurePortrait {
public:
    static Image Paint(const std::string& figureAndSkin, engine::Vector2 sizeWorld, float pixelsPerUnit);
};

}  // namespace art
