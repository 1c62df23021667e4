// Process-wide settings, preference key names and the first-run values of every shared key.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/PreferenceStore.h"
#include "progress/Config.h"
#include "progress/PlayerType.h"
#include "progress/StringDefine.h"
#include "support/TestWorld.h"

using namespace engine;
using progress::Config;
using progress::StringDefine;

namespace {

// Checks two kinds of state side by side: Config's static fields, which belong to the process, and
// values in the preference store of the test's world. Statics outlive a fixture object, so Config
// is reset before and after each test to keep one test's writes out of the next. The tests pin the
// key texts and starting values, then show what a scene load and a reset each leave in place.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Config::Reset(); }
    void TearDown() override { Config::Reset(); }
    testing_support::TestWorld t;
};

TEST_F(ConfigTest, KeyNamesAreTheStoredOnes) {
    // The expected texts are spelled out because values already saved are found only by these
    // exact strings. A member name is no guide to its text: MenuScene holds "Menu".
    const std::pair<const std::string&, const char*> keys[] = {
        {StringDefine::CurrentLevel, "CurrentLevel"}, {StringDefine::Music, "Music"},
        {StringDefine::Sound, "Sound"},               {StringDefine::Coin, "Coin"},
        {StringDefine::PlayerHeroSkin, "PlayerHeroSkin"}, {StringDefine::MenuScene, "Menu"},
        {StringDefine::TutComplete1, "TutComplete1"}, {StringDefine::TutComplete2, "TutComplete2"},
        {StringDefine::TutComplete3, "TutComplete3"}};
    for (const auto& [key, text] : keys) EXPECT_EQ(key, text);
}

TEST_F(ConfigTest, EmptyStoreReadsTheFirstRunDefaults) {
    const PreferenceStore& prefs = t.world.Prefs();
    // Each key is read with its default at the call site, as the game's classes do.
    const std::pair<std::string, int> reads[] = {{StringDefine::CurrentLevel, 1}, {StringDefine::Music, 1},
                                                 {StringDefine::Sound, 1},        {StringDefine::Coin, 0},
                                                 {"RateScreen", 0},               {StringDefine::TutComplete1, 0}};
    // HasKey is checked first so that the number read must come from the fallback argument, not
    // from a stored value.
    for (const auto& [key, value] : reads) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        EXPECT_EQ(prefs.GetInt(key, value), value) << key;
    }
}

// SetUp has already called Reset, so these are also the values that Reset puts back.
TEST_F(ConfigTest, InitialValuesAreTheProcessStartOnes) {
    EXPECT_EQ(Config::Vector3IntDefault, (Vector3Int{10000, 10000, 10000}));
    EXPECT_EQ(Config::playerTypeDefault, progress::PlayerType::Main1);
    EXPECT_EQ(Config::LevelToShowIntersAd, 2);
    EXPECT_EQ(Config::LevelToShowIRate, 5);
    EXPECT_EQ(Config::LevelSelect, 0);
    EXPECT_EQ(Config::CoinVsZeus, 0);
    EXPECT_FALSE(Config::ShowBattleZeus);
}

TEST_F(ConfigTest, LevelSelectCrossesASceneLoadAndAFreshProcessForgetsItButNotTheStore) {
    t.world.RegisterScene("Menu", [](World&) {});
    t.world.RegisterScene("Game", [](World&) {});
    t.world.LoadSceneNow("Menu");
    Config::LevelSelect = 7;
    t.world.Prefs().SetInt(StringDefine::CurrentLevel, 12);
    t.world.LoadScene("Game");
    // LoadScene is followed by a frame before the active scene is checked; LoadSceneNow above is
    // used without one.
    t.Frame();
    ASSERT_EQ(t.world.ActiveSceneName(), "Game");
    EXPECT_EQ(Config::LevelSelect, 7);

    Config::Reset();  // what a new process starts from
    EXPECT_EQ(Config::LevelSelect, 0);
    // The fallback is 1, so reading 12 shows that the stored level outlived the reset.
    EXPECT_EQ(t.world.Prefs().GetInt(StringDefine::CurrentLevel, 1), 12);
}

TEST_F(ConfigTest, PlayerTypeNamesReadBack) {
    // The bound is inclusive, so PlayerTypeLast itself must also survive the trip to a name and
    // back.
    for (int v = 0; v <= progress::PlayerTypeLast; ++v) {
        const auto type = static_cast<progress::PlayerType>(v);
        EXPECT_EQ(progress::PlayerTypeFromName(progress::PlayerTypeName(type)), type);
    }
    EXPECT_EQ(progress::PlayerTypeName(progress::PlayerType::Main3), "Main3");
    // A value with no member name is written as its number.
    EXPECT_EQ(progress::PlayerTypeName(static_cast<progress::PlayerType>(12)), "12");
    EXPECT_FALSE(progress::PlayerTypeFromName("Main0").has_value());
    // Lookup is case-sensitive.
    EXPECT_FALSE(progress::PlayerTypeFromName("main1").has_value());
}

}  // namespace
