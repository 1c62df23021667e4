// The coin counter widget: shows the balance, pulses on every balance change and opens the shop
// when tapped (when it names one).
//
// On a button object; `coinTxt` is the balance text that pulses (its own scale), `shopScreen`
// the shop to activate (may be empty). Registers for CoinChange when created, never removed (the
// scene's dispatcher ends with the scene). A new change restarts the pulse from scale 1; every
// pulse ends at scale exactly 1. Main thread only.
#pragma once

#include <optional>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/EventParam.h"

namespace screens {

class ShopScreen;

class CoinView final : public engine::Behaviour {
public:
    static constexpr float kBeatSeconds = 0.25f;
    static constexpr float kPeakScale = 1.5f;

    engine::Ref<ShopScreen> shopScreen;
    engine::Ref<engine::ui::Text> coinTxt;
    float test = 0;
    engine::Ref<engine::ui::Button> btn;

    void Clicked();
    void CoinChangeEvent(engine::Behaviour* sender, const services::EventParam& param);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine ScaleIE();
    void SetScale(float s);
    std::optional<engine::RoutineHandle> pulse_;
};

}  // namespace screens
