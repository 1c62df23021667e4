// Hero skins: the watched-video counter's key, Clone, and the catalogue read from content.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/store/PreferenceStore.h"
#include "engine/data/Resources.h"
#include "progress/HeroSkinDatas.h"
#include "support/TestWorld.h"

using namespace engine;
using progress::BuyType;
using progress::HeroSkin;
using progress::HeroSkinDatas;
using progress::PlayerType;

namespace {

// Covers the skin record and the catalogue that holds such records. A record's video counter is
// not a field of its own but a number in the preference store, found through the skin's type.
// Catalogue text goes through Parse, or through Load when it comes from a content file, and both
// give a result that holds either the catalogue or an error message. Callers therefore ask ok()
// before they touch the value.
class HeroSkinTest : public ::testing::Test {
protected:
    testing_support::TestWorld t;
};

TEST_F(HeroSkinTest, VideoCounterLivesUnderAdAndTheMemberNameAndStartsAtZero) {
    HeroSkin seventh;
    seventh.playerType = PlayerType::Main7;
    EXPECT_EQ(HeroSkin::AdKey(PlayerType::Main7), "Ad_Main7");
    EXPECT_EQ(seventh.Ad(), 0);
    seventh.SetAd(seventh.Ad() + 1);
    // The fallback of -1 is no possible count here, so 1 proves that SetAd wrote this key: 0 read,
    // plus one.
    EXPECT_EQ(t.world.Prefs().GetInt("Ad_Main7", -1), 1);

    HeroSkin sameType;
    sameType.playerType = PlayerType::Main7;
    EXPECT_EQ(sameType.Ad(), 1) << "the counter belongs to the type, not the record";
    HeroSkin otherType;
    otherType.playerType = PlayerType::Main3;
    EXPECT_EQ(otherType.Ad(), 0);
}

TEST_F(HeroSkinTest, CloneCopiesEveryFieldAndStaysIndependent) {
    HeroSkin s;
    s.playerType = PlayerType::Main4;
    s.buyType = BuyType::Coin;
    s.price = 900;
    s.skinName = "04";
    s.winAnimName = "win";
    s.looseAnimName = "lose";
    HeroSkin c = s.Clone();
    EXPECT_EQ(c.playerType, s.playerType);
    EXPECT_EQ(c.buyType, s.buyType);
    EXPECT_EQ(c.price, 900);
    EXPECT_EQ(c.skinName, "04");
    EXPECT_EQ(c.winAnimName, "win");
    EXPECT_EQ(c.looseAnimName, "lose");
    // The copy is changed only after the comparisons, to show that the original keeps its own
    // buyType.
    c.buyType = BuyType::Used;
    EXPECT_EQ(s.buyType, BuyType::Coin);
}

TEST_F(HeroSkinTest, ShippedCatalogueLoadsInAuthoredOrderWithOneEntryPerSkin) {
    const auto loaded = HeroSkinDatas::Load(t.world.GetResources());
    // ASSERT leaves the test on failure, so the dereference below never runs on a result that
    // holds an error.
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const HeroSkinDatas& catalogue = *loaded;
    ASSERT_EQ(catalogue.data.size(), 9u);
    for (size_t i = 0; i < catalogue.data.size(); ++i) {
        // Index 0 must hold type 1 and index 8 type 9, so the content has to list the skins in
        // number order without gaps. The next check ties each record's own playerType to the key
        // it is filed under.
        EXPECT_EQ(static_cast<size_t>(catalogue.data[i].first), i + 1);
        EXPECT_EQ(catalogue.data[i].second.playerType, catalogue.data[i].first);
    }
    const HeroSkin* first = catalogue.GetHeroSkinData(PlayerType::Main1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->buyType, BuyType::Unlocked) << "the first-run skin must be free";
    // A type without an entry gives a null pointer, so callers must check before reading the
    // record.
    EXPECT_EQ(catalogue.GetHeroSkinData(PlayerType::None), nullptr);
}

TEST_F(HeroSkinTest, CatalogueKeepsTheAuthoredOrderNotTheNumericOne) {
    // Main3 stands before Main1 in the text, so a container sorted by type would fail here. Main1
    // leaves out skinName, which then reads as empty instead of making the parse fail.
    const auto parsed = HeroSkinDatas::Parse(
        R"({"data": {"Main3": {"buyType": "ViewAd", "price": 4}, "Main1": {"buyType": "Unlocked"}}})");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const auto& data = parsed->data;
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].first, PlayerType::Main3);
    EXPECT_EQ(data[0].second.price, 4);
    EXPECT_EQ(data[1].first, PlayerType::Main1);
    EXPECT_EQ(data[1].second.skinName, "");
}

TEST_F(HeroSkinTest, BrokenCatalogueGivesAnErrorInWords) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Each text is paired with a fragment its message must contain, so an author can find the bad
    // entry. "None" is refused as a key although the enum has that member, a price may be neither
    // negative nor fractional, and a skin listed twice is an error instead of the later entry
    // winning.
    const Case cases[] = {
        {"{", "line"},
        {"[]", "top"},
        {R"({"skins": {}})", "'data'"},
        {R"({"data": {"Main10": {"buyType": "Coin"}}})", "Main10"},
        {R"({"data": {"None": {"buyType": "Coin"}}})", "None"},
        {R"({"data": {"Main2": {"buyType": "Gift"}}})", "Gift"},
        {R"({"data": {"Main2": {"buyType": 2}}})", "buyType"},
        {R"({"data": {"Main2": {"buyType": "Coin", "price": -5}}})", "price"},
        {R"({"data": {"Main2": {"buyType": "Coin", "price": 2.5}}})", "price"},
        {R"({"data": {"Main2": {"buyType": "Coin", "skinName": 2}}})", "skinName"},
        {R"({"data": {"Main2": []}})", "Main2"},
        {R"({"data": {"Main2": {"buyType": "Coin"}, "Main2": {"buyType": "Used"}}})", "twice"},
    };
    for (const Case& c : cases) {
        const auto parsed = HeroSkinDatas::Parse(c.text);
        // error() is read only once the parse is known to have failed; a text that parses ends the
        // whole loop here.
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_NE(parsed.error().find(c.mentions), std::string::npos) << c.text << " gave: " << parsed.error();
    }
}

TEST_F(HeroSkinTest, MissingCatalogueFileGivesAnErrorNamingIt) {
    // The second argument replaces the default file name, and the message must repeat it.
    const auto loaded = HeroSkinDatas::Load(t.world.GetResources(), "no-such-skins.json");
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(), "skin catalogue: no content file 'no-such-skins.json'");
}

}  // namespace
