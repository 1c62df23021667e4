// Pointer events to frame states.
#include "platform/shared/PointerTracker.h"

namespace platform {

void PointerTracker::Down(engine::Vector2 position) {
    position_ = position;
    if (down_) return;
    down_ = true;
    pressPending_ = true;
}

void PointerTracker::Move(engine::Vector2 position) { position_ = position; }

void PointerTracker::Up(engine::Vector2 position) {
    position_ = position;
    if (!down_) return;
    down_ = false;
    releasePending_ = true;
}

void PointerTracker::Cancel() {
    finger_.reset();
    if (!down_) return;
    down_ = false;
    releasePending_ = true;
}

bool PointerTracker::FingerDown(long long finger, engine::Vector2 position) {
    if (finger_ && *finger_ != finger) return false;
    finger_ = finger;
    Down(position);
    return true;
}

bool PointerTracker::FingerMove(long long finger, engine::Vector2 position) {
    if (finger_ != finger) return false;
    Move(position);
    return true;
}

bool PointerTracker::FingerUp(long long finger, engine::Vector2 position) {
    if (finger_ != finger) return false;
    finger_.reset();
    Up(position);
    return true;
}

engine::PointerState PointerTracker::NextFrame() {
    engine::PointerState s;
    s.position = position_;
    if (pressPending_ && !reportedDown_) {
        // A press first, even when its release has already arrived: the release waits a frame.
        s.pressed = true;
        s.held = true;
        pressPending_ = false;
        reportedDown_ = true;
        if (!down_) return s;
        releasePending_ = false;
        return s;
    }
    pressPending_ = false;
    if (reportedDown_ && (releasePending_ || !down_)) {
        s.released = true;
        s.held = false;
        reportedDown_ = false;
        releasePending_ = false;
        // Pressed again after the release within the same frame: report that press next frame.
        if (down_) pressPending_ = true;
        return s;
    }
    releasePending_ = false;
    s.held = reportedDown_;
    return s;
}

}  // namespace platform
