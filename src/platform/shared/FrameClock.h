// Turns the real time between presented frames into the frame time the world is stepped by.
//
// The platform loop (desktop or browser) calls Tick once per frame with a monotonic clock in seconds. The first frame,
// and any frame after a stall (a dragged window, a debugger, a minimised app), is clamped to
// `maxFrame`, so the game never sees one huge jump that would skip through a tween or a fight.
// In fixed mode (scripted runs, screenshots) every frame is exactly `fixedFrame` long whatever
// the machine's speed, so a script's timings mean the same frames on every machine.
#pragma once

#include <cstdint>

namespace platform {

class FrameClock {
public:
    static constexpr double kNominalFrame = 1.0 / 60.0;
    static constexpr double kMaxFrame = 0.1;

    explicit FrameClock(double maxFrame = kMaxFrame, double fixedFrame = 0);

    // The frame time for a frame presented at `nowSeconds`.
    double Tick(double nowSeconds);
    // After a pause the next frame starts fresh instead of counting the time away.
    void Reset() { started_ = false; }

    bool Fixed() const { return fixedFrame_ > 0; }

    // The wall clock (UTC ms) of the frame just ticked, given the system's clock `realNowMs`. Free
    // frames read the system clock. Fixed frames read a virtual clock that starts at the system's
    // time on the first frame and advances by exactly the fixed frames: a script's frames stay the
    // same on every run, and the date it reads is still today's, never a made-up one that would
    // end up in the player's stored first-run date.
    std::int64_t WallClockMs(std::int64_t realNowMs);

private:
    double maxFrame_;
    double fixedFrame_;
    double last_ = 0;
    bool started_ = false;
    long long fixedFrames_ = 0;   // fixed frames ticked so far
    bool anchored_ = false;
    std::int64_t anchorMs_ = 0;   // the system's clock at the first fixed frame
};

}  // namespace platform
