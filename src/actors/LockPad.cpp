// The padlock's fade when a key is taken; the object stays in the scene, invisible.
#include "actors/LockPad.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/scene/World.h"
#include "services/EffectController.h"

namespace actors {

void LockPad::OnUpdate() {
    if (!paired_) PairWithLockedActor();
}

void LockPad::PairWithLockedActor() {
    // Set before any early return, so the search over every actor runs once even when there is no
    // block or nothing shares it.
    paired_ = true;
    core::TileBlock* block = currentTileBlockOn.Get();
    if (!block) return;
    for (Entity* other : GetWorld().FindObjectsOfType<Entity>()) {
        if (other == this || other->currentTileBlockOn.Get() != block) continue;
        locked_ = engine::Ref<Entity>(other);
        break;
    }
    if (!locked_) return;
    TintLocked(kLockedTint);
    // The lock hangs low on the block's front corner, drawn over what it locks.
    if (engine::SpriteRenderer* picture = Picture()) {
        engine::SceneObject& body = picture->Owner();
        body.SetLocalScale({kLockedScale, kLockedScale, 1});
        // The offset and the sorting order are added to the current values, so a second run would
        // shift the picture again; paired_ keeps it to one.
        body.SetLocalPosition(body.LocalPosition() + engine::Vector3{0.18f, -0.16f, 0});
        picture->sortingOrder += 2;
    }
}

// An item is coloured through the sprite on its first child, a figure through its skeleton's tint;
// an actor with both gets both. With nothing locked the call does nothing.
void LockPad::TintLocked(engine::Color c) {
    Entity* actor = locked_.Get();
    if (!actor) return;
    if (auto* item = dynamic_cast<StaticItem*>(actor)) {
        const engine::SceneObject* child = item->Owner().Child(0);
        if (auto* sr = child ? child->GetBehaviour<engine::SpriteRenderer>() : nullptr) sr->color = c;
    }
    if (engine::SkeletonAnimation* figure = actor->skeletonAnimation.Get()) figure->tint = c;
}

void LockPad::Hide() {
    // What the padlock held comes back to full colour while the lock fades.
    if (locked_) {
        const engine::Ref<LockPad> self(this);
        // Runs t from 0 to 1 in one second: at 0.5 the red channel is halfway from 0.55 to 1, or
        // 0.775. The setter checks a Ref because the padlock may be gone before the tween ends.
        engine::Tween::To(
            engine::Ref<engine::Object>(this), [] { return 0.0f; },
            [self](float t) {
                if (self) self->TintLocked(engine::Color::Lerp(kLockedTint, engine::Color::White(), t));
            },
            1.0f, 1.0f);
    }
    // The fade has two stages of one second each: the colour goes to black, then the alpha goes to
    // 0. The second is started from the first one's completion, so they never write the colour
    // together.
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
