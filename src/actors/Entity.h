// The base of every actor standing on a tile block: its power, badge, facing, state and the blow
// that settles a fight at the attack animation's "shoot" event.
//
// Contract: a template builder adds the actor to its object and sets the editor fields
// (skeletonAnimation, pointTxt, centerPoint, point, and entityType for items and the princess).
// Before its first frame the actor stands on the nearest tile block of MapController::instance and
// records itself there. The encounter resolution in GameController calls Attack, Move and AddPoint;
// the scene owns the actor, everyone else holds it through engine::Ref.
#pragma once

#include <string>

#include "actors/EntityDirect.h"
#include "actors/EntityState.h"
#include "actors/EntityType.h"
#include "actors/PointText.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/anim/SkeletonAnimation.h"

namespace core {
class TileBlock;
}

namespace actors {

class Entity : public engine::Behaviour {
public:
    Entity();

    // Editor-set per template; the constructor's defaults suit every authored skeleton.
    std::string idleAnimName;
    std::string attackAnimName;
    std::string dieAnimName;
    std::string moveAnimName;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    // Its parent object is the whole power badge.
    engine::Ref<PointText> pointTxt;
    engine::Ref<engine::SceneObject> centerPoint;
    engine::Ref<core::TileBlock> currentTileBlockOn;
    EntityType entityType = EntityType::None;
    // Holds a whole number after every change.
    float point = 0;
    int instanceId = 0;

protected:
    EntityDirect entityDirect = EntityDirect::None;

public:
    EntityState entityState = EntityState::None;

private:
    float pointOfAttacker = 0;

public:
    // Read-only view of the facing, for the board's tests and the renderer.
    EntityDirect Facing() const { return entityDirect; }

    virtual void HandleAnimationStateEvent(engine::TrackEntry& trackEntry, const engine::SkeletonEvent& e);
    virtual void AnimCompleteHandle(engine::TrackEntry& trackEntry);
    // `point` is the opponent's power; the fight is settled at this actor's own "shoot".
    virtual void Attack(EntityDirect _entityDirect, float point);
    virtual void Die();
    virtual void Idle();
    virtual void Move(core::TileBlock* attacker, core::TileBlock* attacked);
    virtual void AddPoint(float point, bool enemyDie);

    // The badge object (parent of pointTxt), or null without one.
    engine::SceneObject* Badge() const;

protected:
    void OnStart() override;
    void OnUpdate() override;

    // The float's plain text form, as every badge shows it ("12", "0.5").
    static std::string FormatPoint(float value);
    void WritePoint();
    void HideBadge();
    // The block nearest to the actor; null on an empty or absent board.
    core::TileBlock* NearestTileBlock() const;
    void StandOn(core::TileBlock* block);
};

}  // namespace actors
