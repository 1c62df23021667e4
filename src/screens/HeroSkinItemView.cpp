// Showing one skin in its slot.
#include "screens/HeroSkinItemView.h"

#include "engine/ui/UiSkeletonFigure.h"
#include "progress/MoneyHelper.h"
#include "services/EventDispatcherExtension.h"
#include "services/SkeletonHelper.h"

namespace screens {

using progress::BuyType;

// A missing panel gives null, and both callers test the result, so a slot authored without one of
// its panels is skipped instead of failing.
engine::SceneObject* HeroSkinItemView::FigureOf(engine::ui::RectTransform* panel, bool isUsedPanel) {
    return panel ? panel->Owner().Child(isUsedPanel ? 1 : 0) : nullptr;
}

// These listeners are added once, when the slot is created, on the figures' own buttons.
// HeroSkinScreen::Bind clears and refills only the action buttons on each build, so a reused slot
// keeps exactly these.
void HeroSkinItemView::OnCreate() {
    const std::pair<engine::ui::RectTransform*, bool> panels[] = {
        {used.Get(), true}, {buyByCoin.Get(), false}, {facebook.Get(), false}, {viewAd.Get(), false}, {selectRect.Get(), false}};
    for (const auto& [panel, isUsed] : panels)
        if (engine::SceneObject* figure = FigureOf(panel, isUsed))
            if (auto* b = figure->GetBehaviour<engine::ui::Button>()) b->AddListener([this] { PlayerClicked(); });
}

void HeroSkinItemView::Setup(const progress::HeroSkin& heroSkin) {
    // The screen redraws a slot by passing its own mHeroSkin back in, so `heroSkin` may be this
    // very member.
    mHeroSkin = heroSkin;
    const BuyType state = heroSkin.buyType;
    const std::pair<engine::ui::RectTransform*, BuyType> panels[] = {{used.Get(), BuyType::Used},
                                                                     {buyByCoin.Get(), BuyType::Coin},
                                                                     {viewAd.Get(), BuyType::ViewAd},
                                                                     {facebook.Get(), BuyType::Facebook},
                                                                     {selectRect.Get(), BuyType::Unlocked}};
    // Stays null when no bound panel matches the state; FigureOf then returns null and no skin is
    // set.
    engine::ui::RectTransform* shown = nullptr;
    for (const auto& [panel, panelState] : panels) {
        if (!panel) continue;
        panel->Owner().SetActive(panelState == state);
        if (panelState == state) shown = panel;
    }

    // Ad() is read afresh on each Setup, so redrawing is enough to show a new count: one video of
    // three gives "AD(1/3)".
    if (engine::ui::Button* ad = viewAdBtn.Get())
        if (engine::SceneObject* label = ad->Owner().Child(0))
            if (auto* t = label->GetBehaviour<engine::ui::Text>())
                t->SetText("AD(" + std::to_string(heroSkin.Ad()) + "/" + std::to_string(heroSkin.price) + ")");

    if (state == BuyType::Used)
        if (engine::ui::Image* mark = usedImg.Get()) mark->Owner().SetActive(true);

    if (engine::ui::Button* coin = buyByCoinBtn.Get()) {
        // A balance equal to the price is enough: at price 500, 500 coins enable the button and
        // 499 grey it out. BuyByCoinClicked draws the same limit.
        const bool enough = progress::MoneyHelper::GetMoney() >= heroSkin.price;
        if (auto* image = coin->Owner().GetBehaviour<engine::ui::Image>()) image->SetSprite(enough ? goldSp : graySp);
        coin->SetInteractable(enough);
    }

    if (engine::SceneObject* figure = FigureOf(shown, shown == used.Get()))
        if (auto* graphic = figure->GetBehaviourInChildren<engine::ui::UiSkeletonFigure>(true))
            graphic->SetSkin(services::SkeletonHelper::GetSkinNameByPlayerType(heroSkin.playerType));

    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(progress::MoneyHelper::MoneyFormat(heroSkin.price));
}

// Only the type is posted, read at the tap, so the tap previews the skin shown now and changes no
// ownership.
void HeroSkinItemView::PlayerClicked() {
    services::PostEvent(this, services::EventID::HeroSkinAnimClicked, services::BoxEnum(mHeroSkin.playerType));
}

}  // namespace screens
