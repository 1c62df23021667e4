// The shop: the in-app products of the shop catalogue in a pooled list, bought by product name
// through the purchase service; a completed purchase (PurchaseSuccess from the ads manager)
// credits a coin pack's amount once, or removes ads for good. A separate button pays 500 coins
// for one completed rewarded video ("MoreCoinShop").
//
// `shopDatas` is the catalogue the scene loaded; when it could not be loaded it is null and
// `unavailableTxt` shows that the shop is unavailable (the list stays empty, nothing can be
// bought, nothing else changes). Registers CoinChange and PurchaseSuccess when created; they hold
// as long as the scene's dispatcher, also while the shop is closed. The list and `cache` are
// rebuilt on every activation; a list item is named after its product ("CoinPk2"). Closed by
// its back button through its ScreenTransition. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/ShopDatas.h"
#include "screens/ShopItemView.h"
#include "services/EventParam.h"

namespace screens {

class ShopScreen final : public engine::Behaviour {
public:
    static constexpr int kCoinsPerVideo = 500;

    engine::Ref<engine::ui::Button> backBtn;
    engine::Ref<engine::ui::Button> moreCoinByVideo;
    engine::Ref<engine::ui::Text> coinTxt;
    engine::TemplatePtr shopItemPf;
    engine::Ref<engine::ui::RectTransform> container;
    std::shared_ptr<const ShopDatas> shopDatas;
    std::map<std::string, engine::Ref<ShopItemView>> cache;
    engine::Ref<engine::ui::Text> unavailableTxt;

    void Init();
    void BuyClicked(ShopItemView* shopItemView, const ShopInfo& shopInfo);
    void MoreCoinByVideoClicked();
    void BackClicked();
    void CoinChangeEvent(engine::Behaviour* sender, const services::EventParam& param);
    void PurchaseSuccessEvent(engine::Behaviour* sender, const services::EventParam& param);

protected:
    void OnCreate() override;
    void OnEnable() override { Init(); }
};

}  // namespace screens
