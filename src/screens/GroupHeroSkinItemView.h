// One row of the hero skin screen: three slots, left to right, each with a HeroSkinItemView.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace screens {

class GroupHeroSkinItemView final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ui::RectTransform>> heroSkinItemViews;
};

}  // namespace screens
