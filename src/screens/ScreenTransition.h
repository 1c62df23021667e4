// The short motion every menu screen arrives and leaves with: a scale-and-fade in over 0.25 s
// (out-quad) each time the screen becomes active, and a quicker one out (0.15 s) before Close
// deactivates it, so no screen pops on or off without a frame of motion.
//
// Put it on a screen's root after the screen's own behaviour, so the arrival starts from what the
// screen's activation built. It fades every image and text under the root together by scaling
// their alphas (remembered when the motion starts), and scales the root about its pivot; at the
// end every alpha and the scale are exactly as they were. Only the screen's children it found at
// the start are faded; ones built later appear at their own alpha. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace screens {

class ScreenTransition final : public engine::Behaviour {
public:
    static constexpr float kInSeconds = 0.25f;
    static constexpr float kOutSeconds = 0.15f;
    static constexpr float kFromScale = 0.9f;

    // Plays the way out, then deactivates the root. A second call while leaving does nothing.
    void Close();
    bool Leaving() const { return leaving_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Faded {
        engine::Ref<engine::ui::Graphic> graphic;
        float alpha;
    };
    engine::Routine Arrive();
    engine::Routine Leave();
    void Capture();
    void Apply(float scale, float fade);
    void Restore();

    std::vector<Faded> faded_;
    engine::RoutineHandle running_;
    bool leaving_ = false;
};

}  // namespace screens
