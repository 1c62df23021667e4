// The easing curves a tween can run on, and their value at a progress.
#pragma once

namespace engine {

// OutQuad is what a tween gets unless told otherwise.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
};

// Eased value of `t` in [0, 1]; exactly 0 at or below 0 and exactly 1 at or above 1, so a
// tween's first and last writes land on its start and end values without rounding.
float ApplyEase(Ease ease, float t);

}  // namespace engine
