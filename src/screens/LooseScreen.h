// The lose screen: reports the loss and offers a replay, a skip of the level by rewarded video,
// and (from level 6 on) the way back to the menu.
//
// Contract: authored inactive under the game canvas as the HUD's loseScreen; the HUD activates
// it. Its fields are set by the builder. On levels 3 and 6 on an interstitial plays first (paced
// on level 3) and the content stays hidden until the ads manager calls back.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
class UiSkeletonFigure;
}  // namespace engine::ui

namespace screens {

class LooseScreen final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> parent;
    engine::Ref<engine::ui::Button> backBtn;
    engine::Ref<engine::ui::Button> viewAdBtn;
    engine::Ref<engine::ui::Button> touchToReplay;
    engine::Ref<engine::ui::Text> coinTxt;
    engine::Ref<engine::ui::UiSkeletonFigure> skeletonGraphic;
    engine::Ref<engine::ui::Button> shopBtn;
    engine::Ref<engine::ui::Text> titleTxt;  // "Level 7 failed"; not read by the screen's rules

    void Init();
    void BackClicked();
    void ViewAdClicked();
    void ReplayClicked();
    void ShopClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace screens
