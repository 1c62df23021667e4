// Two helpers every screen uses: show a skeleton on a figure, and name a hero skin.
//
// Static operations only; called from the main thread by the menu, the hero-skin screen, the
// library, level loading, the result screens and analytics.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "progress/PlayerType.h"

namespace services {

class SkeletonHelper {
public:
    SkeletonHelper() = delete;

    // Discards the figure's skeleton, rebuilds it from `skeletonDataAsset`, starts animation
    // `name` on track 0 (looping when `loop`) and, when `skin` is not empty, dresses it in that
    // skin; an empty skin leaves the data's default. A null figure is left alone; null data
    // leaves the figure empty.
    static void LoadSkeleton(std::shared_ptr<const engine::SkeletonData> skeletonDataAsset,
                             engine::SkeletonAnimation* skeletonGraphic, const std::string& name, bool loop,
                             const std::string& skin);

    // The skin name of a hero skin: its value as two digits up to 9 ("01", "09", "00" for None),
    // its plain decimal from 10 on.
    static std::string GetSkinNameByPlayerType(progress::PlayerType pt);
};

}  // namespace services
