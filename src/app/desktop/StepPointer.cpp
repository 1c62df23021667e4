// StepPointer: the runner's commands as the frame's pointer.
#include "app/desktop/StepPointer.h"

namespace desktop {

// Turns the runner's command into the frame's whole pointer state, closing the previous frame with
// AfterFrame first, except on the first call.
void StepPointer::BeforeStep(script::StepRunner& runner, engine::FrameInput& input) {
    if (started_) runner.AfterFrame();
    started_ = true;
    const script::PointerCommand c = runner.BeforeFrame();
    // Position and held carry over from the last frame; pressed and released start false, so they
    // last one frame.
    engine::PointerState p;
    p.position = position_;
    p.held = held_;
    switch (c.kind) {
        case script::PointerCommand::Kind::Down:
            p.pressed = p.held = held_ = true;
            p.position = position_ = c.screen;
            break;
        case script::PointerCommand::Kind::Move: p.position = position_ = c.screen; break;
        case script::PointerCommand::Kind::Up:
            p.position = position_ = c.screen;
            p.released = true;
            p.held = held_ = false;
            break;
        case script::PointerCommand::Kind::None: break;
    }
    input.pointer = p;
}

}  // namespace desktop
