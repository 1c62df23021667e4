// Owned skins: the stored text, wearing and acquiring a skin, and a damaged stored text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "progress/PlayerData.h"
#include "progress/StringDefine.h"
#include "support/TestWorld.h"

using namespace engine;
using progress::BuyType;
using progress::HeroSkin;
using progress::PlayerData;
using progress::PlayerType;

namespace {

// Checks the owned skins that PlayerData keeps as one text in the preference store. Entries are
// joined by "|" and each is a type number, a dash and a state, where 1 marks the worn skin and 0
// one that is only owned. GetHeroSkins turns the text into records, FormatHeroSkins turns records
// back into text, and AddHeroSkins rewrites the stored text so that the given skin is worn. When
// the key is absent or no entry is usable, the list counts as "1-1".
HeroSkin Skin(PlayerType type, BuyType state) {
    HeroSkin s;
    s.playerType = type;
    s.buyType = state;
    return s;
}

class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override { t.BuildScene([](World&) {}); }
    PreferenceStore& Prefs() { return t.world.Prefs(); }
    void Store(const std::string& text) { Prefs().SetString("PlayerHeroSkin", text); }
    // The fallback is a text no test stores, so a missing key can be told from a stored empty
    // string.
    std::string Stored() { return Prefs().GetString("PlayerHeroSkin", "<absent>"); }
    testing_support::TestWorld t;
};

TEST_F(PlayerDataTest, EmptyStoreOwnsAndWearsTheFirstSkin) {
    std::optional<HeroSkin> used;
    const auto skins = PlayerData::GetHeroSkins(used);
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0].playerType, PlayerType::Main1);
    EXPECT_EQ(skins[0].buyType, BuyType::Used);
    ASSERT_TRUE(used.has_value());
    EXPECT_EQ(used->playerType, PlayerType::Main1);
    EXPECT_EQ(Stored(), "<absent>") << "reading must not write";
}

TEST_F(PlayerDataTest, ReadsEntriesInStoredOrderAndTheLastUsedOneAsWorn) {
    // Reads as Main1 owned, Main4 worn, Main2 owned. The text carries only type and state, so
    // price and skinName keep their defaults.
    Store("1-0|4-1|2-0");
    std::optional<HeroSkin> used;
    const auto skins = PlayerData::GetHeroSkins(used);
    ASSERT_EQ(skins.size(), 3u);
    EXPECT_EQ(skins[1].playerType, PlayerType::Main4);
    EXPECT_EQ(skins[2].playerType, PlayerType::Main2);
    EXPECT_EQ(skins[2].price, 0);
    EXPECT_TRUE(skins[2].skinName.empty());
    ASSERT_TRUE(used.has_value());
    EXPECT_EQ(used->playerType, PlayerType::Main4);

    // Two entries claim to be worn, and the later one, Main3, wins.
    Store("2-1|3-1");
    PlayerData::GetHeroSkins(used);
    EXPECT_EQ(used->playerType, PlayerType::Main3);
    // The variable still holds Main3 from the call before, so GetHeroSkins has to clear it when no
    // entry is worn.
    Store("2-0|3-0");
    PlayerData::GetHeroSkins(used);
    EXPECT_FALSE(used.has_value());
}

