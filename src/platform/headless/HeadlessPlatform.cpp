// Headless stepping and the scripted pointer.
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Camera.h"
#include "engine/scene/World.h"

namespace platform {

// Turns scripted pointer calls and a virtual clock into one FrameInput per world step. Advance,
// RunUntil and StepToNextDue only choose the frame length; StepFixed does the stepping, taking the
// pointer from NextPointer and working out the wall clock. Pointer calls just store a position and
// flags, which wait there until a step consumes them. Elapsed time is read back from the world's
// unscaled time, so no second clock is kept here.
HeadlessPlatform::HeadlessPlatform(engine::World& world, double minFrame) : world_(world), minFrame_(minFrame) {}

engine::PointerState HeadlessPlatform::NextPointer() {
    engine::PointerState p;
    p.position = position_;
    // A press and its release may both be pending (a tap): the press goes first, the release
    // on the following frame, so the game sees a held frame in between as it would on a phone.
    if (pressPending_) {
        p.pressed = true;
        // Set outright, because held_ is already false when a whole tap was queued before this
        // step.
        p.held = true;
        pressPending_ = false;
        return p;
    }
    if (releasePending_) {
        p.released = true;
        p.held = false;
        releasePending_ = false;
        return p;
    }
    p.held = held_;
    return p;
}

void HeadlessPlatform::StepFixed(double dt) {
    engine::FrameInput in;
    in.unscaledDelta = dt;
    in.pointer = NextPointer();
    if (clockSet_) {
        // The reading is for the end of this frame: with the clock set to 1000 ms, a first step of
        // 0.5 s reads 1500. A negative dt counts as zero.
        const double sinceSet = world_.Time().unscaledTime + (dt > 0 ? dt : 0) - clockBaseTime_;
        in.wallClockMs = clockBaseMs_ + static_cast<std::int64_t>(std::llround(sinceSet * 1000.0));
    }
    in.localOffsetMs = localOffsetMs_;
    world_.Step(in);
    ++frames_;
}

double HeadlessPlatform::StepToNextDue(double maxStep) {
    const double now = world_.Time().unscaledTime;
    double dt = world_.NextDueTime() - now;
    // Pointer changes are due at once.
    if (pressPending_ || releasePending_) dt = 0;
    // A pending press or release therefore still takes minFrame_. The inner max keeps the clamp's
    // bounds in order when maxStep is below minFrame_; the minimum then wins.
    dt = std::clamp(dt, minFrame_, std::max(minFrame_, maxStep));
    StepFixed(dt);
    return dt;
}

void HeadlessPlatform::Advance(double seconds, double dt) {
    // The last frame is cut short to land on the end, and the 1e-9 slack keeps rounding from
    // adding a sliver of a frame.
    const double end = world_.Time().unscaledTime + seconds;
    while (world_.Time().unscaledTime + 1e-9 < end) StepFixed(std::min(dt, end - world_.Time().unscaledTime));
}

bool HeadlessPlatform::RunUntil(const std::function<bool()>& done, double timeout, bool jump, double dt) {
    const double end = world_.Time().unscaledTime + timeout;
    while (!done()) {
        // Tested after done(), so a condition met by the very last frame still counts as success.
        if (world_.Time().unscaledTime >= end) return false;
        if (jump) StepToNextDue(std::min(1.0, end - world_.Time().unscaledTime));
        else StepFixed(dt);
    }
    return true;
}

void HeadlessPlatform::PointerDownScreen(engine::Vector2 screen) {
    position_ = screen;
    held_ = true;
    pressPending_ = true;
}

void HeadlessPlatform::SetWallClock(std::int64_t utcMs) {
    clockSet_ = true;
    clockBaseMs_ = utcMs;
    clockBaseTime_ = world_.Time().unscaledTime;
}

void HeadlessPlatform::PointerMoveScreen(engine::Vector2 screen) { position_ = screen; }

void HeadlessPlatform::PointerUp() {
    // A release without a press, or a second one, queues nothing.
    if (!held_) return;
    held_ = false;
    releasePending_ = true;
}

// Converted once, at the call: a camera that moves later does not shift the stored pointer
// position.
engine::Vector2 HeadlessPlatform::WorldToScreen(engine::Vector3 world) const {
    if (const engine::Camera* cam = engine::Camera::Main()) return cam->WorldToScreenPoint(world);
    return {world.x, world.y};
}

void HeadlessPlatform::PointerDownWorld(engine::Vector3 world) { PointerDownScreen(WorldToScreen(world)); }
void HeadlessPlatform::PointerMoveWorld(engine::Vector3 world) { PointerMoveScreen(WorldToScreen(world)); }

void HeadlessPlatform::Pause(bool paused) { world_.SendApplicationPause(paused); }

}  // namespace platform
