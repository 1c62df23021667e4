// The one-time rate prompt of the game scene: two answers, then what the HUD asked to happen next.
//
// Contract: authored inactive under the game canvas; the HUD activates it and sets `action`.
// Rate5 asks the store for its rating dialog, Rate4 does not; both close the prompt first and then
// run `action` when it is set. There is no other way out.
#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Button;
}

namespace screens {

class RateScreen final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> rate5Btn;
    engine::Ref<engine::ui::Button> rate4Btn;
    std::function<void()> action;

    void Init(std::function<void()> callback) { action = std::move(callback); }
    void Rate5();
    void Rate4();

protected:
    void OnStart() override;
};

}  // namespace screens
