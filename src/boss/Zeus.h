// The boss of every fifth level: works itself up, strikes at the hero, flinches and throws out
// gold at each of the hero's blows, and loses by vanishing or by fleeing to the right.
//
// Contract: authored once into the game scene's arena (ArenaTemplates), with its figure on its own
// object or a child, and the strike, gold figure, firstPos and goldPoint set by the builder.
// BattleZeus calls Attack when the arena has been revealed; the hero calls Loose when its last
// blow is over. It talks to the hero only through the dispatcher: it posts ZeusEndAttack and
// ZeusDie and listens for PlayerAttackZeus. Die destroys the boss's own object, so the strike and
// the gold figure are authored beside it, never under it.
#pragma once

#include <string>

#include "boss/ZeusState.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/anim/SkeletonAnimation.h"
#include "services/EventParam.h"

namespace boss {

class Zeus : public engine::Behaviour {
public:
    static thread_local Zeus* instance;

private:
    // Found on the boss's own object (or under it) when it is created.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

public:
    // Editor-set: the strike shown on the hero, where the boss stands, the gold and chest figure
    // and where it is shown.
    engine::Ref<engine::SkeletonAnimation> zeusBullet2;
    engine::Ref<engine::SceneObject> firstPos;
    engine::Ref<engine::SkeletonAnimation> gold;
    engine::Ref<engine::SceneObject> goldPoint;

private:
    ZeusState zeusState = ZeusState::Idle;
    // "shoot" events handled in this battle; never reset, so only one strike is ever the big one.
    int count = 0;
    int countAngry2 = 0;

public:
    void Attack();
    // `die` is true when the battle score is full: the boss vanishes instead of fleeing.
    void Loose(bool die);
    void Laugh();

    // Read-only views for the screens and tests.
    ZeusState State() const { return zeusState; }
    int ShootCount() const { return count; }
    engine::SkeletonAnimation* Figure() const { return skeletonAnimation.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

private:
    void Hurt();
    void Begone();
    void Die();
    void InitPos();
    void Play(const std::string& name, bool loop = false);
    void AnimComplete(engine::TrackEntry& entry);
    void AnimEventHandle(engine::TrackEntry& entry, const engine::SkeletonEvent& e);
    void Bullet2Complete(engine::TrackEntry& entry);
    void PlayerAttackZeus(engine::Behaviour* sender, const services::EventParam& param);
};

}  // namespace boss
