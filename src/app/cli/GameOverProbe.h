// The headless player's ear on the game scene: hears GameOver on the scene's event dispatcher.
#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"
#include "services/EventParam.h"

namespace cli {

class GameOverProbe final : public engine::Behaviour {
public:
    std::function<void(bool won)> onGameOver;

    void GameOverEvent(engine::Behaviour* sender, const services::EventParam& param);

protected:
    void OnCreate() override;
};

}  // namespace cli
