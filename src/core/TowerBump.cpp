// Bumps and shakes for refused drags.
#include "core/TowerBump.h"

#include "actors/Entity.h"
#include "actors/StaticItem.h"
#include "core/TileBlock.h"
#include "engine/anim/Tween.h"

namespace core {

// Plays short tweens on objects whose rest pose was recorded first, so the motion can be cut off
// at any moment. Bump and Shake both call Settle, then Remember the objects, then keep the started
// sequences in running_. Remember skips null and objects already listed, so a repeated object gets
// one tween and keeps its first recorded pose.
void TowerBump::Remember(engine::SceneObject* object) {
    if (!object) return;
    for (const Rest& r : rest_)
        if (r.object.Get() == object) return;
    rest_.push_back({engine::Ref<engine::SceneObject>(object), object->Position(), object->Rotation()});
}

void TowerBump::Bump(const std::vector<TileBlock*>& moving, bool up) {
    // Must come before Remember: a tower still in motion would otherwise have its displaced
    // position recorded as its rest.
    Settle();
    const engine::Vector3 toward{0, up ? kBumpDistance : -kBumpDistance, 0};
    for (TileBlock* block : moving) {
        if (!block) continue;
        Remember(block->OwnerPtr());
        if (actors::Entity* actor = block->entity.Get()) Remember(actor->OwnerPtr());
    }
    for (const Rest& r : rest_) {
        engine::Sequence s = engine::Tween::NewSequence();
        s.Append(engine::Tween::Move(r.object, r.position + toward, kBumpOut));
        s.Append(engine::Tween::Move(r.object, r.position, kBumpBack));
        running_.push_back(s);
    }
}

void TowerBump::Shake(TileBlock* padlocked) {
    if (!padlocked) return;
    Settle();
    actors::Entity* lock = padlocked->lockPadItem.Get();
    if (!lock) lock = padlocked->entity.Get();
    if (!lock) return;
    // Child 0 of an item is its picture; shaking it leaves the badge and the records alone.
    engine::SceneObject* picture = lock->Owner().Child(0);
    if (!picture) return;
    Remember(picture);
    const float r0 = picture->Rotation();
    engine::Sequence s = engine::Tween::NewSequence();
    // Each swing is an offset from r0, not from the swing before: 14, -14, 7, then 0, which brings
    // the picture back to its starting angle.
    const float swings[] = {kShakeAngle, -kShakeAngle, kShakeAngle * 0.5f, 0};
    for (const float a : swings) s.Append(engine::Tween::Rotate(engine::Ref<engine::SceneObject>(picture), r0 + a, kShakeStep));
    running_.push_back(s);
}

void TowerBump::Settle() {
    // A finished bump already ended at rest; only one still running needs putting back.
    if (!Active()) {
        running_.clear();
        rest_.clear();
        return;
    }
    // The sequences are stopped before the poses are written back, so none is left to move an
    // object afterwards.
    for (engine::Sequence& s : running_) s.Kill(false);
    running_.clear();
    for (const Rest& r : rest_) {
        if (!r.object) continue;
        r.object->SetPosition(r.position);
        r.object->SetRotation(r.rotation);
    }
    rest_.clear();
}

bool TowerBump::Active() const {
    for (const engine::Sequence& s : running_)
        if (s.IsActive()) return true;
    return false;
}

}  // namespace core
