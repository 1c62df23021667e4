// The shop's list, purchases and the coins-for-a-video button.
#include "screens/ShopScreen.h"

#include "monetisation/AdsManager.h"
#include "progress/MoneyHelper.h"
#include "screens/ScreenTransition.h"
#include "sdk/InAppPurchases.h"
#include "sdk/MobileAds.h"
#include "services/EventDispatcherExtension.h"
#include "services/ObjectPool.h"

namespace screens {

// The listeners are added here and not in Init, which runs on each activation and would add them
// again every time the shop opens.
void ShopScreen::OnCreate() {
    cache.clear();
    if (engine::ui::Button* b = backBtn.Get()) b->AddListener([this] { BackClicked(); });
    if (engine::ui::Button* b = moreCoinByVideo.Get()) b->AddListener([this] { MoreCoinByVideoClicked(); });
    services::RegisterListener(this, services::EventID::CoinChange, services::Listener::Bind(this, &ShopScreen::CoinChangeEvent));
    services::RegisterListener(this, services::EventID::PurchaseSuccess,
                               services::Listener::Bind(this, &ShopScreen::PurchaseSuccessEvent));
}

void ShopScreen::Init() {
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(progress::MoneyHelper::GetMoneyFormat());
    cache.clear();
    services::ObjectPool* pool = services::ObjectPool::Instance();
    engine::ui::RectTransform* box = container.Get();
    if (!pool || !box) return;
    // The loop below takes child 0 each time and relies on ReleaseObject moving the item out of
    // the list; if it stayed a child, the loop would not end.
    engine::SceneObject& list = box->Owner();
    while (list.ChildCount() > 0) pool->ReleaseObject(list.Child(0));
    // Set before the early return, so the notice is switched on without a catalogue and off again
    // with one.
    if (engine::ui::Text* t = unavailableTxt.Get()) t->Owner().SetActive(!shopDatas);
    if (!shopDatas || !shopItemPf) return;

    for (const auto& [id, info] : shopDatas->data) {
        // Once ads are removed the entry is left out of both the list and the cache.
        if (info.InAppPackageName == "RemoveAd" && sdk::MobileAds::IsAdRemoved()) continue;
        engine::SceneObject* item = pool->GetSceneObject(shopItemPf, {0, 0, 0}, 0);
        if (!item) continue;
        item->SetName(info.InAppPackageName);
        item->SetParent(&list, false);
        item->SetLocalScale({1, 1, 1});
        auto* view = item->GetBehaviour<ShopItemView>();
        if (!view) continue;
        view->Setup(info);
        if (engine::ui::Button* buy = view->buyBtn.Get()) {
            // A pooled item still carries the listener from its last showing. Without this, one
            // press could also buy the product it showed before.
            buy->RemoveAllListeners();
            engine::Ref<ShopItemView> shown(view);
            // The pointer leads into the catalogue held by `shopDatas`, so that catalogue must not
            // be replaced while listed items can still be pressed.
            const ShopInfo* entry = &info;
            buy->AddListener([this, shown, entry] { BuyClicked(shown.Get(), *entry); });
        }
        cache[info.InAppPackageName] = engine::Ref<ShopItemView>(view);
    }
}

void ShopScreen::BuyClicked(ShopItemView*, const ShopInfo& shopInfo) { sdk::InAppPurchases::Purchase(shopInfo.InAppPackageName); }

// The event carries only the product's name. The coins come from the record behind the cached list
// item: a "CoinPk1" entry with amount 1000 adds 1000. A param that holds no string is ignored.
void ShopScreen::PurchaseSuccessEvent(engine::Behaviour*, const services::EventParam& param) {
    const std::string* product = services::Unbox<std::string>(param);
    if (!product) return;
    if (*product == "CoinPk1" || *product == "CoinPk2" || *product == "CoinPk3") {
        const auto it = cache.find(*product);
        if (it == cache.end()) return;
        ShopItemView* view = it->second.Get();
        if (!view || !view->mShopInfo) return;
        progress::MoneyHelper::AddMoney(view->mShopInfo->amount);
    } else if (*product == "RemoveAd") {
        // Ads are removed before the cache is searched, so the purchase takes effect even when no
        // list item exists; the rest only takes the item off the list.
        sdk::MobileAds::RemoveAds();
        const auto it = cache.find(*product);
        if (it == cache.end()) return;
        if (ShopItemView* view = it->second.Get())
            if (services::ObjectPool* pool = services::ObjectPool::Instance()) pool->ReleaseObject(view->OwnerPtr());
    }
}

void ShopScreen::MoreCoinByVideoClicked() {
    monetisation::AdsManager* ads = monetisation::AdsManager::instance;
    if (!ads) return;
    // The callback captures nothing from the screen, since kCoinsPerVideo is a constant, so it
    // doesn't depend on the shop still existing when the video ends.
    ads->ShowRewardedAd([] { progress::MoneyHelper::AddMoney(kCoinsPerVideo); }, "MoreCoinShop");
}

void ShopScreen::BackClicked() {
    if (auto* t = Owner().GetBehaviour<ScreenTransition>()) t->Close();
    else Owner().SetActive(false);
}

// The event's parameter is unused; the text is read afresh from MoneyHelper, as Init does.
void ShopScreen::CoinChangeEvent(engine::Behaviour*, const services::EventParam&) {
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(progress::MoneyHelper::GetMoneyFormat());
}

}  // namespace screens
