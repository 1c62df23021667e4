// Plays the game's particle effects: a burst at a point that, after a short pause, flies into a
// target and goes back to the object pool once its particles have died out.
//
// One per game scene, reached through `instance` (set when created, cleared when destroyed). The
// scene builder sets the templates (EffectTemplates::ApplyTo) before the created moment. Effect
// objects come from services::ObjectPool::Instance(); with no pool nothing is shown. Each flying
// effect is a routine of this controller that runs only while the game controller's state is
// Playing: when play ends, or StopAllCors / StopAllRoutines is called, the effect stays where it
// is, active, until the pool's ReleaseAll at the next scene change. Callers are the actors (enemy
// death, the hero's items, padlocks); main thread only.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/scene/Template.h"
#include "services/EffectPfs.h"
#include "services/EffectType.h"

namespace services {

class EffectController : public engine::Behaviour {
public:
    // The burst stays in place this long before it closes in on its target.
    static constexpr float kFlightDelay = 0.7f;
    // Share of the remaining distance covered per second of frame time (a third per frame at 60 Hz).
    static constexpr float kFlightRate = 20.0f;

    static thread_local EffectController* instance;

    EffectPfs effectPfs;
    engine::TemplatePtr enemyDiePf;
    engine::TemplatePtr getWeaponPf;
    engine::TemplatePtr getXpowerPf;
    engine::TemplatePtr getItemPf;
    engine::TemplatePtr getSoulPf;
    engine::TemplatePtr getGoldPf;
    engine::TemplatePtr getPoisonPf;
    engine::TemplatePtr getHurtPf;
    engine::TemplatePtr getFireTouchPf;

    // An effect of `effectPfs` at the world point `source`; it flies only when `target` is given.
    // Returns the effect object, or null when the type has no template or there is no pool.
    engine::SceneObject* GenEffect(EffectType effectType, engine::Vector3 source, engine::SceneObject* target);
    // An effect from any template at `source`; its flying routine starts even without a target.
    engine::SceneObject* GenEffect(const engine::TemplatePtr& pf, engine::Vector3 source, engine::SceneObject* target);

    engine::SceneObject* GenEnemyDie(engine::Vector3 source, engine::SceneObject* target);
    engine::SceneObject* GenGetWeapon(engine::Vector3 source, engine::SceneObject* target);
    engine::SceneObject* GenGetXPower(engine::Vector3 source, engine::SceneObject* target);
    engine::SceneObject* GenGetItem(engine::Vector3 source, engine::SceneObject* target);
    engine::SceneObject* GenGetSoul(engine::Vector3 source, engine::SceneObject* target);
    engine::SceneObject* GenGetGold(engine::Vector3 source, engine::SceneObject* target);
    engine::SceneObject* GenFireTouch(engine::Vector3 source, engine::SceneObject* target);
    engine::SceneObject* GenHurt(engine::Vector3 source, engine::SceneObject* target);
    engine::SceneObject* GenPoison(engine::Vector3 source, engine::SceneObject* target);

    // Stops every flying effect where it is.
    void StopAllCors();

    // The flying routine of one effect: bursts in place for kFlightDelay, then closes in on
    // `target` each frame, and hands the effect back to the pool when its particles are done. A
    // target destroyed meanwhile counts as absent from then on.
    engine::Routine MoveEffectIE(engine::Ref<engine::ParticleSystem> moveTf, engine::Ref<engine::SceneObject> target);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Takes a copy of `pf` from the pool at `source` with no rotation; null without a pool.
    static engine::SceneObject* TakeFromPool(const engine::TemplatePtr& pf, engine::Vector3 source);
    void StartFlight(engine::SceneObject& effect, engine::SceneObject* target);
};

}  // namespace services
