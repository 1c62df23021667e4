// The click sound of a button, and its pressed look: while a finger holds the button it shrinks a
// little, and it springs back on release. Put one on every menu button's object.
//
// A click is a press and release on the button that the UI took as a click (a drag that became a
// scroll is none). It watches the button rather than adding a listener, because pooled buttons
// have their listeners removed and bound again each time a list is built. Main thread only.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Selectable.h"

namespace screens {

class Clicker final : public engine::Behaviour {
public:
    static constexpr float kPressedScale = 0.93f;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::Selectable> control_;
    bool wasPressed_ = false;
};

}  // namespace screens
