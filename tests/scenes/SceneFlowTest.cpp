// The scenes as a run meets them: "Menu" first at build index 0, the run-long services made there
// and kept through every load (the first instance wins), and the first level of a run reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "engine/data/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "monetisation/AdsManager.h"
#include "monetisation/CommonService.h"
#include "monetisation/FireBaseManager.h"
#include "sdk/AnalyticsClient.h"
#include "scenes/GameScene.h"
#include "services/AudioManager.h"
#include "services/ObjectPool.h"
#include "support/TestWorld.h"

namespace {

// Loads the registered scenes into a headless test world and checks their build order, the
// survival of the services through scene loads, and the event sent when Play follows the menu at
// once. The fixture's store starts empty, so a test begins as a first run, and it is declared
// before the world that is given its address, so it is destroyed after it. The analytics client is
// static, which is why its events are cleared both before and after a test.
class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdk::AnalyticsClient::Reset();
        t.world.SetPrefs(&prefs);
        ASSERT_TRUE(scenes::RegisterScenes(t.world));
    }
    void TearDown() override {
        // The log switch is static too: left off by one test, it would silence those that run
        // after it in the same process.
        engine::Log::SetEnabled(true);
        sdk::AnalyticsClient::Reset();
    }
    engine::MemoryPreferenceStore prefs;
    testing_support::TestWorld t;
};

TEST_F(SceneFlowTest, TheMenuIsBuildIndexZeroAndTheGameFollows) {
    t.world.LoadSceneNow("Menu");
    EXPECT_EQ(t.world.ActiveSceneBuildIndex(), 0);
    t.world.LoadSceneNow("Game");
    EXPECT_EQ(t.world.ActiveSceneBuildIndex(), 1);
}

TEST_F(SceneFlowTest, TheServicesOfTheFirstSceneLiveThroughEveryLoad) {
    t.world.LoadSceneNow("Menu");
    t.Frames(2);
    // Plain addresses let services of unrelated types share one vector and be compared with a
    // single ==. The order here must match the order of the list built in the loop.
    const std::vector<const void*> first = {services::AudioManager::instance, services::ObjectPool::Instance(),
                                            monetisation::AdsManager::instance, monetisation::FireBaseManager::instance(),
                                            monetisation::CommonService::Instance()};
    for (const void* service : first) ASSERT_NE(service, nullptr);
    // "Game" twice in a row loads the scene that is already active, and going back to "Menu" loads
    // the services' own scene a second time, which is where a duplicate could appear.
    for (const char* scene : {"Game", "Game", "Menu", "Game"}) {
        t.world.LoadScene(scene);
        t.Frames(2);
        const std::vector<const void*> now = {services::AudioManager::instance, services::ObjectPool::Instance(),
                                              monetisation::AdsManager::instance,
                                              monetisation::FireBaseManager::instance(),
                                              monetisation::CommonService::Instance()};
        EXPECT_EQ(now, first) << scene;
        // An unchanged instance pointer does not show that a second copy is still alive in the
        // world; counting the objects does.
        EXPECT_EQ(t.world.FindObjectsOfType<monetisation::AdsManager>().size(), 1u) << scene;
        EXPECT_EQ(t.world.FindObjectsOfType<monetisation::FireBaseManager>().size(), 1u) << scene;
        EXPECT_EQ(t.world.FindObjectsOfType<monetisation::CommonService>().size(), 1u) << scene;
        EXPECT_EQ(t.world.FindObjectsOfType<services::AudioManager>().size(), 1u) << scene;
    }
}

TEST_F(SceneFlowTest, TheFirstLevelOfARunIsReportedWhenPlayIsTappedAtOnce) {
    t.world.LoadSceneNow("Menu");
    t.Frame();  // the frame of the press
    t.world.LoadScene("Game");  // released on the next: Play loads the game
    t.Frame();
    ASSERT_NE(core::LevelManager::instance, nullptr);
    const auto& sent = sdk::AnalyticsClient::Sent();
    // Stops the test before sent[0] is read from an empty list, and also fails if the level is
    // reported twice. Level 1 and skin 01 are what an empty store gives.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "PlayLevel");
    EXPECT_EQ(sent[0].parameters,
              (std::vector<sdk::AnalyticsClient::Parameter>{{"Level", "1"}, {"Skin", "01"}}));
}

}  // namespace
