// The rules' invariants over a running game scene, read after every frame by the monkey and tests.
//
// Contract: one checker per run; call Check(world) after each frame (it keeps what it needs to
// tell that the game state only moves forward, and notices a new scene by a new game controller).
// It only reads the scene. Returns the first broken invariant in words, empty when all hold.
// CheckProfile reads the player's stored profile (called after each gesture, since whatever a
// screen does to coins, level or skins lands there): the balance is never below zero, the stored
// level is a level, and exactly one owned skin is worn.
#pragma once

#include <string>

#include "core/GameState.h"
#include "engine/scene/Ref.h"

namespace core {
class GameController;
}

namespace engine {
class World;
}

namespace cli {

class InvariantChecker {
public:
    std::string Check(engine::World& world);
    std::string CheckProfile(engine::World& world) const;
    // How many frames were checked (the monkey's report).
    long FramesChecked() const { return framesChecked_; }

private:
    std::string CheckBoard(engine::World& world);
    std::string CheckRoster(engine::World& world, core::GameController& controller);
    std::string CheckState(core::GameController& controller);

    engine::Ref<core::GameController> controller_;
    core::GameState lastState_ = core::GameState::None;
    long framesChecked_ = 0;
};

}  // namespace cli
