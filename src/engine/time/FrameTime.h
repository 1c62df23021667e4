// The frozen time of one frame, and the input a platform hands over for it.
#pragma once

#include <cstdint>

#include "engine/data/Math.h"

namespace engine {

struct FrameTime {
    double time = 0;              // scaled seconds since the world started
    double unscaledTime = 0;      // real seconds since the world started
    float deltaTime = 0;          // scaled duration of this frame
    float unscaledDeltaTime = 0;  // real duration of this frame
    float timeScale = 1;
    std::int64_t frameCount = 0;  // frames stepped so far, this one included
    std::int64_t wallClockMs = 0;  // wall-clock time of the frame, ms since 1970-01-01 UTC
    // The device's time zone offset from UTC at that moment (east of Greenwich positive): the
    // local clock reads wallClockMs + localOffsetMs. Dates a player sees are local dates.
    std::int64_t localOffsetMs = 0;
    std::int64_t LocalClockMs() const { return wallClockMs + localOffsetMs; }
};

// The primary pointer (mouse button or first touch) in screen pixels, origin bottom-left, y up.
struct PointerState {
    bool pressed = false;   // went down this frame
    bool held = false;      // is down this frame
    bool released = false;  // went up this frame
    Vector2 position;
};

struct FrameInput {
    double unscaledDelta = 0;
    PointerState pointer;
    std::int64_t wallClockMs = -1;  // -1: advance the world's own virtual clock by the delta
    std::int64_t localOffsetMs = 0;  // the platform's time zone offset at the frame's wall clock
};

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

}  // namespace engine
