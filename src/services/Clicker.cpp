// A button's click sound.
#include "services/Clicker.h"

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "services/AudioManager.h"
#include "services/AudioType.h"

namespace services {

void Clicker::Bind() {
    engine::ui::Button* button = Owner().GetBehaviour<engine::ui::Button>();
    if (!button) return;
    // The button holds the listener and may still call it once this Clicker is gone, so the lambda
    // keeps a Ref and tests it instead of capturing `this`.
    engine::Ref<Clicker> self(this);
    button->AddListener([self] {
        if (Clicker* clicker = self.Get()) clicker->OnPointerClick();
    });
}

void Clicker::OnPointerClick() {
    if (AudioManager::instance) AudioManager::instance->PlaySound(AudioType::ClickCommon);
}

}  // namespace services
