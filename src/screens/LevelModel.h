// The level a level-select button starts: attached to each button of the level grid when the grid
// is built, read by LevelScreen::Select when the button is tapped.
#pragma once

#include "engine/scene/Behaviour.h"

namespace screens {

class LevelModel : public engine::Behaviour {
public:
    int level = 0;
};

}  // namespace screens