struct WearCase {
    const char* what;
    const char* before;  // nullptr: key absent
    PlayerType type;
    const char* after;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the one from PlayerDataTest.
class PlayerDataWearTest : public PlayerDataTest, public ::testing::WithParamInterface<WearCase> {};

TEST_P(PlayerDataWearTest, AddHeroSkinsMakesTheSkinOwnedAndWorn) {
    const WearCase& c = GetParam();
    // Storing is skipped for a null pointer, which leaves the key absent; a std::string must not
    // be built from null.
    if (c.before) Store(c.before);
    PlayerData::AddHeroSkins(Skin(c.type, BuyType::Used));
    EXPECT_EQ(Stored(), c.after) << c.what;
}

// Wearing a skin sets its state to 1 and the former one's to 0 without reordering: "2-0|1-1|7-0"
// with Main2 becomes "2-1|1-0|7-0". On a first run the default "1-1" is the starting point, so
// Main1 stays owned when Main5 is added.
INSTANTIATE_TEST_SUITE_P(
    PlayerDataWear, PlayerDataWearTest,
    ::testing::Values(WearCase{"already worn: unchanged", "1-1", PlayerType::Main1, "1-1"},
                      WearCase{"owned, not worn: the marker moves", "1-1|3-0", PlayerType::Main3, "1-0|3-1"},
                      WearCase{"new skin: appended", "1-1", PlayerType::Main5, "1-0|5-1"},
                      WearCase{"first run, new skin", nullptr, PlayerType::Main5, "1-0|5-1"},
                      WearCase{"owned keeps its place", "2-0|1-1|7-0", PlayerType::Main2, "2-1|1-0|7-0"}));

// A damaged stored text must neither crash nor spill into other keys: bad entries are skipped,
// and with none left the text counts as absent.
struct DamagedCase {
    const char* text;
    const char* readsAs;      // the surviving entries, in stored form
    const char* afterWear;    // the stored text after wearing Main2
};

class PlayerDataDamagedTest : public PlayerDataTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PlayerDataDamagedTest, MalformedTextKeepsTheGoodEntriesAndTouchesNoOtherKey) {
    const DamagedCase& c = GetParam();
    // These two keys are filled beforehand so that a stray write to either would show at the end.
    Prefs().SetInt("Coin", 1234);
    Prefs().SetInt("CurrentLevel", 9);
    Store(c.text);
    // The read is compared before AddHeroSkins runs, because that call replaces the damaged text.
    EXPECT_EQ(PlayerData::FormatHeroSkins(PlayerData::GetHeroSkins()), c.readsAs) << c.text;
    PlayerData::AddHeroSkins(Skin(PlayerType::Main2, BuyType::Used));
    EXPECT_EQ(Stored(), c.afterWear) << c.text;
    EXPECT_EQ(Prefs().GetInt("Coin", 0), 1234);
    EXPECT_EQ(Prefs().GetInt("CurrentLevel", 0), 9);
}

// An entry is dropped when it has three parts, a type such as 12 that names no skin, an unknown
// state such as 9, or a number too large for an int. Spaces around the numbers are accepted. In
// "4-1|x-0|3-0" only the middle entry goes, and wearing Main2 then gives "4-0|3-0|2-1".
INSTANTIATE_TEST_SUITE_P(PlayerDataDamaged, PlayerDataDamagedTest,
                         ::testing::Values(DamagedCase{"", "1-1", "1-0|2-1"}, DamagedCase{"garbage", "1-1", "1-0|2-1"},
                                           DamagedCase{"1-1|", "1-1", "1-0|2-1"},
                                           DamagedCase{"4-1|x-0|3-0", "4-1|3-0", "4-0|3-0|2-1"},
                                           DamagedCase{"1-1-1|5-1", "5-1", "5-0|2-1"},
                                           DamagedCase{"-1-1", "1-1", "1-0|2-1"},
                                           DamagedCase{"12-1|3-1", "3-1", "3-0|2-1"},
                                           DamagedCase{"3-9", "1-1", "1-0|2-1"},
                                           DamagedCase{"99999999999-1", "1-1", "1-0|2-1"},
                                           DamagedCase{" 6 - 1 ", "6-1", "6-0|2-1"}));

TEST_F(PlayerDataTest, TextStoredUnderAnotherTypeReadsAsAbsent) {
    // An int under the skin key is not a text, so the read falls back to the single default skin.
    Prefs().SetInt("PlayerHeroSkin", 7);
    const auto skins = PlayerData::GetHeroSkins();
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0].playerType, PlayerType::Main1);
}

TEST_F(PlayerDataTest, SkinOfNoRealTypeIsNotStored) {
    Store("1-1");
    // The refusal must come before the worn marker moves, or Main1 would be left as "1-0" with
    // nothing worn.
    PlayerData::AddHeroSkins(Skin(PlayerType::None, BuyType::Used));
    EXPECT_EQ(Stored(), "1-1");
}

}  // namespace
