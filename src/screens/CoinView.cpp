// The coin counter: balance text, pulse and the way into the shop.
#include "screens/CoinView.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "progress/MoneyHelper.h"
#include "screens/ShopScreen.h"
#include "services/EventDispatcherExtension.h"

namespace screens {

void CoinView::OnCreate() {
    btn = engine::Ref<engine::ui::Button>(Owner().GetBehaviour<engine::ui::Button>());
    if (engine::ui::Button* b = btn.Get()) b->AddListener([this] { Clicked(); });
    services::RegisterListener(this, services::EventID::CoinChange, services::Listener::Bind(this, &CoinView::CoinChangeEvent));
}

void CoinView::OnEnable() {
    // Shown at once with the balance; the pulse is for changes only.
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(progress::MoneyHelper::GetMoneyFormat());
}

void CoinView::Clicked() {
    if (ShopScreen* shop = shopScreen.Get()) shop->Owner().SetActive(true);
}

// The old pulse is stopped before the scale is reset and a new one starts, otherwise two routines
// would write the same scale. While the view is inactive there is no pulse, but the text is still
// updated.
void CoinView::CoinChangeEvent(engine::Behaviour*, const services::EventParam&) {
    if (pulse_) StopRoutine(*pulse_);
    pulse_.reset();
    SetScale(1);
    if (IsActiveAndEnabled()) pulse_ = StartRoutine(ScaleIE());
    if (engine::ui::Text* t = coinTxt.Get()) t->SetText(progress::MoneyHelper::GetMoneyFormat());
}

// Scales the text's own object, so the button around it keeps its size.
void CoinView::SetScale(float s) {
    if (engine::ui::Text* t = coinTxt.Get()) t->Owner().SetLocalScale({s, s, s});
}

// Two beats, each 0.25 s up and 0.25 s down, so a full pulse lasts about one second.
engine::Routine CoinView::ScaleIE() {
    for (int beat = 0; beat < 2; ++beat) {
        SetScale(1);
        float clock = 0;
        while (clock < kBeatSeconds) {
            co_await engine::NextFrame();
            clock += GetWorld().Time().deltaTime;
            // Linear rise: at 0.125 s the scale is 1 + 0.5 * 0.5 = 1.25. The last frame may run
            // past 0.25 s, and the min holds it at 1.5.
            SetScale(std::min(kPeakScale, 1 + (kPeakScale - 1) * clock / kBeatSeconds));
        }
        // Time left over from the rise is dropped, so the fall starts from the peak.
        clock = 0;
        while (clock < kBeatSeconds) {
            co_await engine::NextFrame();
            clock += GetWorld().Time().deltaTime;
            // The fall mirrors the rise, and the max keeps a long frame from taking the scale
            // below 1.
            SetScale(std::max(1.0f, kPeakScale - (kPeakScale - 1) * clock / kBeatSeconds));
        }
        SetScale(1);
    }
    // Forgets the handle of the pulse that has run out, so the next change has nothing to stop.
    pulse_.reset();
}

}  // namespace screens
