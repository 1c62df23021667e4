// The easing curves, written out once.
#include "engine/anim/Ease.h"

#include <cmath>

namespace engine {

namespace {
// The angle of a half turn, which the sine curves below scale by t.
constexpr float kPi = 3.14159265f;
constexpr float kBack = 1.70158f;  // the customary overshoot: about 10% past the end
constexpr float kBackCubed = kBack + 1;

float Cube(float v) { return v * v * v; }
}  // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        // Fast at first, then slowing: t = 0.25 already gives 0.25 * 1.75 = 0.4375.
        case Ease::OutQuad: return t * (2 - t);
        // The halves must meet: at t = 0.5 the first formula gives 0.5 and so does the second, 1 -
        // 1 * 1 / 2.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::InCubic: return Cube(t);
        case Ease::OutCubic: return 1 - Cube(1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * Cube(t) : 1 - Cube(2 - 2 * t) / 2;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088, so callers must
        // accept values outside [0, 1].
        case Ease::InBack: return kBackCubed * Cube(t) - kBack * t * t;
        case Ease::OutBack: return 1 + kBackCubed * Cube(t - 1) + kBack * (t - 1) * (t - 1);
    }
    return t;
}

}  // namespace engine
