// The headless platform: drives a World with a virtual clock and a scripted pointer, no window and
// a silent mixer. Used by quillmere-cli, the tests and the benchmarks.
//
// Two ways to advance time, both deterministic for the same inputs and seed:
//   StepFixed(dt)        one frame of exactly dt seconds (30 Hz, 60 Hz play)
//   StepToNextDue(max)   one frame that ends at the next moment anything is due, clamped to
//                        [minFrame, max]: a level plays in a few hundred frames instead of thousands.
// The pointer is scripted in world or screen coordinates; a press or release is delivered on the
// next frame stepped, exactly once.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/time/FrameTime.h"
#include "engine/data/Math.h"

namespace engine {
class World;
}

namespace platform {

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(engine::World& world, double minFrame = 1.0 / 60.0);

    engine::World& GetWorld() const { return world_; }

    // Steps one frame of `dt` seconds of real time.
    void StepFixed(double dt);
    // Steps one frame that ends at the world's next due moment, never shorter than the minimum
    // frame nor longer than `maxStep`. Returns the frame's length.
    double StepToNextDue(double maxStep);
    // Steps frames of `dt` until `seconds` of real time have passed.
    void Advance(double seconds, double dt = 1.0 / 60.0);
    // Steps (fixed or to-next-due, as chosen by `jump`) until `done` holds or `timeout` real
    // seconds pass. Returns whether `done` held.
    bool RunUntil(const std::function<bool()>& done, double timeout, bool jump = false, double dt = 1.0 / 60.0);

    // Scripted primary pointer, in screen pixels (origin bottom-left).
    void PointerDownScreen(engine::Vector2 screen);
    void PointerMoveScreen(engine::Vector2 screen);
    void PointerUp();
    bool PointerHeld() const { return held_; }
    engine::Vector2 PointerScreen() const { return position_; }

    // The same, at a world point, through the current main camera (identity when there is none).
    void PointerDownWorld(engine::Vector3 world);
    void PointerMoveWorld(engine::Vector3 world);

    // Application pause and resume, as a phone would send them.
    void Pause(bool paused);

    // The virtual wall clock starts on the world's own epoch and runs with the frames. SetWallClock
    // moves it: the next frame stepped reads `utcMs` plus that frame's length, and it runs on from
    // there. The device's time zone is fixed: UTC, or the offset SetLocalOffset gives (east positive).
    void SetWallClock(std::int64_t utcMs);
    void SetLocalOffset(std::int64_t offsetMs) { localOffsetMs_ = offsetMs; }

    std::int64_t FramesStepped() const { return frames_; }

private:
    engine::PointerState NextPointer();
    engine::Vector2 WorldToScreen(engine::Vector3 world) const;

    engine::World& world_;
    double minFrame_;
    bool held_ = false;
    bool pressPending_ = false;
    bool releasePending_ = false;
    engine::Vector2 position_;
    std::int64_t frames_ = 0;
    bool clockSet_ = false;
    std::int64_t clockBaseMs_ = 0;     // what the wall clock read at clockBaseTime_
    double clockBaseTime_ = 0;         // the world's unscaled time when SetWallClock was called
    std::int64_t localOffsetMs_ = 0;
};

}  // namespace platform
