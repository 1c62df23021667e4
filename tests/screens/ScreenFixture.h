// A game scene on a level, ended by a GameOver as the hero or the camera would post it, and taps
// on the screens' controls by name through the real pointer path.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "core/LevelManager.h"
#include "engine/data/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "scenes/TutorialBuilder.h"
#include "sdk/AdMediation.h"
#include "sdk/AnalyticsClient.h"
#include "sdk/InAppPurchases.h"
#include "sdk/MobileAds.h"
#include "sdk/StoreReview.h"
#include "services/EventDispatcherExtension.h"
#include "support/TestWorld.h"

namespace screens_test {

inline void ResetStandIns() {
    sdk::MobileAds::Reset();
    sdk::AdMediation::Reset();
    sdk::InAppPurchases::Reset();
    sdk::StoreReview::Reset();
    sdk::AnalyticsClient::Reset();
    progress::Config::Reset();
}

class ScreenGame {
public:
    explicit ScreenGame(engine::MemoryPreferenceStore& prefs) {
        ResetStandIns();
        t.world.SetPrefs(&prefs);
        EXPECT_TRUE(scenes::RegisterScenes(t.world));
        // A seasoned player: the first-level tutorial's dialogue would hold level 1's board.
        scenes::MarkLessonsDone(t.world);
    }
    ~ScreenGame() {
        engine::Log::SetEnabled(true);
        ResetStandIns();
    }

    // Opens the game scene (the stored level, or `select` picked on the level select) and plays
    // until the hero has landed.
    void Open(int select = 0) {
        progress::Config::LevelSelect = select;
        t.world.LoadSceneNow("Game");
        WaitPlaying();
    }
    void WaitPlaying() {
        EXPECT_TRUE(t.RunUntil(
            [] {
                const core::GameController* c = core::GameController::instance;
                return c && c->currentGameState == core::GameState::Playing;
            },
            20));
    }
    int Level() const { return core::LevelManager::instance ? core::LevelManager::instance->currentLevel : 0; }
    void End(bool won) {
        services::PostEvent(nullptr, services::EventID::GameOver, services::BoxBool(won));
        t.Frame();
    }
    // Whether the named control (or screen) is active and visible now.
    bool Shown(const std::string& path) { return t.world.Ui().Find(path) != nullptr; }
    bool Tap(const std::string& path) {
        engine::ui::RectTransform* rt = t.world.Ui().Find(path);
        if (!rt) return false;
        const std::string name = rt->Owner().Name();  // the tap may end the scene it is in
        const engine::ui::UiRect r = rt->ScreenRect();
        t.platform.PointerDownScreen({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2});
        t.Frame();
        t.platform.PointerUp();
        t.Frame();
        return t.world.Ui().LastPress().clicked == name;
    }
    // Runs until a scene load has happened and the new level is played.
    void WaitNextScene() {
        const int frame = static_cast<int>(t.world.FrameCount());
        EXPECT_TRUE(t.RunUntil([&] { return !t.world.HasPendingSceneLoad() && t.world.FrameCount() > frame + 1; }, 5));
    }

    testing_support::TestWorld t;
};

}  // namespace screens_test
