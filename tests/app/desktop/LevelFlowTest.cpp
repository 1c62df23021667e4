// The window's stand-in for the result screens: a win moves on to the next level and stores the
// progress as the win screen does, a loss plays the same level again.
#include <gtest/gtest.h>

#include "app/desktop/LevelFlow.h"
#include "core/LevelManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/scene/Ref.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "services/EventDispatcherExtension.h"
#include "services/EventParam.h"
#include "support/TestWorld.h"

namespace {

struct Ending {
    int storedAfter = 0;  // "CurrentLevel" once the scene has reloaded
    int selectAfter = 0;  // Config::LevelSelect then
    int nextLevel = 0;    // the level the reloaded scene opened
};

// Opens the game scene (level `select`, or the stored `stored`), ends it with GameOver(won) and
// runs until the stand-in has reloaded the scene.
Ending PlayAndEnd(int select, int stored, bool won) {
    progress::Config::Reset();
    progress::Config::LevelSelect = select;
    testing_support::TestWorld t;
    EXPECT_TRUE(scenes::RegisterScenes(t.world));
    t.world.Prefs().SetInt("CurrentLevel", stored);
    t.world.LoadSceneNow("Game");
    const engine::Ref<desktop::LevelFlow> flow = t.world.CreateObject("Level Flow")->AddBehaviour<desktop::LevelFlow>();
    t.Frame();
    services::PostEvent(nullptr, services::EventID::GameOver, services::BoxBool(won));
    services::PostEvent(nullptr, services::EventID::GameOver, services::BoxBool(!won));  // a second ending is ignored
    EXPECT_EQ(flow->Outcome(), won ? 1 : -1);
    EXPECT_TRUE(t.RunUntil([&] { return !flow; }, 10));
    t.Frame();
    Ending e;
    e.storedAfter = t.world.Prefs().GetInt("CurrentLevel", 1);
    e.selectAfter = progress::Config::LevelSelect;
    e.nextLevel = core::LevelManager::instance ? core::LevelManager::instance->currentLevel : 0;
    progress::Config::Reset();
    return e;
}

TEST(DesktopLevelFlow, AWinOpensTheNextLevelAndALossTheSameOne) {
    struct Case {
        const char* name;
        int select, stored;
        bool won;
        Ending expected;
    };
    const Case cases[] = {
        {"progression win", 0, 2, true, {3, 0, 3}},
        {"progression loss", 0, 2, false, {2, 0, 2}},
        {"picked level win: progress untouched", 3, 1, true, {1, 4, 4}},
        {"picked level loss", 3, 1, false, {1, 3, 3}},
    };
    for (const Case& c : cases) {
        const Ending e = PlayAndEnd(c.select, c.stored, c.won);
        EXPECT_EQ(e.storedAfter, c.expected.storedAfter) << c.name;
        EXPECT_EQ(e.selectAfter, c.expected.selectAfter) << c.name;
        EXPECT_EQ(e.nextLevel, c.expected.nextLevel) << c.name;
    }
}

}  // namespace
