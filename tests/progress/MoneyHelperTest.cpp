// The coin balance and its text: grouping by full stops, zero, negatives and the int limits.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "progress/MoneyHelper.h"
#include "services/EventDispatcher.h"
#include "support/TestWorld.h"

using namespace engine;
using progress::MoneyHelper;

namespace {

// Checks the coin balance, an int kept in the preference store under "Coin", and the text made
// from it. Formatting is tested alone with pairs of amount and text. The balance tests write the
// store directly, call MoneyHelper and read the store or the balance back, while a Listening
// behaviour registered with the event dispatcher records what AddMoney posts.
struct FormatCase {
    int amount;
    const char* text;
};

class MoneyFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MoneyFormatTest, GroupsDigitsByThreeWithFullStops) {
    EXPECT_EQ(MoneyHelper::MoneyFormat(GetParam().amount), GetParam().text);
}

// The minus sign must not count as a digit, or -999 would gain a stop after the sign. INT_MIN is
// listed because its magnitude, 2147483648, does not fit an int, so a plain negation would
// overflow.
INSTANTIATE_TEST_SUITE_P(MoneyAmounts, MoneyFormatTest,
                         ::testing::Values(FormatCase{0, "0"}, FormatCase{5, "5"}, FormatCase{999, "999"},
                                           FormatCase{1000, "1.000"}, FormatCase{1500, "1.500"},
                                           FormatCase{12000, "12.000"}, FormatCase{12345, "12.345"},
                                           FormatCase{100000, "100.000"}, FormatCase{1234567, "1.234.567"},
                                           FormatCase{-5, "-5"}, FormatCase{-999, "-999"}, FormatCase{-1234, "-1.234"},
                                           FormatCase{INT_MAX, "2.147.483.647"}, FormatCase{INT_MIN, "-2.147.483.648"}));

class Listening : public Behaviour {
public:
    int calls = 0;
    Behaviour* lastSender = nullptr;
    // Starts as true so that a false afterwards can only come from a call that carried no
    // parameter.
    bool lastHadParam = true;
    void CoinChangeEvent(Behaviour* sender, const services::EventParam& param) {
        ++calls;
        lastSender = sender;
        lastHadParam = param != nullptr;
    }
};

class MoneyHelperTest : public ::testing::Test {
protected:
    void SetUp() override { t.BuildScene([](World&) {}); }
    PreferenceStore& Prefs() { return t.world.Prefs(); }
    testing_support::TestWorld t;
};

TEST_F(MoneyHelperTest, FirstRunBalanceIsZeroAndShowsAsZero) {
    EXPECT_EQ(MoneyHelper::GetMoney(), MoneyHelper::DefaultCoin);
    EXPECT_EQ(MoneyHelper::GetMoneyFormat(), "0");
    EXPECT_FALSE(Prefs().HasKey("Coin")) << "reading must not write";
}

TEST_F(MoneyHelperTest, AddMoneyStoresTheSumAndPostsCoinChangeFromTheDispatcher) {
    // The listener is registered before the first AddMoney, so both posts are counted.
    auto* l = t.world.CreateObject("coins")->AddBehaviour<Listening>();
    services::EventDispatcher::Instance()->RegisterListener(services::EventID::CoinChange,
                                                            services::Listener::Bind(l, &Listening::CoinChangeEvent));
    Prefs().SetInt("Coin", 1000);
    MoneyHelper::AddMoney(-300);
    EXPECT_EQ(Prefs().GetInt("Coin", -1), 700);
    EXPECT_EQ(MoneyHelper::GetMoneyFormat(), "700");
    // One call, not two: the direct SetInt above posts nothing, and only AddMoney does.
    EXPECT_EQ(l->calls, 1);
    EXPECT_EQ(l->lastSender, services::EventDispatcher::Instance());
    EXPECT_FALSE(l->lastHadParam);
    // 700 + 11300 = 12000, which also takes the text past the first grouping stop.
    MoneyHelper::AddMoney(11300);
    EXPECT_EQ(MoneyHelper::GetMoneyFormat(), "12.000");
    EXPECT_EQ(l->calls, 2);
}

TEST_F(MoneyHelperTest, BalanceReadsTheStoreEveryTime) {
    Prefs().SetInt("Coin", 42);
    EXPECT_EQ(MoneyHelper::GetMoney(), 42);
    // Written behind MoneyHelper's back: a balance cached by the first GetMoney would still read
    // 42.
    Prefs().SetInt("Coin", 43);
    EXPECT_EQ(MoneyHelper::GetMoney(), 43);
}

TEST_F(MoneyHelperTest, SumStopsAtTheIntLimitsInsteadOfWrapping) {
    struct Case {
        int start, add, stored;
    };
    // The first two sums pass a limit by 90 and stop at it. INT_MAX + INT_MIN is -1, which fits
    // and must be stored exactly. Signed overflow is undefined in C++, so the sum cannot simply be
    // made in int and checked afterwards.
    const Case cases[] = {{INT_MAX - 10, 100, INT_MAX}, {INT_MIN + 10, -100, INT_MIN}, {INT_MAX, INT_MIN, -1}};
    for (const Case& c : cases) {
        Prefs().SetInt("Coin", c.start);
        MoneyHelper::AddMoney(c.add);
        EXPECT_EQ(MoneyHelper::GetMoney(), c.stored) << c.start << " + " << c.add;
    }
}

}  // namespace
