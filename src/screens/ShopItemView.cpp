// Showing one shop entry.
#include "screens/ShopItemView.h"

#include "progress/MoneyHelper.h"

namespace screens {

void ShopItemView::Setup(const ShopInfo& shopInfo) {
    // Only the address is kept, so the record must outlive this view's use of it; ShopScreen reads
    // the amount through it when a purchase completes.
    mShopInfo = &shopInfo;
    if (engine::ui::Image* i = icon.Get()) {
        i->SetSprite(shopInfo.icon);
        i->SetNativeSize();
    }
    const bool coins = shopInfo.shopType == ShopType::Coin;
    // Both parts are switched each time, because a pooled item may last have shown the other kind
    // of entry.
    if (engine::ui::RectTransform* r = coinRect.Get()) r->Owner().SetActive(coins);
    if (engine::ui::Text* t = infoTxt.Get()) {
        t->Owner().SetActive(!coins);
        if (!coins) t->SetText(shopInfo.name);
    }
    if (coins)
        if (engine::ui::Text* t = amountTxt.Get()) t->SetText(progress::MoneyHelper::MoneyFormat(shopInfo.amount));
    if (engine::ui::Text* t = priceTxt.Get()) t->SetText(PriceText(shopInfo.price));
}

}  // namespace screens
