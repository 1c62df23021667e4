// Plays a StepRunner's pointer into the window's frames: once the script has begun, its pointer
// replaces the window's (a person's mouse does not disturb a scripted run).
//
// Contract: called in the desktop loop's before-step hook, every frame, before World::Step; the
// previous frame's AfterFrame runs first, so each step sees the frame it acted in.
#pragma once

#include "app/script/StepRunner.h"
#include "engine/time/FrameTime.h"

namespace desktop {

class StepPointer {
public:
    void BeforeStep(script::StepRunner& runner, engine::FrameInput& input);

private:
    bool started_ = false;
    bool held_ = false;
    engine::Vector2 position_;
};

}  // namespace desktop
