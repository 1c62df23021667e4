// Showing skeletons on figures and the two-digit skin names.
#include "services/SkeletonHelper.h"

namespace services {

void SkeletonHelper::LoadSkeleton(std::shared_ptr<const engine::SkeletonData> skeletonDataAsset,
                                  engine::SkeletonAnimation* skeletonGraphic, const std::string& name, bool loop,
                                  const std::string& skin) {
    if (!skeletonGraphic) return;
    // Clear first, so that re-initialising does not restart the previous figure's animation.
    skeletonGraphic->AnimationState().ClearTracks();
    skeletonGraphic->SetAnimationName("");
    skeletonGraphic->skeletonData = std::move(skeletonDataAsset);
    skeletonGraphic->Initialize(true);
    if (!skeletonGraphic->Valid()) return;
    skeletonGraphic->loop = loop;
    skeletonGraphic->AnimationState().SetAnimation(0, name, loop);
    // The renderer reads the pose every frame, so there is no material to mark for redrawing.
    if (!skin.empty()) skeletonGraphic->SetSkin(skin);
}

std::string SkeletonHelper::GetSkinNameByPlayerType(progress::PlayerType pt) {
    const int value = static_cast<int>(pt);
    const std::string digits = std::to_string(value);
    return value <= 9 ? "0" + digits : digits;
}

}  // namespace services
