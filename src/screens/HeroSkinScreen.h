// The hero skin screen: every skin of the catalogue in rows of three, each slot in the state that
// decides its button, a large animated preview of the tapped skin, and the one step that wears a
// skin (AddHeroSkins, then HeroSkinAnimClicked to the menu's preview).
//
// `heroSkinDatas` is the catalogue the scene loaded; when it could not be loaded it is null and
// `unavailableTxt` says the skins are unavailable (no slot is shown; the owned skins stay as
// stored). Created once (binds, registers CoinChange and HeroSkinAnimClicked); built on every
// activation from the store and the catalogue, slots named by PlayerType ("Main4"). A video
// unlock counts completed videos in "Ad_" + the member name; its completion may come after the
// screen closed and is captured with Refs. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkeletonFigure.h"
#include "progress/HeroSkinDatas.h"
#include "screens/HeroSkinItemView.h"
#include "services/EventParam.h"

namespace screens {

class ShopScreen;

class HeroSkinScreen final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> homeBtn;
    engine::Ref<engine::ui::UiSkeletonFigure> skeletonGraphic;
    engine::Ref<engine::ui::Text> coinTxt;
    engine::TemplatePtr heroSkinItemViewPf;
    engine::Ref<engine::ui::RectTransform> container;
    std::shared_ptr<const progress::HeroSkinDatas> heroSkinDatas;
    engine::Ref<engine::ui::Button> shopBtn;
    engine::Ref<ShopScreen> shopScreen;
    std::vector<engine::Ref<HeroSkinItemView>> allItemSkin;
    engine::Ref<engine::ui::Text> unavailableTxt;

    void Init();
    void UsedClicked(HeroSkinItemView* view, progress::HeroSkin& skin);
    void BuyByCoinClicked(HeroSkinItemView* view, progress::HeroSkin& skin);
    void ViewAdClicked(HeroSkinItemView* view, progress::HeroSkin& skin);
    void FacebookClicked(HeroSkinItemView* view, progress::HeroSkin& skin);
    void ResetCurrentUsedItemSkin(HeroSkinItemView* view, progress::HeroSkin& skin);
    void ShowSkinByPlayerType(progress::PlayerType type);
    void BackClicked();
    void ShopClicked() {}
    void CoinChangeEvent(engine::Behaviour* sender, const services::EventParam& param);
    void HeroSkinAnimClicked(engine::Behaviour* sender, const services::EventParam& param);

    // The catalogue in display order for these owned skins (worn first, then the owned ones,
    // then the rest in catalogue order).
    static std::vector<const progress::HeroSkin*> DisplayOrder(const progress::HeroSkinDatas& catalogue,
                                                               const std::vector<progress::HeroSkin>& owned);

protected:
    void OnCreate() override;
    void OnEnable() override { Init(); }

private:
    void Bind(HeroSkinItemView* view);
};

}  // namespace screens
