// Scripted gestures reach the game through the same pointer path as the mouse: a scripted drag on
// level 1 is a move the game accepts, and shots and the quit arrive on their frames.
#include <gtest/gtest.h>

#include "app/desktop/DesktopScript.h"
#include "app/desktop/ScriptDirector.h"
#include "core/GameController.h"
#include "engine/scene/World.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"

namespace {

class DesktopScriptDirector : public ::testing::Test {
protected:
    void SetUp() override {
        progress::Config::Reset();
        progress::Config::LevelSelect = 1;
        // A player past the first lessons: the board takes the scripted drags at once.
        scenes::GameSceneSetup scene;
        scene.lessons = false;
        ASSERT_TRUE(scenes::RegisterScenes(world, scene));
        world.LoadSceneNow("Game");
    }
    void TearDown() override { progress::Config::Reset(); }

    // One 60 Hz frame with the director in the loop, as the desktop loop runs it.
    void Frame(desktop::ScriptDirector& director) {
        engine::FrameInput input;
        input.unscaledDelta = 1.0 / 60.0;
        director.BeforeStep(world, input);
        world.Step(input);
    }

    static bool ReadyForInput() {
        const core::GameController* c = core::GameController::instance;
        return c && c->currentGameState == core::GameState::Playing && !c->IsTouchBlocked();
    }

    engine::World world;
};

TEST_F(DesktopScriptDirector, AScriptedDragIsAMoveTheGameAccepts) {
    desktop::ScriptDirector idle({});
    for (int i = 0; i < 600 && !ReadyForInput(); ++i) Frame(idle);
    ASSERT_TRUE(ReadyForInput());
    const double now = world.Time().unscaledTime;
    const auto script = desktop::DesktopScript::Parse(std::to_string(now + 0.05) + " drag 0:0:u; " + std::to_string(now + 0.2) +
                                                      " shot a.png; " + std::to_string(now + 0.3) + " quit");
    ASSERT_TRUE(script.ok()) << script.error();
    desktop::ScriptDirector director(script->steps);
    bool moved = false, shot = false;
    for (int i = 0; i < 60 && !director.QuitRequested(); ++i) {
        Frame(director);
        moved = moved || core::GameController::instance->IsTouchBlocked();
        const auto shots = director.TakeShots();
        if (!shots.empty()) {
            EXPECT_EQ(shots[0], "a.png");
            EXPECT_GE(world.Time().unscaledTime, now + 0.2 - 1e-6);
            shot = true;
        }
    }
    EXPECT_TRUE(director.OwnsPointer());
    EXPECT_TRUE(moved);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(director.QuitRequested());
    EXPECT_TRUE(director.Done());
}

TEST_F(DesktopScriptDirector, APressWaitsForTheGameAndLaterStepsWaitWithIt) {
    // Written for the moment the window opens, long before the hero's entrance is over.
    const auto script = desktop::DesktopScript::Parse("0 drag 0:0:u; 0.5 shot after.png");
    ASSERT_TRUE(script.ok()) << script.error();
    desktop::ScriptDirector director(script->steps);
    double pressedAt = -1, shotAt = -1;
    for (int i = 0; i < 900 && shotAt < 0; ++i) {
        const bool wasHeld = world.Pointer().held;
        Frame(director);
        if (!wasHeld && world.Pointer().held) pressedAt = world.Time().unscaledTime;
        if (!director.TakeShots().empty()) shotAt = world.Time().unscaledTime;
    }
    ASSERT_GT(pressedAt, 0.5);  // the entrance took its time, and the press waited for it
    EXPECT_NEAR(shotAt - pressedAt, 0.5, 1.0 / 30);
    EXPECT_TRUE(core::GameController::instance->IsTouchBlocked());  // the drag was a move
}

TEST_F(DesktopScriptDirector, APressOnACellWithoutATowerIsSkipped) {
    desktop::ScriptDirector idle({});
    for (int i = 0; i < 600 && !ReadyForInput(); ++i) Frame(idle);
    const auto script = desktop::DesktopScript::Parse(std::to_string(world.Time().unscaledTime) + " drag 40:40:u");
    ASSERT_TRUE(script.ok()) << script.error();
    desktop::ScriptDirector director(script->steps);
    for (int i = 0; i < 30; ++i) Frame(director);
    EXPECT_FALSE(core::GameController::instance->IsTouchBlocked());
    EXPECT_FALSE(world.Pointer().held);
}

}  // namespace
