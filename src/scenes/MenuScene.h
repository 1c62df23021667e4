// The menu scene "Menu", build index 0: the scene every run opens first. It holds the run-long
// services (RunServices.h) and the start-up service, and the menu's screens.
#pragma once

namespace engine {
class World;
}

namespace scenes {

// Builds the menu scene into the current world (called by the world when "Menu" loads).
void BuildMenuScene(engine::World& world);

}  // namespace scenes
