// One entry of the shop's list: its icon, the coin amount (coin packs) or its name, its price and
// the buy button. Pooled; shows the catalogue's own record and never changes it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/ShopInfo.h"

namespace screens {

class ShopItemView final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::RectTransform> coinRect;
    engine::Ref<engine::ui::Text> amountTxt;
    engine::Ref<engine::ui::Text> infoTxt;
    engine::Ref<engine::ui::Text> priceTxt;
    engine::Ref<engine::ui::Button> buyBtn;
    const ShopInfo* mShopInfo = nullptr;  // owned by the screen's catalogue

    void Setup(const ShopInfo& shopInfo);
};

}  // namespace screens
