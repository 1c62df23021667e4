// The main menu as a player meets it: what it shows on a first run, and where its buttons lead.
#include <gtest/gtest.h>

#include "screens/MenuFixture.h"

namespace menu_test {
namespace {

using MainMenu = MenuFixture;

TEST_F(MainMenu, AFirstRunShowsLevelOneNoCoinsAndEveryWayOn) {
    OpenMenu();
    EXPECT_EQ(Text("menu/levelTxt"), "Level 1");
    EXPECT_EQ(Text("menu/coinView/coinTxt"), "0");
    for (const char* control : {"playBtn", "mapBtn", "skinBtn", "libraryBtn", "settingBtn", "removeAdBtn", "coinView"})
        EXPECT_TRUE(Shown(control)) << control;
}

TEST_F(MainMenu, PlayStartsTheStoredLevelAndALevelPickStartsItsOwnLeavingProgressAlone) {
    prefs.SetInt("CurrentLevel", 6);
    OpenMenu();
    EXPECT_EQ(Text("menu/levelTxt"), "Level 6");
    Tap("mapBtn");
    ASSERT_TRUE(Shown("level17"));
    Tap("level17");
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_EQ(progress::Config::LevelSelect, 17);
    EXPECT_EQ(prefs.GetInt("CurrentLevel", 1), 6);

    t.world.LoadSceneNow("Menu");
    Wait(0.3);
    Tap("playBtn");
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_EQ(progress::Config::LevelSelect, 0);
}

}  // namespace
}  // namespace menu_test
