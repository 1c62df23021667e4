// What a frame repaints: the boxes of items drawn differently from the frame before, lined up in
// drawing order, gathered over the back buffer's age; the whole window whenever that is unknown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shared/Damage.h"

namespace {

using platform::DamageTracker;
using platform::DrawnItem;
using platform::PixelRect;

// Items named by one letter each: the letter is the hash, so 'a' drawn again is the same item.
// Capitals are the same boxes drawn differently (a new hash).
PixelRect BoxOf(char c) {
    const int n = (c >= 'a' ? c - 'a' : c - 'A');
    return {n * 10, n * 10, n * 10 + 5, n * 10 + 5};
}

std::vector<DrawnItem> Items(const std::string& names) {
    std::vector<DrawnItem> items;
    for (const char c : names) items.push_back({static_cast<std::uint64_t>(c), BoxOf(c)});
    return items;
}

PixelRect Boxes(const std::string& names) {
    PixelRect r;
    for (const char c : names) r = r.Union(BoxOf(c));
    return r;
}

TEST(Damage, OnlyTheItemsNotMatchedInOrderAreRepainted) {
    struct Case {
        const char* what;
        std::string before, now;
        std::string damaged;  // whose boxes the repaint must be exactly
    };
    const Case cases[] = {
        {"nothing changed", "abcde", "abcde", ""},
        {"one item drawn differently", "abcde", "abCde", "c"},
        {"two apart, the same count between", "abcde", "aBcDe", "bd"},
        {"one inserted", "abde", "abcde", "c"},
        {"one removed", "abcde", "abde", "c"},
        {"one inserted where another was removed", "abcde", "abdxe", "cdx"},
        {"the last removed", "abcde", "abcd", "e"},
        {"one added on top", "abcd", "abcde", "e"},
        {"two swapped in the order", "abcde", "acbde", "bc"},
        {"one moved from under to over", "abcde", "bcdea", "abcde"},
        {"everything new", "abc", "xy", "abcxy"},
        {"from nothing", "", "ab", "ab"},
        {"to nothing", "ab", "", "ab"},
    };
    for (const Case& c : cases) {
        DamageTracker tracker;
        tracker.Next(Items(c.before), 500, 500, 1);
        const DamageTracker::Frame frame = tracker.Next(Items(c.now), 500, 500, 1);
        EXPECT_EQ(frame.changed, Boxes(c.damaged)) << c.what;
        EXPECT_EQ(frame.repaint, Boxes(c.damaged)) << c.what;
        EXPECT_FALSE(frame.whole) << c.what;
    }
}

TEST(Damage, AnItemMovedWithTheSameLookRepaintsWhereItWasAndWhereItIs) {
    DamageTracker tracker;
    tracker.Next({{7, {10, 10, 20, 20}}}, 100, 100, 1);
    const DamageTracker::Frame frame = tracker.Next({{7, {40, 10, 50, 20}}}, 100, 100, 1);
    EXPECT_EQ(frame.repaint, (PixelRect{10, 10, 50, 20}));
}

TEST(Damage, AnOlderBufferRepaintsEveryChangeSinceItWasDrawn) {
    // Frames: a b c d, then b changes, then d, then nothing, then c.
    const std::vector<std::string> frames = {"abcd", "aBcd", "aBcD", "aBcD", "aBCD"};
    DamageTracker tracker;
    std::vector<DamageTracker::Frame> seen;
    for (const std::string& f : frames) seen.push_back(tracker.Next(Items(f), 500, 500, 3));
    // Age 3 at the last frame: the changes of the last three frames (d, nothing, c).
    EXPECT_EQ(seen[4].repaint, Boxes("cd"));
    EXPECT_EQ(seen[4].changed, Boxes("c"));
    // At the third frame a buffer three frames old would be older than the first frame.
    EXPECT_TRUE(seen[2].whole);
    EXPECT_FALSE(seen[3].whole);
    EXPECT_EQ(seen[3].repaint, Boxes("bd"));

    struct Case {
        int age;
        bool whole;
    };
    for (const Case c : {Case{0, true}, Case{-1, true}, Case{DamageTracker::kHistory, false}, Case{DamageTracker::kHistory + 1, true}}) {
        DamageTracker t;
        for (int i = 0; i < 6; ++i) t.Next(Items(i % 2 ? "ab" : "aB"), 500, 500, 1);
        const DamageTracker::Frame frame = t.Next(Items("ab"), 500, 500, c.age);
        EXPECT_EQ(frame.whole, c.whole) << "age " << c.age;
        EXPECT_EQ(frame.repaint, c.whole ? (PixelRect{0, 0, 500, 500}) : Boxes("b")) << "age " << c.age;
    }
}

TEST(Damage, TheWholeWindowWhenNothingIsKnownOrItsSizeChanges) {
    DamageTracker tracker;
    DamageTracker::Frame first = tracker.Next(Items("ab"), 300, 200, 1);
    EXPECT_TRUE(first.whole) << "the first frame";
    EXPECT_EQ(first.changed, (PixelRect{0, 0, 300, 200}));
    EXPECT_FALSE(tracker.Next(Items("ab"), 300, 200, 1).whole);
    DamageTracker::Frame resized = tracker.Next(Items("ab"), 200, 300, 1);
    EXPECT_TRUE(resized.whole) << "a new size";
    EXPECT_EQ(resized.repaint, (PixelRect{0, 0, 200, 300}));
    // And the frame after a resize cannot reach back past it.
    EXPECT_TRUE(tracker.Next(Items("ab"), 200, 300, 2).whole);
    DamageTracker::Frame asked = tracker.Next(Items("ab"), 200, 300, 1, true);
    EXPECT_TRUE(asked.whole) << "asked for";
    EXPECT_EQ(asked.changed, (PixelRect{0, 0, 200, 300}));
    // Damage off the window is cut to it.
    tracker.Next({{1, {-50, -50, 10, 10}}}, 200, 300, 1);
    EXPECT_EQ(tracker.Next({{2, {-50, -50, 10, 10}}}, 200, 300, 1).repaint, (PixelRect{0, 0, 10, 10}));
}

TEST(Damage, ABoxHoldsEveryPixelWhoseCentreTheCornersCanCover) {
    struct Case {
        float x0, y0, x1, y1;
        PixelRect expected;
    };
    const Case cases[] = {
        {10.5f, 20.5f, 30.5f, 40.5f, {9, 19, 32, 42}},
        {10, 20, 30, 40, {9, 19, 31, 41}},
        {-3.2f, -0.1f, 0.2f, 0.3f, {-5, -2, 2, 2}},
        {5, 5, 4, 6, {}},                       // inside out: nothing
        {-1e30f, 0, 1e30f, 1, {-100000001, -1, 100000001, 2}},  // huge, not overflowed
    };
    for (const Case& c : cases) EXPECT_EQ(PixelRect::Around(c.x0, c.y0, c.x1, c.y1), c.expected) << c.x0 << "," << c.y0;
}

TEST(Damage, TheHashTellsApartWhatDecidesPixels) {
    const auto hashOf = [](const std::string& s) {
        platform::ItemHash h;
        h.Add(s.data(), s.size());
        return h.Value();
    };
    const std::vector<std::string> texts = {"", std::string(1, '\0'), "ab", std::string("ab\0", 3), "ba", "abcdefgh", "abcdefgi",
                                            "abcdefghabcdefgh", "bbcdefghabcdefgh"};
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) EXPECT_NE(hashOf(texts[i]), hashOf(texts[j])) << i << " " << j;
    EXPECT_EQ(hashOf("abcdefghij"), hashOf("abcdefghij"));
}

}  // namespace
