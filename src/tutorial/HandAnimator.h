// The pointing hand's own animation: a small press toward the spot and back, once a second, in
// real time. The overlay switches it off while the hand sweeps (the sweep is the hand's motion
// then) and leaves it alone when the hand rests on a spot.
//
// Contract: added to the hand object; it moves the hand's first child (the drawn hand), never the
// hand object itself, which the overlay places.
#pragma once

#include "engine/scene/Behaviour.h"

namespace tutorial {

class HandAnimator : public engine::Behaviour {
public:
    static constexpr float kPeriod = 1.0f;
    // How far the drawn hand presses in, in world units, and how much it shrinks at the press.
    static constexpr float kPress = 0.12f;
    static constexpr float kSquash = 0.9f;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Pose(float pressed);
    double startTime_ = -1;
};

}  // namespace tutorial
