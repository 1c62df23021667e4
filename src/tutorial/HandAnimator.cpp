// The hand's press, a smooth in-and-out once per period.
#include "tutorial/HandAnimator.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace tutorial {

void HandAnimator::OnUpdate() {
    const double now = GetWorld().Time().unscaledTime;
    if (startTime_ < 0) startTime_ = now;
    const double phase = std::fmod(now - startTime_, static_cast<double>(kPeriod)) / kPeriod;
    // Rest for the first half, press in and out in the second.
    const float pressed = phase < 0.5 ? 0.0f : static_cast<float>(std::sin((phase - 0.5) * 2 * 3.14159265358979));
    Pose(pressed);
}

void HandAnimator::OnDisable() {
    startTime_ = -1;
    Pose(0);
}

void HandAnimator::Pose(float pressed) {
    const auto& children = Owner().Children();
    if (children.empty()) return;
    engine::SceneObject* drawn = children.front();
    // The fingertip is the object's origin; a press pushes the hand a little into the spot.
    drawn->SetLocalPosition({0, -kPress * pressed, 0});
    const float s = 1 - (1 - kSquash) * pressed;
    drawn->SetLocalScale({s, s, 1});
}

}  // namespace tutorial
