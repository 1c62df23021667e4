// Button: click listeners.
#include "engine/ui/Button.h"

namespace engine::ui {

int Button::AddListener(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Button::RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == id) {
            listeners_.erase(it);
            return;
        }
}

void Button::Invoke() {
    // A copy: a listener may rebind or destroy the button.
    const auto calls = listeners_;
    for (const auto& [id, call] : calls)
        if (call) call();
}

}  // namespace engine::ui
