// Screens arriving and leaving.
#include "screens/ScreenTransition.h"

#include "engine/anim/Ease.h"
#include "engine/scene/World.h"
#include <algorithm>

namespace screens {

// Capture has to come before Apply: it remembers each graphic's alpha, and Apply then sets them to
// 0. In the other order the remembered alphas would all be 0 and the screen would stay invisible.
void ScreenTransition::OnEnable() {
    leaving_ = false;
    Capture();
    Apply(kFromScale, 0);
    running_ = StartRoutine(Arrive());
}

void ScreenTransition::OnDisable() {
    // A screen shut while moving comes back whole next time.
    Restore();
    leaving_ = false;
}

void ScreenTransition::Close() {
    if (leaving_ || !IsActiveAndEnabled()) return;
    // Close may interrupt Arrive. Restore puts the full alphas back before Capture reads them
    // again; otherwise half-faded values would be remembered as the screen's own.
    StopRoutine(running_);
    Restore();
    Capture();
    leaving_ = true;
    running_ = StartRoutine(Leave());
}

void ScreenTransition::Capture() {
    faded_.clear();
    std::vector<engine::ui::Graphic*> graphics;
    Owner().GetBehavioursInChildren(graphics, true);
    for (engine::ui::Graphic* g : graphics) faded_.push_back({engine::Ref<engine::ui::Graphic>(g), g->color.a});
}

void ScreenTransition::Apply(float scale, float fade) {
    Owner().SetLocalScale({scale, scale, 1});
    // The fade multiplies the remembered alpha, not the current one, so steps don't compound: 0.5
    // at fade 0.4 gives 0.2.
    for (Faded& f : faded_)
        if (engine::ui::Graphic* g = f.graphic.Get()) g->color.a = f.alpha * fade;
}

void ScreenTransition::Restore() {
    Apply(1, 1);
    faded_.clear();
}

engine::Routine ScreenTransition::Arrive() {
    float t = 0;
    while (t < kInSeconds) {
        co_await engine::NextFrame();
        t += GetWorld().Time().unscaledDeltaTime;
        const float k = engine::ApplyEase(engine::Ease::OutQuad, t / kInSeconds);
        Apply(kFromScale + (1 - kFromScale) * k, k);
    }
    // Restore follows the last step without a wait, so a final t past kInSeconds leaves no trace.
    Restore();
}

engine::Routine ScreenTransition::Leave() {
    float t = 0;
    while (t < kOutSeconds) {
        co_await engine::NextFrame();
        t += GetWorld().Time().unscaledDeltaTime;
        const float k = std::min(1.0f, t / kOutSeconds);
        Apply(1 - (1 - kFromScale) * k, 1 - k);
    }
    Restore();
    Owner().SetActive(false);
}

}  // namespace screens
