// Turns the windowing system's pointer events into the engine's once-per-frame pointer state.
//
// The platform loop (desktop or browser) feeds every mouse or finger event of a frame in order, then calls
// NextFrame once before stepping the world. A press and a release that both arrive within one
// frame (a quick tap on a slow frame) are not lost: the press is reported this frame and the
// release on the next, so the game sees the same down-then-up it would see at any frame rate.
#pragma once

#include <optional>

#include "engine/time/FrameTime.h"
#include "engine/data/Math.h"

namespace platform {

class PointerTracker {
public:
    // Positions in the engine's screen pixels (origin bottom-left).
    void Down(engine::Vector2 position);
    void Move(engine::Vector2 position);
    void Up(engine::Vector2 position);
    // Forgets a press in progress (the window lost the pointer); reported as a release. A finger
    // that was the pointer is let go too: its lift may never arrive.
    void Cancel();

    // Touch: the first finger down is the pointer until it lifts; other fingers are ignored.
    // Each returns whether the event moved the pointer.
    bool FingerDown(long long finger, engine::Vector2 position);
    bool FingerMove(long long finger, engine::Vector2 position);
    bool FingerUp(long long finger, engine::Vector2 position);

    engine::PointerState NextFrame();

    bool Held() const { return down_; }

private:
    bool down_ = false;            // the button as the events last left it
    bool reportedDown_ = false;    // what the last frame told the game
    bool pressPending_ = false;
    bool releasePending_ = false;  // a release that followed a press not yet reported
    engine::Vector2 position_;
    std::optional<long long> finger_;  // the finger that is the pointer
};

}  // namespace platform
