// The menu scene headless, from an empty profile, with the verbs a player has: tap a control by
// its script name ("mapBtn", "Main4/buyByCoinBtn"), let time pass, read the store.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/store/MemoryPreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "monetisation/AdsManager.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "sdk/AnalyticsClient.h"
#include "sdk/InAppPurchases.h"
#include "sdk/MobileAds.h"
#include "support/TestWorld.h"

namespace menu_test {

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        sdk::AnalyticsClient::Reset();
        sdk::MobileAds::Reset();
        sdk::InAppPurchases::Reset();
        progress::Config::LevelSelect = 0;
        t.world.SetPrefs(&prefs);
        t.world.SetScreenSize({1080, 1920});
        ASSERT_TRUE(scenes::RegisterScenes(t.world));
    }
    void TearDown() override {
        sdk::MobileAds::Reset();
        sdk::InAppPurchases::Reset();
        sdk::AnalyticsClient::Reset();
        progress::Config::LevelSelect = 0;
    }

    void OpenMenu() {
        t.world.LoadSceneNow("Menu");
        t.Frames(3);
    }
    // True when `path` names a shown control or element.
    bool Shown(const std::string& path) { return t.world.Ui().Find(path) != nullptr; }
    // Taps the centre of `path` (press and release on two frames), then lets `settle` seconds pass.
    void Tap(const std::string& path, double settle = 0.4) {
        engine::ui::RectTransform* rt = t.world.Ui().Find(path);
        ASSERT_NE(rt, nullptr) << path << " is not on screen";
        const engine::Vector2 at = rt->ScreenRect().Center();
        t.platform.PointerDownScreen(at);
        t.Frame();
        t.platform.PointerUp();
        t.Frame();
        Wait(settle);
    }
    void Wait(double seconds) { t.Frames(static_cast<int>(seconds * 60 + 0.5)); }
    int Coins() { return prefs.GetInt("Coin", 0); }
    // The text shown by `path` (a Text, or the first Text inside it); "" when none.
    std::string Text(const std::string& path) {
        engine::ui::RectTransform* rt = t.world.Ui().Find(path);
        if (!rt) return {};
        if (auto* text = rt->Owner().GetBehaviourInChildren<engine::ui::Text>()) return text->GetText();
        return {};
    }
    std::string ActiveScene() { return t.world.ActiveSceneName(); }

    engine::MemoryPreferenceStore prefs;
    testing_support::TestWorld t;
};

}  // namespace menu_test
