// The enemy: roster membership, the death sound, and the win checks when "die" ends.
#include "actors/EnemyController.h"

#include <algorithm>

#include "core/GameController.h"
#include "engine/data/Log.h"
#include "services/AudioManager.h"

namespace actors {

void EnemyController::OnStart() {
    entityType = EntityType::Enemy;
    Entity::OnStart();
    if (core::GameController* gc = core::GameController::instance) {
        gc->allEnemies.push_back(this);
        gc->hasEnemy = true;
    }
}

void EnemyController::OnUpdate() {
    const engine::SkeletonAnimation* sk = skeletonAnimation.Get();
    if (!sk || sk->AnimationName() == dieAnimName) return;
    Entity::OnUpdate();
    // Only in the frame "die" starts: from the next frame on the check above stops us.
    if (entityState == EntityState::Die && services::AudioManager::instance)
        services::AudioManager::instance->PlaySound(services::AudioType::MonsterDie);
}

void EnemyController::AnimCompleteHandle(engine::TrackEntry& trackEntry) {
    Entity::AnimCompleteHandle(trackEntry);
    if (trackEntry.AnimationName() != dieAnimName) return;
    core::GameController* gc = core::GameController::instance;
    if (!gc) return;
    std::vector<engine::Ref<EnemyController>>& roster = gc->allEnemies;
    roster.erase(std::remove_if(roster.begin(), roster.end(),
                                [this](const engine::Ref<EnemyController>& e) { return e == this; }),
                 roster.end());

    const std::string& tag = Owner().Tag();
    if (!tag.empty() && tag == "BigBoss") {
        engine::Log::Info("Maybe game over bigboss");
        if (!gc->hasPrincess) {
            engine::Log::Info("Maybe game over bigboss 1");
            gc->currentGameState = core::GameState::Win;
        }
        return;
    }
    if (!gc->hasEnemy || !roster.empty()) return;
    engine::Log::Info("Game over by het enemy");
    // On a rescue level only reaching the princess wins.
    if (!gc->hasPrincess) {
        engine::Log::Info("Game over by het enemy 1");
        gc->currentGameState = core::GameState::Win;
    }
}

}  // namespace actors
