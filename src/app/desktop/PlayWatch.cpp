// Endings counted and the first playable frame announced.
#include "app/desktop/PlayWatch.h"

#include <string>

#include "core/GameController.h"
#include "core/LevelManager.h"
#include "engine/data/Log.h"
#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"

namespace desktop {

thread_local EndingTally PlayWatch::tally_;

void PlayWatch::OnCreate() {
    services::RegisterListener(this, services::EventID::GameOver, services::Listener::Bind(this, &PlayWatch::GameOverEvent));
}

bool PlayWatch::GameTakesTouches() {
    const core::GameController* game = core::GameController::instance;
    return !game || (game->currentGameState == core::GameState::Playing && !game->IsTouchBlocked());
}

void PlayWatch::OnUpdate() {
    if (announced_ || !core::GameController::instance || !GameTakesTouches()) return;
    announced_ = true;
    const core::LevelManager* levels = core::LevelManager::instance;
    // Heard by the window's --log tap even once the start-up service has switched the game's log off.
    engine::Log::Info("Level " + std::to_string(levels ? levels->currentLevel : 1) + " takes touches");
}

void PlayWatch::GameOverEvent(engine::Behaviour*, const services::EventParam& param) {
    if (ended_) return;  // one ending per visit of the scene
    ended_ = true;
    const bool* won = services::Unbox<bool>(param);
    ++((won && *won) ? tally_.wins : tally_.losses);
}

}  // namespace desktop
