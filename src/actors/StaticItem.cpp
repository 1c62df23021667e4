// Items: placement and registration before the first frame, and the gentle floating.
#include "actors/StaticItem.h"

#include <memory>

#include "core/GameController.h"
#include "core/TileBlock.h"
#include "core/TileBlockHelper.h"
#include "engine/data/Random.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/TweenManager.h"
#include "engine/scene/World.h"

namespace actors {

// Sets an item up against its nearest tile block and then, for four kinds, runs an endless routine
// that bobs the picture and the badge. OnStart hands the item's pointer to the block and the game
// controller, skipping whatever depends on a block, controller or renderer that is absent. Attack,
// Idle and Move only record state and direction, which no method here reads back. The routine and
// its tween callback share one flag, which decides when the next cycle may begin.
void StaticItem::OnStart() {
    instanceId = Owner().InstanceId();
    // Multipliers read as such: food of 2 shows "x2".
    const bool multiplier = entityType == EntityType::Food || entityType == EntityType::Spikes;
    if (PointText* txt = pointTxt.Get()) txt->text = (multiplier ? "x" : "") + FormatPoint(point);

    core::TileBlock* block = NearestTileBlock();
    if (block) {
        StandOn(block);
        // The first entity to claim the block keeps it; a later one still stands there but is not
        // the block's entity.
        if (!block->entity) block->entity = this;
    }
    if (point <= 0) HideBadge();
    core::GameController* gc = core::GameController::instance;
    // The lock has its own pointer on the block, so a padlock takes hold even when another entity
    // already fills the block's entity slot.
    if (entityType == EntityType::PadLock) {
        if (gc) gc->padLocks.push_back(this);
        if (block) block->lockPadItem = this;
    }
    if (entityType == EntityType::Princess && gc) gc->hasPrincess = true;
    engine::SpriteRenderer* picture = Picture();
    const engine::SpriteRenderer* blockRenderer = block ? block->spriteRenderer.Get() : nullptr;
    // One above the block's order keeps the picture in front of it: a block at 4 puts the picture
    // at 5.
    if (picture && blockRenderer) {
        picture->sortingLayerName = blockRenderer->sortingLayerName;
        picture->sortingOrder = blockRenderer->sortingOrder + 1;
    }
    if (entityType == EntityType::Food || entityType == EntityType::Sword || entityType == EntityType::Key ||
        entityType == EntityType::Spikes)
        StartRoutine(DoMoveIE());
}

void StaticItem::OnUpdate() {}

void StaticItem::Attack(EntityDirect _entityDirect, float /*point*/) {
    entityDirect = _entityDirect;
    entityState = EntityState::Attack;
}

void StaticItem::Die() {}

void StaticItem::Idle() { entityState = EntityState::Idle; }

void StaticItem::Move(core::TileBlock* attacker, core::TileBlock* attacked) {
    entityDirect = core::TileBlockHelper::Direct(attacker, attacked);
    entityState = EntityState::Move;
}

engine::SpriteRenderer* StaticItem::Picture() const {
    const engine::SceneObject* child = Owner().Child(0);
    return child ? child->GetBehaviour<engine::SpriteRenderer>() : nullptr;
}

engine::Routine StaticItem::DoMoveIE() { return FloatIE(engine::Ref<engine::SceneObject>(Owner().Child(0))); }

engine::Routine StaticItem::FloatIE(engine::Ref<engine::SceneObject> body) {
    // Items started together do not float in step.
    co_await engine::WaitSeconds(GetWorld().Rng().Range(0.2f, 1.0f));
    const engine::Ref<engine::SceneObject> canvas(Owner().Child(1));
    if (!body) co_return;
    const engine::Vector3 lift(0, 0.2f, 0);
    // Rest positions are read once, before any tween runs, so every cycle returns to the same
    // place and no drift builds up.
    const engine::Vector3 curPos = body->LocalPosition();
    const engine::Vector3 newPos = curPos + lift;
    const engine::Vector3 curPos1 = canvas ? canvas->LocalPosition() : engine::Vector3();
    const engine::Vector3 newPos1 = curPos1 + lift;
    // Shared with the tween callback, which may outlive this routine.
    const auto run = std::make_shared<bool>(true);

    for (;;) {
        // Cleared as a cycle starts and set again when the body is back down, 0.7 + 0.7 = 1.4 s
        // later; the frames between only poll.
        if (*run) {
            *run = false;
            if (canvas)
                engine::Tween::NewSequence()
                    .Append(engine::Tween::MoveLocal(canvas, newPos1, 0.7f))
                    .Append(engine::Tween::MoveLocal(canvas, curPos1, 0.7f));
            engine::Tween::NewSequence()
                .Append(engine::Tween::MoveLocal(body, newPos, 0.7f))
                .Append(engine::Tween::MoveLocal(body, curPos, 0.7f).OnComplete([canvas, curPos1, run] {
                    // Bring the badge back into step with the body at the end of every cycle.
                    if (engine::SceneObject* c = canvas.Get()) {
                        // The badge's own sequence may not have finished yet; left running, it
                        // could move the badge again after the reset below.
                        c->GetWorld().Tweens().KillTweensOf(c, false);
                        c->SetLocalPosition(curPos1);
                    }
                    *run = true;
                }));
        }
        co_await engine::NextFrame();
        // The body can be destroyed during the wait, and its callback might then never set the
        // flag, so the loop ends here.
        if (!body) co_return;
    }
}

}  // namespace actors
