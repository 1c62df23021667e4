// The game scene's screens as the editor would have laid them out: the HUD, the win and lose
// screens, the rate prompt and the debug log panel, on one canvas. Objects are named after the
// fields that hold them (homeBtn, questTxt, winScreen, touchToContinue, rate5Btn, ...).
#pragma once

namespace engine {
class World;
}

namespace scenes {

// Called by BuildGameScene after the level manager (the HUD reads the level when it starts).
void BuildGameScreens(engine::World& world);

}  // namespace scenes
