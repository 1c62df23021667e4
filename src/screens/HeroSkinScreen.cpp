// The hero skin screen: building the rows, the slot buttons and wearing a skin.
#include "screens/HeroSkinScreen.h"

#include <optional>

#include "engine/data/Log.h"
#include "monetisation/AdsManager.h"
#include "monetisation/FireBaseManager.h"
#include "progress/MoneyHelper.h"
#include "progress/PlayerData.h"
#include "screens/GroupHeroSkinItemView.h"
#include "screens/ScreenTransition.h"
#include "services/EventDispatcherExtension.h"
#include "services/ObjectPool.h"
#include "services/SkeletonHelper.h"

namespace screens {

using progress::BuyType;
using progress::HeroSkin;
using progress::PlayerType;

namespace {

// Null means the player does not own the type. The result points into `owned`, so it is good only
// while that vector lives unchanged.
const HeroSkin* Owned(const std::vector<HeroSkin>& owned, PlayerType type) {
    for (const HeroSkin& s : owned)
        if (s.playerType == type) return &s;
    return nullptr;
}

// Without an analytics instance the unlock simply goes unreported.
void ReportUnlock(PlayerType type) {
    if (monetisation::FireBaseManager* analytics = monetisation::FireBaseManager::instance())
        analytics->UnlockHeroSkin(services::SkeletonHelper::GetSkinNameByPlayerType(type));
}

}  // namespace

void HeroSkinScreen::OnCreate() {
    if (engine::ui::Button* b = homeBtn.Get()) b->AddListener([this] { BackClicked(); });
    if (engine::ui::Button* b = shopBtn.Get()) b->AddListener([this] { ShopClicked(); });
    services::RegisterListener(this, services::EventID::CoinChange, services::Listener::Bind(this, &HeroSkinScreen::CoinChangeEvent));
    services::RegisterListener(this, services::EventID::HeroSkinAnimClicked,
                               services::Listener::Bind(this, &HeroSkinScreen::HeroSkinAnimClicked));
    // The preview keeps the figure it was authored with.
    if (engine::ui::UiSkeletonFigure* g = skeletonGraphic.Get()) g->Initialize(false);
}

// The result points at the catalogue's own entries, so the catalogue must outlive it. With A worn,
// B and C owned and D not owned, in that catalogue order, the list grows A, then A B, then A C B,
// then A C B D: each further owned skin goes in right behind the first.
std::vector<const HeroSkin*> HeroSkinScreen::DisplayOrder(const progress::HeroSkinDatas& catalogue,
                                                          const std::vector<HeroSkin>& owned) {
    std::vector<const HeroSkin*> order;
    for (const auto& [type, entry] : catalogue.data) {
        const HeroSkin* mine = Owned(owned, type);
        if (!mine) order.push_back(&entry);
        else if (mine->buyType == BuyType::Used) order.insert(order.begin(), &entry);
        else if (order.empty()) order.push_back(&entry);
        else order.insert(order.begin() + 1, &entry);
    }
    return order;
}

// Runs on each activation. The balance and the worn skin's preview are set before the pool and
// container are tested, so they appear even when no row can be built.
void HeroSkinScreen::Init() {
    std::optional<HeroSkin> worn;
    const std::vector<HeroSkin> owned = progress::PlayerData::GetHeroSkins(worn);
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(progress::MoneyHelper::GetMoneyFormat());
    // Cleared ahead of the early returns, so a later CoinChange cannot redraw slots whose rows
    // have gone back to the pool.
    allItemSkin.clear();
    if (worn) ShowSkinByPlayerType(worn->playerType);

    services::ObjectPool* pool = services::ObjectPool::Instance();
    engine::ui::RectTransform* box = container.Get();
    if (!pool || !box) return;
    // The loop keeps taking child 0, so it relies on ReleaseObject moving each row out from under
    // this parent. It runs before the catalogue test, which leaves the list empty when there is no
    // catalogue.
    engine::SceneObject& rows = box->Owner();
    while (rows.ChildCount() > 0) pool->ReleaseObject(rows.Child(0));
    if (engine::ui::Text* t = unavailableTxt.Get()) t->Owner().SetActive(!heroSkinDatas);
    if (!heroSkinDatas || !heroSkinItemViewPf) return;

    const std::vector<const HeroSkin*> order = DisplayOrder(*heroSkinDatas, owned);
    const size_t n = order.size();
    // Rounds up: 7 skins give 2 + 1 = 3 rows, the last with two hidden slots, while 6 give exactly
    // 2.
    const size_t rowCount = n / 3 + (n % 3 ? 1 : 0);
    size_t next = 0;
    for (size_t r = 0; r < rowCount; ++r) {
        engine::SceneObject* row = pool->GetSceneObject(heroSkinItemViewPf, {0, 0, 0}, 0);
        if (!row) continue;
        row->SetParent(&rows, false);
        row->SetLocalScale({1, 1, 1});
        auto* group = row->GetBehaviour<GroupHeroSkinItemView>();
        if (!group) continue;
        for (const engine::Ref<engine::ui::RectTransform>& slotRef : group->heroSkinItemViews) {
            engine::ui::RectTransform* slot = slotRef.Get();
            if (!slot) continue;
            if (next >= n) {
                slot->Owner().SetActive(false);  // the last row's empty places
                continue;
            }
            // The slot gets its own copy because its state changes with the player's actions,
            // while the catalogue is shared and const.
            HeroSkin copy = order[next++]->Clone();
            // Needed because a pooled row may come back with slots that an earlier build hid as
            // spare places.
            slot->Owner().SetActive(true);
            slot->Owner().SetName(progress::PlayerTypeName(copy.playerType));
            // A skin the player does not own keeps the catalogue's buyType, which decides how it
            // can be obtained.
            if (const HeroSkin* mine = Owned(owned, copy.playerType)) copy.buyType = mine->buyType;
            auto* view = slot->Owner().GetBehaviour<HeroSkinItemView>();
            if (!view) continue;
            view->Setup(copy);
            Bind(view);
            allItemSkin.push_back(engine::Ref<HeroSkinItemView>(view));
        }
    }
}

// The four action buttons act on the slot's own copy (view->mHeroSkin), read when tapped.
void HeroSkinScreen::Bind(HeroSkinItemView* view) {
    // The listeners hold a Ref, not the raw pointer, and look the slot up again at the tap; if it
    // is gone, the tap does nothing.
    engine::Ref<HeroSkinItemView> v(view);
    const auto bind = [this, v](engine::ui::Button* b, void (HeroSkinScreen::*handler)(HeroSkinItemView*, HeroSkin&)) {
        if (!b) return;
        // Pooled slots are bound again on each build. Without this, a slot used in two builds
        // would run its handler twice for one tap, and buying would run twice.
        b->RemoveAllListeners();
        b->AddListener([this, v, handler] {
            if (HeroSkinItemView* slot = v.Get()) (this->*handler)(slot, slot->mHeroSkin);
        });
    };
    bind(view->selectBtn.Get(), &HeroSkinScreen::UsedClicked);
    bind(view->buyByCoinBtn.Get(), &HeroSkinScreen::BuyByCoinClicked);
    bind(view->viewAdBtn.Get(), &HeroSkinScreen::ViewAdClicked);
    bind(view->fbBtn.Get(), &HeroSkinScreen::FacebookClicked);
}

// Tapping the skin already worn neither redraws the slots nor writes to the store.
void HeroSkinScreen::UsedClicked(HeroSkinItemView* view, HeroSkin& skin) {
    if (skin.buyType != BuyType::Used) ResetCurrentUsedItemSkin(view, skin);
}

void HeroSkinScreen::BuyByCoinClicked(HeroSkinItemView* view, HeroSkin& skin) {
    // The balance is tested again at the tap, not taken from the button's look, so the price is
    // charged only when it is covered.
    if (progress::MoneyHelper::GetMoney() < skin.price) return;
    // AddMoney posts CoinChange, which Setups every slot again: keep the record by value.
    const PlayerType type = skin.playerType;
    progress::MoneyHelper::AddMoney(-skin.price);
    ReportUnlock(type);
    // Wearing the skin is also what stores it as owned; no other step here records the purchase.
    ResetCurrentUsedItemSkin(view, view->mHeroSkin);
}

void HeroSkinScreen::ViewAdClicked(HeroSkinItemView* view, HeroSkin&) {
    monetisation::AdsManager* ads = monetisation::AdsManager::instance;
    if (!ads) return;
    engine::Ref<HeroSkinItemView> v(view);
    engine::Ref<HeroSkinScreen> self(this);
    // Copied by value because the slot may show another skin, or be gone, by the time the video
    // ends.
    const HeroSkin asked = view->mHeroSkin;
    ads->ShowRewardedAd(
        [v, self, asked] {
            // The counter lives in the store, so a completion after the screen closed still counts.
            asked.SetAd(asked.Ad() + 1);
            HeroSkinItemView* slot = v.Get();
            HeroSkinScreen* screen = self.Get();
            // A rebuild during the video may have given this slot to another skin, so the type is
            // compared before the slot is touched.
            const bool sameSlot = slot && slot->mHeroSkin.playerType == asked.playerType;
            // With price 3 and one video counted, this completion makes it 2: the label is redrawn
            // and nothing is unlocked. The next one makes 3 and goes on to the unlock.
            if (asked.Ad() < asked.price) {
                if (sameSlot) slot->Setup(slot->mHeroSkin);
                return;
            }
            ReportUnlock(asked.playerType);
            if (screen && sameSlot) {
                screen->ResetCurrentUsedItemSkin(slot, slot->mHeroSkin);
            } else {
                // With the screen or slot gone there is nothing to redraw, so the skin is only
                // stored as worn; the next Init reads it from there.
                HeroSkin wear = asked;
                wear.buyType = BuyType::Used;
                progress::PlayerData::AddHeroSkins(wear);
            }
        },
        "UnlockHero" + progress::PlayerTypeName(asked.playerType));
}

// The skin is worn at once, with no price or counter to meet.
void HeroSkinScreen::FacebookClicked(HeroSkinItemView* view, HeroSkin& skin) { ResetCurrentUsedItemSkin(view, skin); }

// The one path by which the slot buttons wear a skin. `skin` is normally the view's own mHeroSkin,
// so the loop below touches it too.
void HeroSkinScreen::ResetCurrentUsedItemSkin(HeroSkinItemView* view, HeroSkin& skin) {
    for (const engine::Ref<HeroSkinItemView>& ref : allItemSkin) {
        HeroSkinItemView* other = ref.Get();
        if (!other) continue;
        if (other->mHeroSkin.buyType == BuyType::Used) other->mHeroSkin.buyType = BuyType::Unlocked;
        other->Setup(other->mHeroSkin);
    }
    // Must follow the loop: set earlier, the new skin would be turned back to Unlocked along with
    // the old one.
    skin.buyType = BuyType::Used;
    if (view) view->Setup(skin);
    progress::PlayerData::AddHeroSkins(skin);
    ShowSkinByPlayerType(skin.playerType);
    services::PostEvent(this, services::EventID::HeroSkinAnimClicked, services::BoxEnum(skin.playerType));
}

// The preview's own skeletonData is passed back in, so only the skin name differs from one call to
// the next.
void HeroSkinScreen::ShowSkinByPlayerType(PlayerType type) {
    engine::ui::UiSkeletonFigure* g = skeletonGraphic.Get();
    if (!g) return;
    services::SkeletonHelper::LoadSkeleton(g->skeletonData, g, "idle", true, services::SkeletonHelper::GetSkinNameByPlayerType(type));
}

// A screen without a ScreenTransition is switched off directly.
void HeroSkinScreen::BackClicked() {
    if (auto* t = Owner().GetBehaviour<ScreenTransition>()) t->Close();
    else Owner().SetActive(false);
}

void HeroSkinScreen::CoinChangeEvent(engine::Behaviour*, const services::EventParam&) {
    // Whether a price can be paid depends on the balance, so each slot is set up again from its
    // own record.
    for (const engine::Ref<HeroSkinItemView>& ref : allItemSkin)
        if (HeroSkinItemView* view = ref.Get()) view->Setup(view->mHeroSkin);
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(progress::MoneyHelper::GetMoneyFormat());
}

void HeroSkinScreen::HeroSkinAnimClicked(engine::Behaviour*, const services::EventParam& param) {
    // A parameter that holds no PlayerType leaves the preview as it is.
    if (const PlayerType* type = services::Unbox<PlayerType>(param)) ShowSkinByPlayerType(*type);
}

}  // namespace screens
