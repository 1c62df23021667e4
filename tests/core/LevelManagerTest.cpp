// Choosing and opening levels: which number is played, which template is asked for, the quest,
// the boss rule, the fallback to level 1, and every shipped level building into a sound board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "core/MapController.h"
#include "core/ThemeController.h"
#include "engine/store/PreferenceStore.h"
#include "engine/data/Resources.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "support/TestWorld.h"

namespace {

// What one opened level left behind, copied out while its world still exists. The level manager,
// the map and the boss setting are reached through statics, so the tests compare these copies and
// not the live objects.
struct Opened {
    std::vector<std::string> asked;  // template paths, in the order they were asked for
    int currentLevel = 0;
    std::string quest;
    bool boss = false;
    size_t blocks = 0;
};

// Opens the game scene with the shipped maps behind a loader that records what it is asked for.
// `fakeLevel` > 0 builds a bare scene whose level manager carries that editor value.
Opened Open(int select, int stored, int fakeLevel = 0, const std::string& brokenPath = "") {
    // Config is static, so it is reset before use and again before returning; otherwise one case's
    // selection or boss flag would carry over into the next.
    progress::Config::Reset();
    progress::Config::LevelSelect = select;
    auto t = std::make_unique<testing_support::TestWorld>();
    Opened o;
    EXPECT_TRUE(scenes::RegisterScenes(t->world));
    // A stored level of 0 writes no key at all, which is how a first start is set up.
    if (stored > 0) t->world.Prefs().SetInt("CurrentLevel", stored);
    engine::Resources& r = t->world.GetResources();
    r.SetTemplateLoader("Levels/", [&r, &o, brokenPath](const std::string& path) -> engine::Result<engine::TemplatePtr> {
        o.asked.push_back(path);
        // The text breaks off in the middle of an object, so the parser refuses it and the caller
        // receives an ordinary load error.
        if (path == brokenPath) return scenes::LevelTemplateFromText(path, "{\"type\":\"map\",");
        // Cuts the seven characters of `Levels/` and builds the file path, so `Levels/Level4`
        // becomes `levels/Level4.tmj`.
        const std::string file = "levels/" + path.substr(7) + ".tmj";
        return r.Load(file, [&](std::string_view text) { return scenes::LevelTemplateFromText(file, text); });
    });
    if (fakeLevel > 0) {
        t->BuildScene([fakeLevel](engine::World& w) {
            w.CreateObject("Theme")->AddBehaviour<core::ThemeController>();
            w.CreateObject("Game")->AddBehaviour<core::GameController>();
            w.CreateObject("Levels")->AddBehaviour<core::LevelManager>()->fakeLevel = fakeLevel;
        }, "Bare");
    } else {
        t->world.LoadSceneNow("Game");
    }
    t->Frame();
    const core::LevelManager* m = core::LevelManager::instance;
    // An EXPECT is used because Open returns a value, and the ASSERT macros work only in functions
    // that return void. The `if` after it then guards the reads.
    EXPECT_NE(m, nullptr);
    if (m) {
        o.currentLevel = m->currentLevel;
        if (m->currentLevelClass) o.quest = m->currentLevelClass->quest;
    }
    o.boss = progress::Config::ShowBattleZeus;
    if (core::MapController::instance) o.blocks = core::MapController::instance->mainTileBlocks.size();
    progress::Config::Reset();
    return o;
}

TEST(LevelManagerTest, TheLevelComesFromTheSelectionThenTheStoredProgress) {
    struct Case {
        int select, stored, fake;
        std::vector<std::string> asked;
        int currentLevel;
        bool boss;
        std::string broken = "";  // a map that does not load
    };
    // A fake level beats the stored choice, a selection beats the stored progress, and with
    // neither the game starts at 1. The boss flag follows the level being counted, not the map on
    // screen: 10 with its map broken shows level 1's board and still is a boss level.
    const Case cases[] = {
        {0, 0, 0, {"Levels/Level1"}, 1, false},                   // first start
        {0, 4, 0, {"Levels/Level4"}, 4, false},
        {7, 12, 0, {"Levels/Level7", "Levels/Level1"}, 7, false, "Levels/Level7"},  // map 7 broken: level 1 is played as 7
        {0, 10, 0, {"Levels/Level10", "Levels/Level1"}, 10, true, "Levels/Level10"},
        {0, 2, 3, {"Levels/Level3"}, 3, false},                   // fakeLevel wins over the choice
        {0, 5, 0, {"Levels/Level5"}, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "select " << c.select << " stored " << c.stored << " fake " << c.fake);
        const Opened o = Open(c.select, c.stored, c.fake, c.broken);
        EXPECT_EQ(o.asked, c.asked);
        EXPECT_EQ(o.currentLevel, c.currentLevel);
        EXPECT_EQ(o.boss, c.boss);
        EXPECT_GT(o.blocks, 0u);
    }
}

TEST(LevelManagerTest, BeyondTheLastLevelARandomUpperLevelIsPlayedWhileTheCountGoesOn) {
    // Of the two counts past 40, only 45 divides by 5, so both answers of the boss rule are seen.
    // The count is kept as stored while the map is drawn from 10 to 40.
    for (const int stored : {41, 45}) {
        const Opened o = Open(0, stored);
        ASSERT_FALSE(o.asked.empty());
        // Skips the twelve characters of `Levels/Level`, leaving the number. Only the first
        // request is read, since a fallback to level 1 may follow it.
        const int drawn = std::stoi(o.asked[0].substr(12));
        EXPECT_GE(drawn, 10);
        EXPECT_LE(drawn, 40);
        EXPECT_EQ(o.currentLevel, stored);
        EXPECT_EQ(o.boss, stored % 5 == 0);
    }
}

// Both maps are asked for in order, and the board of two blocks shows that the second one was
// really built. The level number stays 3, so a broken map doesn't change the player's progress.
TEST(LevelManagerTest, ABrokenLevelFallsBackToLevelOne) {
    const Opened o = Open(0, 3, 0, "Levels/Level3");
    EXPECT_EQ(o.asked, (std::vector<std::string>{"Levels/Level3", "Levels/Level1"}));
    EXPECT_EQ(o.currentLevel, 3);
    EXPECT_EQ(o.blocks, 2u) << "level 1's board";
}

TEST(LevelManagerTest, TheQuestNamesThePrincessWhenTheLevelHasOne) {
    EXPECT_EQ(Open(0, 1).quest, "Kill all enemies");
    EXPECT_EQ(Open(0, 4).quest, "Save the Princess");
}

TEST(LevelManagerTest, EveryShippedLevelBuilds) {
    engine::Resources r;
    // The loop has no upper limit and ends at the first number without a file, so new levels are
    // covered as long as the numbering has no gap. Stopping at 5 or lower fails the test, which
    // keeps a missing early level from passing unnoticed.
    for (int n = 1;; ++n) {
        const std::string file = "levels/Level" + std::to_string(n) + ".tmj";
        if (!r.Exists(file)) {
            EXPECT_GT(n, 5) << "levels 1 to 5 are shipped";
            break;
        }
        const auto level = r.Load(file, [&](std::string_view text) { return scenes::LevelTemplateFromText(file, text); });
        // The text after `<<` is evaluated only when the check fails, so `error()` isn't called on
        // a level that loaded.
        EXPECT_TRUE(level.ok()) << level.error();
    }
}

}  // namespace
