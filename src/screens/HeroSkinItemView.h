// One slot of the hero skin screen: the record it shows and its five panels (worn, for coins, for
// videos, free by one tap, owned to wear), exactly one shown, each with its own hero figure.
//
// Authoring: each panel is an object holding a hero figure child (an Image and a Button with the
// UiSkeletonFigure below it): the second child of `used`, the first child of the other four. The
// slot binds those figures' buttons to PlayerClicked when created; the screen binds the four
// action buttons on each build. `mHeroSkin` is a copy owned by the screen's build. Main thread
// only.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/HeroSkin.h"

namespace screens {

class HeroSkinItemView final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> used;
    engine::Ref<engine::ui::Button> usedBtn;
    engine::Ref<engine::ui::Image> usedImg;
    engine::Ref<engine::ui::RectTransform> buyByCoin;
    engine::Ref<engine::ui::Text> coinTxt;
    engine::Ref<engine::ui::Button> buyByCoinBtn;
    engine::SpritePtr graySp, goldSp;
    engine::Ref<engine::ui::RectTransform> viewAd;
    engine::Ref<engine::ui::Button> viewAdBtn;
    engine::Ref<engine::ui::RectTransform> facebook;
    engine::Ref<engine::ui::Button> fbBtn;
    engine::Ref<engine::ui::RectTransform> selectRect;
    engine::Ref<engine::ui::Button> selectBtn;
    progress::HeroSkin mHeroSkin;

    void Setup(const progress::HeroSkin& heroSkin);
    void PlayerClicked();

    // The hero figure object of a panel: the second child of `used`, the first of the others.
    static engine::SceneObject* FigureOf(engine::ui::RectTransform* panel, bool isUsedPanel);

protected:
    void OnCreate() override;
};

}  // namespace screens
