// The shop catalogue: the shipped file sells the four products, prices read as the shop shows
// them, and a broken file is refused in words.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Resources.h"
#include "screens/ShopDatas.h"

using screens::PriceText;
using screens::ShopDatas;
using screens::ShopType;

namespace {

// Checks the shop catalogue through its two entrances: Load, which reads a file through Resources,
// and Parse, which takes the text itself. Both give a result holding either a catalogue or an
// error text, so the tests assert ok() before they touch either side. The catalogue keeps its
// entries as an ordered list of id and info pairs, which is why positions are compared as well as
// contents. PriceText is checked on its own, as it needs no catalogue.
TEST(ShopDatas, TheShippedCatalogueSellsTheThreeCoinPacksAndAdRemovalInOrder) {
    const engine::Resources resources;
    const auto r = ShopDatas::Load(resources);
    ASSERT_TRUE(r.ok()) << r.error();
    const ShopDatas& shop = (*r);
    // Stops the test on a wrong count, since the loop and the lookups below index entries 0 to 3.
    ASSERT_EQ(shop.data.size(), 4u);
    const char* const products[] = {"CoinPk1", "CoinPk2", "CoinPk3", "RemoveAd"};
    // Starting at 0 makes the first pack prove that it holds coins at all; after that each pack
    // must beat the one before it.
    int lastAmount = 0;
    for (size_t i = 0; i < 4; ++i) {
        const screens::ShopInfo& info = shop.data[i].second;
        SCOPED_TRACE(info.InAppPackageName);
        EXPECT_EQ(info.InAppPackageName, products[i]);
        ASSERT_NE(info.icon, nullptr);
        EXPECT_FALSE(info.icon->Name().empty());
        EXPECT_GT(info.price, 0);
        if (i < 3) {
            EXPECT_EQ(info.shopType, ShopType::Coin);
            EXPECT_GT(info.amount, lastAmount) << "bigger packs come later";
            lastAmount = info.amount;
        } else {
            EXPECT_EQ(info.shopType, ShopType::RemoveAd);
            EXPECT_FALSE(info.name.empty());
        }
    }
    // Compares addresses: the lookups return pointers into the catalogue's own list, so they are
    // valid only as long as the catalogue is.
    EXPECT_EQ(shop.FindByProduct("CoinPk2"), &shop.data[1].second);
    EXPECT_EQ(shop.GetShopInfo(shop.data[3].first), &shop.data[3].second);
    EXPECT_EQ(shop.FindByProduct("Vip"), nullptr);
}

TEST(ShopDatas, PriceTextIsTheDollarFormatWithTheAuthorsDecimals) {
    // Trailing zeros go, so 2.0 reads "2$" and 4.5 reads "4.5$", while the inner zero of 1.05
    // stays. Values such as 0.99 have no exact float and must still read as written, and negative
    // zero shows no sign.
    const std::pair<float, const char*> cases[] = {
        {0.99f, "0.99$"}, {2.0f, "2$"}, {4.5f, "4.5$"}, {19.99f, "19.99$"}, {0.0f, "0$"}, {1.05f, "1.05$"}, {-0.0f, "0$"}};
    for (const auto& [price, text] : cases) EXPECT_EQ(PriceText(price), text) << price;
}

TEST(ShopDatas, ABrokenCatalogueIsRefusedWithItsReason) {
    // The fields of one valid entry without its braces, so that a row can put them under an id of
    // its choice and only the id or the repetition is at fault.
    const std::string good = R"("shopType": "Coin", "price": 0.99, "amount": 1000, "icon": "shop_coins_1", "InAppPackageName": "CoinPk1")";
    struct Case {
        const char* what;
        std::string text;
        // Looked up as a substring, so the wording may change as long as the message still names
        // the field or value at fault.
        const char* reason;  // a piece of the error text
    };
    // The last two rows differ in what repeats: first one product under ids 0 and 1, then the id 0
    // itself. In the last row the product repeats too, yet the message has to contain "twice".
    const Case cases[] = {
        {"not JSON", "{\"data\": {", ""},
        {"no data", R"({"shop": {}})", "'data'"},
        {"a key that is no id", R"({"data": {"first": {)" + good + "}}}", "id"},
        {"an unknown type", R"({"data": {"0": {"shopType": "Gems", "price": 1, "amount": 5, "icon": "x", "InAppPackageName": "G"}}})", "Gems"},
        {"a negative price", R"({"data": {"0": {"shopType": "Coin", "price": -1, "amount": 5, "icon": "x", "InAppPackageName": "G"}}})", "price"},
        {"a price in words", R"({"data": {"0": {"shopType": "Coin", "price": "cheap", "amount": 5, "icon": "x", "InAppPackageName": "G"}}})", "price"},
        {"a coin pack of no coins", R"({"data": {"0": {"shopType": "Coin", "price": 1, "icon": "x", "InAppPackageName": "G"}}})", "amount"},
        {"half a coin", R"({"data": {"0": {"shopType": "Coin", "price": 1, "amount": 2.5, "icon": "x", "InAppPackageName": "G"}}})", "amount"},
        {"no icon", R"({"data": {"0": {"shopType": "Coin", "price": 1, "amount": 5, "InAppPackageName": "G"}}})", "icon"},
        {"no product", R"({"data": {"0": {"shopType": "Coin", "price": 1, "amount": 5, "icon": "x"}}})", "InAppPackageName"},
        {"ad removal without a name", R"({"data": {"0": {"shopType": "RemoveAd", "price": 1, "icon": "x", "InAppPackageName": "RemoveAd"}}})", "name"},
        {"one product sold twice", R"({"data": {"0": {)" + good + R"(}, "1": {)" + good + "}}}", "CoinPk1"},
        {"one id twice", R"({"data": {"0": {)" + good + R"(}, "0": {)" + good + "}}}", "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = ShopDatas::Parse(c.text);
        // Has to stop here on success, because error() is read next.
        ASSERT_FALSE(r.ok());
        const std::string& error = r.error();
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ShopDatas, AMissingFileIsRefusedNamingTheCatalogue) {
    const engine::Resources resources;
    const auto r = ShopDatas::Load(resources, "no-such-shop.json");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("shop catalogue"), std::string::npos) << r.error();
}

}  // namespace
