// The padlock's fade when a key is taken; the object stays in the scene, invisible.
#include "actors/LockPad.h"

#include "engine/anim/Tween.h"
#include "services/EffectController.h"

namespace actors {

void LockPad::Hide() {
    if (engine::SpriteRenderer* picture = Picture()) {
        const engine::Ref<engine::SpriteRenderer> sr(picture);
        engine::Tween::To(
            engine::Ref<engine::Object>(picture), [sr] { return sr ? sr->color : engine::Color::Black(); },
            [sr](engine::Color c) {
                if (sr) sr->color = c;
            },
            engine::Color::Black(), 1.0f)
            .OnComplete([sr] {
                if (!sr) return;
                engine::Tween::To(
                    engine::Ref<engine::Object>(sr.Get()), [sr] { return sr ? sr->color.a : 0.0f; },
                    [sr](float a) {
                        if (sr) sr->color.a = a;
                    },
                    0.0f, 1.0f);
            });
    }
    if (services::EffectController* effects = services::EffectController::instance)
        effects->GenFireTouch(Position(), &Owner());
}

}  // namespace actors
