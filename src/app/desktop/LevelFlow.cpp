// From the end of one level to the start of the next.
#include "app/desktop/LevelFlow.h"

#include <string>

#include "core/GameController.h"
#include "core/LevelManager.h"
#include "engine/data/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/scene/World.h"
#include "progress/Config.h"
#include "progress/StringDefine.h"
#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"
#include "services/ObjectPool.h"

namespace desktop {

void LevelFlow::OnCreate() {
    services::RegisterListener(this, services::EventID::GameOver, services::Listener::Bind(this, &LevelFlow::GameOverEvent));
}

bool LevelFlow::GameTakesTouches() {
    const core::GameController* game = core::GameController::instance;
    return !game || (game->currentGameState == core::GameState::Playing && !game->IsTouchBlocked());
}

void LevelFlow::OnUpdate() {
    if (announced_ || !core::GameController::instance || !GameTakesTouches()) return;
    announced_ = true;
    const core::LevelManager* levels = core::LevelManager::instance;
    engine::Log::Info("Level " + std::to_string(levels ? levels->currentLevel : 1) + " takes touches");
}

void LevelFlow::GameOverEvent(engine::Behaviour*, const services::EventParam& param) {
    if (outcome_ != 0) return;  // one ending per visit of the scene
    const bool* won = services::Unbox<bool>(param);
    const bool win = won && *won;
    outcome_ = win ? 1 : -1;
    ++(win ? tally_.wins : tally_.losses);
    if (win) {
        const core::LevelManager* levels = core::LevelManager::instance;
        const int played = levels ? levels->currentLevel : 1;
        // The win screen advances the stored progress the moment it shows.
        if (progress::Config::LevelSelect == 0) {
            GetWorld().Prefs().SetInt(progress::StringDefine::CurrentLevel, played + 1);
        } else {
            progress::Config::LevelSelect = played < maxLevel ? played + 1 : 1;
        }
    }
    StartRoutine(NextLevelIE(win));
}

engine::Routine LevelFlow::NextLevelIE(bool won) {
    co_await engine::WaitSecondsRealtime(delaySeconds);
    engine::Log::Info(won ? "Next level" : "Replay level");
    if (services::ObjectPool* pool = services::ObjectPool::Instance()) pool->ReleaseAll();
    engine::World& world = GetWorld();
    world.LoadScene(world.ActiveSceneBuildIndex());
}

}  // namespace desktop
