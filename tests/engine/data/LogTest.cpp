// The log's switch and listeners, the random source's determinism, and the text forms of values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Log.h"
#include "engine/data/Random.h"

using namespace engine;

namespace {

// Covers the log's switch and its two kinds of subscriber, then float and bool texts and the
// random source. Listeners and the switch belong to Log as a whole and not to an object, so a test
// that adds a listener or turns the log off has to undo it before it ends, or later tests would be
// affected. Lines are collected in a vector, whose order shows who was called first.
TEST(LogTest, ListenersHearLinesInOrderOnlyWhileSwitchedOn) {
    std::vector<std::string> heard;
    const int a = Log::AddListener([&](LogLevel, const std::string& m) { heard.push_back("a:" + m); });
    // Declared ahead of the call because the listener reads it by reference, long after the id has
    // been stored.
    int b = 0;
    b = Log::AddListener([&](LogLevel, const std::string& m) {
        heard.push_back("b:" + m);
        Log::RemoveListener(b);  // removing itself while being called is allowed
    });
    Log::Info("one");
    Log::SetEnabled(false);
    Log::Warning("hidden");
    Log::SetEnabled(true);
    Log::Error("two");
    Log::RemoveListener(a);
    Log::Info("three");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:one", "b:one", "a:two"}));
}

TEST(LogTest, TapsHearEveryLineWhateverTheSwitchAndAfterTheListeners) {
    std::vector<std::string> heard;
    const int listener = Log::AddListener([&](LogLevel, const std::string& m) { heard.push_back("listener:" + m); });
    const int tap = Log::AddTap([&](LogLevel, const std::string& m) { heard.push_back("tap:" + m); });
    Log::Info("on");
    Log::SetEnabled(false);
    Log::Info("off");
    Log::SetEnabled(true);
    // A tap is removed by its id with the same call as a listener.
    Log::RemoveListener(tap);
    Log::Info("untapped");
    Log::RemoveListener(listener);
    EXPECT_EQ(heard, (std::vector<std::string>{"listener:on", "tap:on", "tap:off", "listener:untapped"}));
}

TEST(LogTest, ValueTexts) {
    EXPECT_EQ(BoolText(true), "True");
    EXPECT_EQ(BoolText(false), "False");
    // Plain digits are used from 0.0001 up to 1234567; 2.5e-5 and 1e7 fall outside and get an
    // exponent with a sign and two digits.
    const std::pair<float, const char*> cases[] = {
        {0, "0"}, {12, "12"}, {-3, "-3"}, {0.5f, "0.5"}, {0.2f, "0.2"}, {1234567, "1234567"}, {2.5e-5f, "2.5E-05"},
        {20, "20"}, {300, "300"}, {1e6f, "1000000"}, {1e7f, "1E+07"}, {0.0001f, "0.0001"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FloatText(value), text) << value;
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHoldTheirBounds) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(10, 41);
        EXPECT_EQ(x, b.Range(10, 41));
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 41);
        // Two seeds may agree on a single draw, so one difference in 1000 rounds is enough.
        differs |= x != c.Range(10, 41);
        const float f = a.Range(-1.0f, 1.0f);
        // The values are dropped; drawing them keeps b and c in step with a for the next round.
        b.Range(-1.0f, 1.0f);
        c.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(differs);
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
