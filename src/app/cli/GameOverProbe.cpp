// Registering for GameOver.
#include "app/cli/GameOverProbe.h"

#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"

namespace cli {

// Subscribes to GameOver when the probe is created and passes the result to onGameOver, if one is
// set; a parameter that unboxes to null reports false.
void GameOverProbe::OnCreate() {
    services::RegisterListener(this, services::EventID::GameOver, services::Listener::Bind(this, &GameOverProbe::GameOverEvent));
}

void GameOverProbe::GameOverEvent(engine::Behaviour*, const services::EventParam& param) {
    const bool* won = services::Unbox<bool>(param);
    if (onGameOver) onGameOver(won && *won);
}

}  // namespace cli
