// Button feel: the click sound and the pressed shrink.
#include "screens/Clicker.h"

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "services/AudioManager.h"

namespace screens {

// Held as a Ref and resolved again every update, so a missing control makes the update do nothing.
void Clicker::OnCreate() { control_ = engine::Ref<engine::ui::Selectable>(Owner().GetBehaviour<engine::ui::Selectable>()); }

void Clicker::OnUpdate() {
    engine::ui::Selectable* control = control_.Get();
    if (!control) return;
    const bool pressed = control->IsPressed();
    // The scale is written only when the state flips, not every frame.
    if (pressed != wasPressed_) {
        const float s = pressed ? kPressedScale : 1.0f;
        Owner().SetLocalScale({s, s, 1});
    }
    // The release edge: `wasPressed_` still holds the previous update's state here, so it must not
    // be overwritten until the end of the method.
    if (wasPressed_ && !pressed) {
        const engine::ui::UiSystem::PressReport& press = GetWorld().Ui().LastPress();
        if (!press.dragged && press.clicked == Owner().Name() && services::AudioManager::instance)
            services::AudioManager::instance->PlaySound(services::AudioType::ClickCommon);
    }
    wasPressed_ = pressed;
}

// No release will be seen while disabled, so the full size is restored here. Clearing the flag
// also keeps the next enable from playing a click for the old press.
void Clicker::OnDisable() {
    if (wasPressed_) Owner().SetLocalScale({1, 1, 1});
    wasPressed_ = false;
}

}  // namespace screens
