// The run's one fade.
#include "services/FadeOut.h"

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace services {

// Plays the fade as two tweens in sequence, 1.2 s in all, and sets `first` only when the sequence
// completes.
thread_local bool FadeOut::first = false;

void FadeOut::OnStart() {
    engine::ui::Image* picture = image.Get();
    if (!picture) return;
    if (first) {
        picture->Owner().SetActive(false);
        return;
    }
    picture->Owner().SetActive(true);
    // The callbacks run in later frames, so they hold a Ref and check it rather than keep the raw
    // pointer.
    engine::Ref<engine::ui::Image> fading = picture;
    picture->SetAlpha(0);
    auto get = [fading] { return fading ? fading->color.a : 0.0f; };
    auto set = [fading](float a) {
        if (engine::ui::Image* i = fading.Get()) i->SetAlpha(a);
    };
    engine::Tween::NewSequence()
        .Append(engine::Tween::To(engine::Ref<engine::Object>(picture), get, set, 1.0f, 0.7f))
        .Append(engine::Tween::To(engine::Ref<engine::Object>(picture), get, set, 0.0f, 0.5f))
        .OnComplete([fading] {
            // Set before the image check, so the fade counts as shown even if the image is gone.
            first = true;
            if (engine::ui::Image* i = fading.Get()) i->Owner().SetActive(false);
        });
}

}  // namespace services
