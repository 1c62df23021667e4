// Particle effects from the pool, and the routine that flies each one into its target.
#include "services/EffectController.h"

#include "core/GameController.h"
#include "core/GameState.h"
#include "engine/data/Math.h"
#include "engine/scene/World.h"
#include "services/ObjectPool.h"

namespace services {

thread_local EffectController* EffectController::instance = nullptr;

void EffectController::OnCreate() { instance = this; }

void EffectController::OnDestroy() {
    // An older controller destroyed after a newer one was created must not clear the newer one's
    // entry.
    if (instance == this) instance = nullptr;
}

engine::SceneObject* EffectController::TakeFromPool(const engine::TemplatePtr& pf, engine::Vector3 source) {
    ObjectPool* pool = ObjectPool::Instance();
    // A template that was never set ends here as null, which every Gen method passes on to its
    // caller.
    if (!pool || !pf) return nullptr;
    return pool->GetSceneObject(pf, source, 0);
}

void EffectController::StartFlight(engine::SceneObject& effect, engine::SceneObject* target) {
    // The routine sleeps between frames, and the effect or the target may be destroyed meanwhile;
    // it therefore takes Refs and looks them up again after each wait.
    StartRoutine(MoveEffectIE(effect.GetBehaviour<engine::ParticleSystem>(), target));
}

engine::SceneObject* EffectController::GenEffect(EffectType effectType, engine::Vector3 source,
                                                 engine::SceneObject* target) {
    // A type missing from the dictionary is an authoring fault; it shows nothing.
    engine::SceneObject* effect = TakeFromPool(effectPfs.Find(effectType), source);
    // The routine is also what gives an effect back to the pool, so this class leaves an effect
    // made here without a target where it is.
    if (effect && target) StartFlight(*effect, target);
    return effect;
}

engine::SceneObject* EffectController::GenEffect(const engine::TemplatePtr& pf, engine::Vector3 source,
                                                 engine::SceneObject* target) {
    engine::SceneObject* effect = TakeFromPool(pf, source);
    // Started even when `target` is null: the routine then moves nothing but still releases the
    // effect once its particles are done.
    if (effect) StartFlight(*effect, target);
    return effect;
}

// This and the named methods below differ only in the template they pass on.
engine::SceneObject* EffectController::GenEnemyDie(engine::Vector3 source, engine::SceneObject* target) {
    return GenEffect(enemyDiePf, source, target);
}
engine::SceneObject* EffectController::GenGetWeapon(engine::Vector3 source, engine::SceneObject* target) {
    return GenEffect(getWeaponPf, source, target);
}
engine::SceneObject* EffectController::GenGetXPower(engine::Vector3 source, engine::SceneObject* target) {
    return GenEffect(getXpowerPf, source, target);
}
engine::SceneObject* EffectController::GenGetItem(engine::Vector3 source, engine::SceneObject* target) {
    return GenEffect(getItemPf, source, target);
}
engine::SceneObject* EffectController::GenGetSoul(engine::Vector3 source, engine::SceneObject* target) {
    return GenEffect(getSoulPf, source, target);
}
engine::SceneObject* EffectController::GenGetGold(engine::Vector3 source, engine::SceneObject* target) {
    return GenEffect(getGoldPf, source, target);
}
engine::SceneObject* EffectController::GenFireTouch(engine::Vector3 source, engine::SceneObject* target) {
    return GenEffect(getFireTouchPf, source, target);
}
engine::SceneObject* EffectController::GenHurt(engine::Vector3 source, engine::SceneObject* target) {
    return GenEffect(getHurtPf, source, target);
}
engine::SceneObject* EffectController::GenPoison(engine::Vector3 source, engine::SceneObject* target) {
    return GenEffect(getPoisonPf, source, target);
}

void EffectController::StopAllCors() { StopAllRoutines(); }

engine::Routine EffectController::MoveEffectIE(engine::Ref<engine::ParticleSystem> moveTf,
                                               engine::Ref<engine::SceneObject> target) {
    float elapsed = 0;
    for (;;) {
        // Tested before each wait, so a flight started outside play ends at once.
        const core::GameController* game = core::GameController::instance;
        // No controller counts as not playing. The state is not tested again after the wait, so
        // the frame in which play ends can still move the effect once.
        if (!game || game->currentGameState != core::GameState::Playing) co_return;
        co_await engine::NextFrame();
        // Read after the wait, so it belongs to the frame now being run.
        const float dt = GetWorld().Time().deltaTime;
        elapsed += dt;
        engine::ParticleSystem* system = moveTf.Get();
        // An effect object destroyed under us has nothing left to move or give back.
        if (!system) co_return;
        // Tested before any movement. The return after the release matters: the pool may hand the
        // object out again, and a routine still running would drag the new effect towards the old
        // target.
        if (!system->IsAlive()) {
            if (ObjectPool* pool = ObjectPool::Instance()) pool->ReleaseObject(&system->Owner());
            co_return;
        }
        engine::SceneObject* to = target.Get();
        // At 60 frames a second the pause lasts about 42 frames. The target's position is read
        // anew each frame, so a moving target is followed.
        if (elapsed >= kFlightDelay && to) {
            engine::SceneObject& effect = system->Owner();
            const engine::Vector3 at = effect.Position();
            // At 60 Hz t is 20 / 60, a third: 9 units of distance become 6, then 4. A frame of 0.1
            // s would give 2, and the clamp to 1 lands the effect on the target instead of beyond
            // it.
            const float t = engine::Mathf::Clamp01(dt * kFlightRate);
            effect.SetPosition(at + (to->Position() - at) * t);
        }
    }
}

}  // namespace services
