// One entry of the library catalogue: a creature or character with its icon, unlock level, two
// lines of description and the figure shown when it is selected.
//
// A plain record owned by the catalogue (LibraryDatas); list items point at it and never change it.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/draw/Sprite.h"
#include "screens/LibEntityType.h"

namespace screens {

struct LibraryInfo {
    LibEntityType libEntityType = LibEntityType::Crusader;
    std::string name;
    engine::SpritePtr iconSp;
    int levelUnlock = 1;  // counts as unlocked from this "CurrentLevel" on
    std::string des1;
    std::string des2;
    std::shared_ptr<const engine::SkeletonData> skeletonDataAsset;
    std::string skinName;  // empty: the figure's own drawing
};

}  // namespace screens
