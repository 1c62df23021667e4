// The win screen: reports the win, advances the stored progress, shows the reward (100 coins plus
// twice the boss score), offers five times that for a rewarded video, and pays it out counting up
// before it goes on to the next level or back to the menu.
//
// Contract: authored inactive under the game canvas as the HUD's winScreen; the HUD activates it.
// Its fields are set by the builder. On levels 3 and 6 on an interstitial plays first (paced on
// level 3) and the content stays hidden until the ads manager calls back. hiddenRect covers the
// screen from the start of the payout to the scene change, so no second payout can start.
#pragma once

#include <functional>

#include "engine/draw/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "services/EventParam.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
class UiSkeletonFigure;
}  // namespace engine::ui

namespace screens {

class WinScreen final : public engine::Behaviour {
public:
    static constexpr int kBaseReward = 100;
    static constexpr int kVideoFactor = 5;

    engine::Ref<engine::ui::RectTransform> parent;
    engine::Ref<engine::ui::Button> backBtn;
    engine::Ref<engine::ui::Button> viewAdBtn;
    engine::Ref<engine::ui::Button> touchToContinue;
    engine::Ref<engine::ui::Text> coinRewardTxt;
    engine::Ref<engine::ui::Text> moreCoinRewardTxt;
    engine::Ref<engine::ui::Text> coinTxt;
    engine::Ref<engine::ui::RectTransform> hiddenRect;
    engine::SpritePtr graySp;
    engine::Ref<engine::ui::UiSkeletonFigure> skeletonGraphic;
    engine::Ref<engine::ui::Button> shopBtn;
    // The title line ("Level 7 complete!"); not a field the screens' rules read.
    engine::Ref<engine::ui::Text> titleTxt;

    void Init();
    void BackClicked();
    void ViewAdClicked();
    void TouchToContinueClicked();
    void ShopClicked();
    void CoinChangeEvent(engine::Behaviour* sender, const services::EventParam& param);
    engine::Routine AddCoinIE(std::function<void()> action);

    int CoinReward() const { return coinReward; }
    bool PayingOut() const { return payingOut_; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    int coinReward = 0;
    bool payingOut_ = false;
};

// Whether a result screen of level `level` shows an interstitial first, and whether it is paced.
bool ResultShowsInterstitial(int level);
bool ResultInterstitialPaced(int level);
// Dresses a result screen's hero figure in the worn skin and starts `animation`.
void DressHeroFigure(engine::ui::UiSkeletonFigure* figure, const char* animation);

}  // namespace screens
