// UiSkeletonFigure: the pose placed in a rect.
#include "engine/ui/UiSkeletonFigure.h"

namespace engine::ui {

std::vector<SkeletonPosePart> UiSkeletonFigure::PoseInRect(const UiRect& rect) {
    if (!Valid() || rect.Empty()) return {};
    AnimationState().Apply(Skeleton());
    // One factor serves both axes, so the figure keeps its proportions: a rect 300 high with
    // unitsHigh 3 gives 100 per skeleton unit. A unitsHigh of zero or less falls back to 1 instead
    // of dividing.
    const float scale = unitsHigh > 0 ? rect.Height() / unitsHigh : 1;
    const Vector3 at{rect.xMin + rect.Width() * origin.x, rect.yMin + rect.Height() * origin.y, 0};
    std::vector<SkeletonPosePart> parts = Skeleton().ComputePose(at, 0, {scale, scale, 1});
    for (SkeletonPosePart& p : parts) p.color = {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
    return parts;
}

}  // namespace engine::ui
