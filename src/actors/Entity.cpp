// The actor base: standing on a block, the badge, facing and state-driven animation, the blow.
#include "actors/Entity.h"

#include <cmath>

#include "actors/PlayerController.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "core/TileBlockHelper.h"
#include "engine/data/Log.h"
#include "services/AudioManager.h"
#include "services/EffectController.h"
#include "services/EventDispatcherExtension.h"

namespace actors {

// Runs an actor as a small state machine: Attack, Move, Idle and Die set a state, and OnUpdate
// turns it into an animation. The figure reports back through the two handlers that OnStart hooks
// up: a "shoot" event settles the blow, and the end of the death animation destroys the object. A
// death therefore passes from the blow through Die and OnUpdate to AnimCompleteHandle. The names
// set here serve both to start animations and to recognise them when they end.
Entity::Entity() : idleAnimName("idle"), attackAnimName("attack"), dieAnimName("die"), moveAnimName("run") {}

// A subclass must set entityType before calling this, as EnemyController does, because the sorting
// step below depends on it.
void Entity::OnStart() {
    instanceId = Owner().InstanceId();
    if (engine::SkeletonAnimation* sk = skeletonAnimation.Get()) {
        sk->Initialize(false);
        sk->SetAnimationName(idleAnimName);
        // The figure may outlive this behaviour for a frame; a dead actor hears nothing.
        const engine::Ref<Entity> self(this);
        sk->AnimationState().Complete.Add([self](engine::TrackEntry& entry) {
            if (Entity* e = self.Get()) e->AnimCompleteHandle(entry);
        });
        sk->AnimationState().Event.Add([self](engine::TrackEntry& entry, const engine::SkeletonEvent& ev) {
            if (Entity* e = self.Get()) e->HandleAnimationStateEvent(entry, ev);
        });
    }
    WritePoint();
    core::TileBlock* block = NearestTileBlock();
    if (block) {
        StandOn(block);
        // StandOn records the block on the actor only; the link from block to actor is made here.
        block->entity = this;
        engine::SkeletonAnimation* sk = skeletonAnimation.Get();
        engine::SpriteRenderer* blockRenderer = block->spriteRenderer.Get();
        if (entityType != EntityType::Player && sk && blockRenderer) {
            // Draws the actor just above its own block, so order 4 on the block gives 5 here. The
            // hero keeps the sorting it already has.
            sk->sortingLayerName = blockRenderer->sortingLayerName;
            sk->sortingOrder = blockRenderer->sortingOrder + 1;
        }
    }
    entityDirect = EntityDirect::Left;
    entityState = EntityState::Idle;
}

void Entity::OnUpdate() {
    engine::SkeletonAnimation* sk = skeletonAnimation.Get();
    // Once the death animation is on, later changes of state or facing no longer reach the figure.
    if (!sk || sk->AnimationName() == dieAnimName) return;

    engine::SceneObject& figure = sk->Owner();
    engine::Vector3 scale = figure.LocalScale();
    // Taking the absolute value first makes this repeatable every frame: 0.5 facing left gives
    // -0.5 and stays there, where a plain negation would flip back and forth.
    scale.x = entityDirect == EntityDirect::Left ? -std::fabs(scale.x) : std::fabs(scale.x);
    figure.SetLocalScale(scale);

    const std::string* wanted = nullptr;
    switch (entityState) {
        case EntityState::Idle: wanted = &idleAnimName; break;
        case EntityState::Move: wanted = &moveAnimName; break;
        case EntityState::Attack: wanted = &attackAnimName; break;
        case EntityState::Die: wanted = &dieAnimName; break;
        default: return;  // the hero drives its other states itself
    }
    // Set only on a change, so an animation already playing is not requested again each frame.
    if (sk->AnimationName() != *wanted) sk->SetAnimationName(*wanted);
}

void Entity::HandleAnimationStateEvent(engine::TrackEntry& /*trackEntry*/, const engine::SkeletonEvent& e) {
    engine::Log::Info("gameObject name:" + Name() + " " + e.name);
    const core::GameController* gc = core::GameController::instance;
    // A blow that lands after the game has left Playing is ignored, so it can no longer kill
    // anyone.
    if (e.name != "shoot" || !gc || gc->currentGameState != core::GameState::Playing) return;

    // Back to idle, so the attack plays only up to its blow.
    if (entityState != EntityState::Die) entityState = EntityState::Idle;
    // Each fighter judges itself at its own blow; the hero loses a tie.
    if (entityType == EntityType::Player && point <= pointOfAttacker) Die();
    // With 10 against 10 the enemy survives here while the hero's test above kills him; with 9
    // against 10 the enemy dies.
    if (entityType == EntityType::Enemy && point < pointOfAttacker) Die();
}

void Entity::AnimCompleteHandle(engine::TrackEntry& trackEntry) {
    const std::string& name = trackEntry.AnimationName();
    if (name == attackAnimName) return;
    if (name == dieAnimName) {
        engine::Log::Info("destroy gameobject:" + Name());
        Owner().Destroy();
    }
}

void Entity::Attack(EntityDirect _entityDirect, float point_) {
    if (entityType == EntityType::Player && services::AudioManager::instance)
        services::AudioManager::instance->PlaySound(services::AudioType::HeroSlash);
    engine::Log::Info("Attack name:" + Name());
    entityDirect = _entityDirect;
    entityState = EntityState::Attack;
    // Only stored now; it is weighed against this actor's own points when the "shoot" event
    // arrives.
    pointOfAttacker = point_;
}

// Does not destroy anything itself: the object stays until its death animation completes, but the
// badge goes and the event is posted at once.
void Entity::Die() {
    entityState = EntityState::Die;
    HideBadge();
    if (entityType == EntityType::Player) {
        services::PostEvent(this, services::EventID::PlayerDie);
    } else if (entityType == EntityType::Enemy) {
        services::EffectController* effects = services::EffectController::instance;
        const PlayerController* hero = PlayerController::instance;
        if (effects) {
            const engine::Vector3 from = centerPoint ? centerPoint->Position() : Position();
            // The hero may be gone or have no centre point, in which case the effect gets a null
            // target.
            effects->GenEnemyDie(from, hero ? hero->centerPoint.Get() : nullptr);
        }
        services::PostEvent(this, services::EventID::EnemyDied);
    }
}

void Entity::Idle() { entityState = EntityState::Idle; }

void Entity::Move(core::TileBlock* attacker, core::TileBlock* attacked) {
    entityDirect = core::TileBlockHelper::Direct(attacker, attacked);
    entityState = EntityState::Move;
}

void Entity::AddPoint(float point_, bool /*enemyDie*/) {
    // Rounds up and stops at zero: 3 plus 1.2 becomes 5, and 2 minus 5 becomes 0.
    point = std::fmax(0.0f, std::ceil(point + point_));
    WritePoint();
}

engine::SceneObject* Entity::Badge() const {
    const PointText* txt = pointTxt.Get();
    // The badge is the parent of the text, so switching it off hides the text along with it. Null
    // when there is no text or it has no parent.
    return txt ? txt->Owner().Parent() : nullptr;
}

std::string Entity::FormatPoint(float value) { return engine::FloatText(value); }

void Entity::WritePoint() {
    if (PointText* txt = pointTxt.Get()) txt->text = FormatPoint(point);
}

void Entity::HideBadge() {
    if (engine::SceneObject* badge = Badge()) badge->SetActive(false);
}

core::TileBlock* Entity::NearestTileBlock() const {
    const core::MapController* map = core::MapController::instance;
    // Without a map this is null, and OnStart then leaves the actor where it was placed.
    return map ? map->FindNearestTileBlock(Position()) : nullptr;
}

// The block must not be null. A block without a standing spot of its own puts the actor at the
// block's position.
void Entity::StandOn(core::TileBlock* block) {
    const engine::SceneObject* spot = block->neoPointTf.Get();
    Owner().SetPosition(spot ? spot->Position() : block->Position());
    currentTileBlockOn = block;
}

}  // namespace actors
