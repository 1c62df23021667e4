// A button: runs its click listeners, in the order added, when a press and its release both fall
// on it (see Selectable). Listeners may add or remove listeners, or destroy the button, while
// being called; the click already under way calls the ones it started with.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button final : public Selectable {
public:
    using Listener = std::function<void()>;
    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    // The "remove the runtime listeners" of pooled buttons that are bound again.
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    // Runs the listeners as a click would (for a screen's own keyboard or test hooks).
    void Invoke();

protected:
    void OnClick() override { Invoke(); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine::ui
