// A game scene on one shipped level in a test's own world, with the few verbs the reliability
// tests need: wait for the hero's turn to end, drag a tower, step in one of three ways.
#pragma once

#include <functional>

#include "app/cli/PlayOptions.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/draw/Grid.h"
#include "engine/data/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "scenes/TutorialBuilder.h"

namespace testing_support {

enum class Stepping { Hz60, Hz30, Jump };

class GameDriver {
public:
    GameDriver(int level, unsigned seed, Stepping stepping = Stepping::Hz60)
        : platform(world), stepping_(stepping), dt_(stepping == Stepping::Hz30 ? 1.0 / 30.0 : 1.0 / 60.0) {
        progress::Config::Reset();
        world.Rng().Seed(seed);
        registered = scenes::RegisterScenes(world).ok();
        scenes::MarkLessonsDone(world);
        progress::Config::LevelSelect = level;
        world.LoadSceneNow("Game");
    }

    engine::World world;
    platform::HeadlessPlatform platform;
    bool registered = false;
    // Called after every frame this driver steps (the invariant checks hang here).
    std::function<void()> afterFrame;

    static core::GameController* Controller() { return core::GameController::instance; }
    static bool Playing() { return Controller() && Controller()->currentGameState == core::GameState::Playing; }
    static bool Settled() { return !Controller() || !Playing() || !Controller()->IsTouchBlocked(); }

    // One frame the way the driver steps between gestures.
    void Step() {
        if (stepping_ == Stepping::Jump) platform.StepToNextDue(1.0);
        else platform.StepFixed(dt_);
        if (afterFrame) afterFrame();
    }
    // One short frame (a finger needs them in every mode).
    void FingerFrame() {
        platform.StepFixed(dt_);
        if (afterFrame) afterFrame();
    }
    void RunUntil(const std::function<bool()>& done, double timeout = 300) {
        const double end = world.Time().time + timeout;
        while (!done() && world.Time().time < end) Step();
    }
    void RunFor(double seconds) {
        const double end = world.Time().time + seconds;
        RunUntil([&] { return world.Time().time >= end; }, seconds + 1);
    }
    void Enter() {
        RunUntil([] { return Controller() && Controller()->currentGameState != core::GameState::None; });
    }

    // Waits for input, then presses on the block at `move`'s cell, holds past the pick delay, drags
    // one and a half steps and lets go. False when the game was not playing or there is no block.
    bool Drag(const cli::PlayMove& move) {
        RunUntil(&Settled);
        core::GameController* c = Controller();
        core::MapController* map = core::MapController::instance;
        core::TileBlock* block = nullptr;
        if (!Playing() || !map || !map->HasTileBlockAt({move.x, move.y, 0}, block) || !block) return false;
        const engine::Vector3 from = block->neoPointTf ? block->neoPointTf->Position() : block->Position();
        const float drag = 1.5f * (map->grid->cellSize.y + c->offsetMove) * (move.up ? 1.0f : -1.0f);
        platform.PointerDownWorld(from);
        FingerFrame();
        const double pressedAt = world.Time().time;
        while (world.Time().time - pressedAt < 0.12) FingerFrame();
        platform.PointerMoveWorld({from.x, from.y + drag, from.z});
        FingerFrame();
        platform.PointerUp();
        FingerFrame();
        return true;
    }

private:
    Stepping stepping_;
    double dt_;
};

}  // namespace testing_support
