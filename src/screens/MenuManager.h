// The main menu: the worn hero alive in a preview, the progression level and the coins, and the
// ways to every other screen; Play starts the stored progression level.
//
// Init runs on every activation (the first before the buttons are bound); the buttons, in the
// order below, and the listeners (CoinChange, HeroSkinAnimClicked, PurchaseSuccess) are bound
// before the first frame, never removed. Buttons with no service behind them in this game (daily
// reward, social page, leaderboard, castle, quests, the menu's own shop button) do nothing; the
// layout shows them greyed with a "Soon" tag, not interactable, so no tap seems to fail.
// MapClicked opens level select; the layout binds it to `mapBtn`. Main thread only.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkeletonFigure.h"
#include "services/EventParam.h"

namespace screens {

class SettingScreen;
class HeroSkinScreen;
class ShopScreen;
class LibraryScreen;
class LevelScreen;

class MenuManager final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> settingBtn, dailyRewardBtn, facebookBtn, shopBtn;
    engine::Ref<engine::ui::Text> coinTxt;
    engine::Ref<engine::ui::Button> topBtn, removeAdBtn, playBtn;
    engine::Ref<engine::ui::Text> levelTxt;
    engine::Ref<engine::ui::Button> castleBtn, skinBtn, questBtn, libraryBtn;
    engine::Ref<SettingScreen> settingScreen;
    engine::Ref<HeroSkinScreen> heroSkinScreen;
    engine::Ref<engine::ui::UiSkeletonFigure> skeletonGraphic;
    engine::Ref<ShopScreen> shopScreen;
    engine::Ref<LibraryScreen> libraryScreen;
    engine::Ref<LevelScreen> levelScreen;

    void SettingClicked();
    void DailyRewardClicked() {}
    void LoginFacebookClicked() {}
    void ShopClicked() {}
    void TopClicked() {}
    void RemoveAdClicked();
    void PlayClicked();
    void CastleClicked() {}
    void SkinClicked();
    void QuestClicked() {}
    void LibraryClicked();
    void MapClicked();

    void CoinChangeEvent(engine::Behaviour* sender, const services::EventParam& param);
    void HeroSkinAnimClicked(engine::Behaviour* sender, const services::EventParam& param);
    void PurchaseSuccessEvent(engine::Behaviour* sender, const services::EventParam& param);

protected:
    void OnEnable() override { Init(); }
    void OnStart() override;

private:
    void Init();
    void HideRemoveAd();
};

}  // namespace screens
