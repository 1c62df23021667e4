// A skeleton figure drawn inside a UI rect (the menu hero, skin slots, the library, result
// screens). It is a SkeletonAnimation, so SkeletonHelper::LoadSkeleton and everything that plays
// a world figure play this one the same way (stepped at frame step 6); only where it is drawn
// differs: the skeleton's origin sits at `origin` (0..1 of the rect; feet near the bottom
// middle by default) and `unitsHigh` skeleton units fill the rect's height. The world's
// renderer leaves it out; the UI draws it in its place among the other UI elements.
#pragma once

#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class UiSkeletonFigure final : public SkeletonAnimation {
public:
    Vector2 origin{0.5f, 0.08f};
    float unitsHigh = 3;
    Color tint = Color::White();

    // The parts placed in `rect` (any units, y up): what the renderer draws.
    std::vector<SkeletonPosePart> PoseInRect(const UiRect& rect);
};

}  // namespace engine::ui
