// Toggle: the value, its notices and its look.
#include "engine/ui/Toggle.h"

#include "engine/ui/Image.h"

namespace engine::ui {

// Holds the on/off value and its look, and calls the listeners only once both are up to date.
void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // Iterating over a copy lets a listener add or clear listeners during the call; the change
    // takes effect from the next notice.
    const auto calls = listeners_;
    for (const auto& [id, call] : calls)
        if (call) call(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

int Toggle::AddListener(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Toggle::ShowState() {
    if (!OwnerPtr()) return;
    if (auto* image = dynamic_cast<Image*>(TargetGraphic())) {
        const SpritePtr& s = isOn_ ? onSprite : offSprite;
        if (s) image->sprite = s;
    }
    if (SceneObject* mark = checkmark.Get()) mark->SetActive(isOn_);
}

}  // namespace engine::ui
