// Marks a UI root as a screen (winScreen, loseScreen, the rate prompt, the shop ...): while it is
// active in the hierarchy it counts as shown. Showing and hiding post a "screen" happening
// {name, shown} (HappeningLog), which scripts wait for with `until screen:NAME` and the app's
// summary lists. The object's name is the screen's name.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine::ui {

class UiScreen final : public Behaviour {
public:
    bool Shown() const { return shown_; }
    // Names of the screens shown now, in creation order.
    static std::vector<std::string> ShownScreens(World& world);

protected:
    void OnEnable() override { Post(true); }
    void OnDisable() override { Post(false); }

private:
    void Post(bool shown);
    bool shown_ = false;
};

}  // namespace engine::ui
