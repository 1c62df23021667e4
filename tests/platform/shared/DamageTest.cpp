// What a frame repaints: the boxes of items drawn differently from the frame before, lined up in
// drawing order, gathered over the back buffer's age; the whole window whenever that is unknown.
#include <gtest/gtest.h>

#include <cmath>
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

// A tile of w x h texels with the texels listed showing (alpha 255), the rest clear.
std::vector<std::uint8_t> Tile(int w, int h, const std::vector<std::pair<int, int>>& shown) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w * h * 4), 0);
    for (const auto& [x, y] : shown)
        for (int k = 0; k < 4; ++k) rgba[static_cast<size_t>((y * w + x) * 4 + k)] = 255;
    return rgba;
}

TEST(Damage, ATilesShowingPartsAreTheBoxesOfItsTouchingTexelsOneTexelWider) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> shown;  // in a 20 x 10 tile
        std::vector<platform::TileBox> expected;   // in texels
    };
    std::vector<std::pair<int, int>> most;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 16; ++x) most.push_back({x, y});
    const Case cases[] = {
        {"nothing shows", {}, {}},
        {"one texel", {{5, 5}}, {{4, 4, 7, 7}}},
        {"two apart", {{2, 2}, {12, 7}}, {{1, 1, 4, 4}, {11, 6, 14, 9}}},
        {"touching at a corner: one part", {{2, 2}, {3, 3}}, {{1, 1, 5, 5}}},
        {"apart, but near enough that a filtered lookup reaches both", {{2, 2}, {4, 2}}, {{1, 1, 6, 4}}},
        {"at the edge: the box reaches past the tile", {{0, 0}}, {{-1, -1, 2, 2}}},
        {"showing almost everywhere: the whole tile", most, {{0, 0, 20, 10}}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> rgba = Tile(20, 10, c.shown);
        const std::vector<platform::TileBox> boxes = platform::TileBlobs(rgba.data(), 20, 10);
        ASSERT_EQ(boxes.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_FLOAT_EQ(boxes[i].u0, c.expected[i].u0 / 20) << c.what;
            EXPECT_FLOAT_EQ(boxes[i].v0, c.expected[i].v0 / 10) << c.what;
            EXPECT_FLOAT_EQ(boxes[i].u1, c.expected[i].u1 / 20) << c.what;
            EXPECT_FLOAT_EQ(boxes[i].v1, c.expected[i].v1 / 10) << c.what;
        }
    }
}

// Every pixel where a drifting tile's texels could show before or now lies in a box the drift
// damages, and the boxes leave most of a sparse tile's window alone.
TEST(Damage, ADriftingTileDamagesWhereItsTexelsWereAndAreAndLittleElse) {
    const int w = 32, h = 32;
    const std::vector<std::pair<int, int>> shown = {{4, 4}, {5, 4}, {4, 5}, {11, 10}, {12, 12}};
    const std::vector<std::uint8_t> rgba = Tile(w, h, shown);
    const std::vector<platform::TileBox> blobs = platform::TileBlobs(rgba.data(), w, h);
    const PixelRect window{0, 0, 200, 150};
    // A box of 400 x 300 pixels from -100, -50 holding 12.5 x 9.4 tiles: 32 pixels a tile.
    const auto mapAt = [](double offsetU, double offsetV) {
        platform::TileMap m;
        m.x0 = -100;
        m.y0 = -50;
        m.x1 = 300;
        m.y1 = 250;
        m.a = 1.0f / 32;
        m.b = static_cast<float>(offsetU - m.x0 * m.a);
        m.c = -1.0f / 32;  // v grows downwards
        m.d = static_cast<float>(offsetV - m.y1 * m.c);
        return m;
    };
    // Whether a filtered lookup at the pixel's centre reaches a texel that shows.
    const auto reaches = [&](const platform::TileMap& m, int x, int y) {
        const double u = m.a * (x + 0.5) + m.b, v = m.c * (y + 0.5) + m.d;
        const double tx = (u - std::floor(u)) * w - 0.5, ty = (v - std::floor(v)) * h - 0.5;
        for (const auto& [sx, sy] : shown)
            if (std::fabs(sx - tx) < 1 && std::fabs(sy - ty) < 1) return true;
        return false;
    };
    struct Case {
        const char* what;
        double fromU, fromV, toU, toV;
        double mostShare;  // of the window
    };
    const Case cases[] = {
        {"a little to the left and down", 0.30, 0.10, 0.31, 0.104, 0.15},
        {"the other way", 0.31, 0.104, 0.30, 0.10, 0.15},
        {"round a whole tile", 0.995, 0.998, 0.005, 0.003, 0.15},
        {"a long frame: a third of a tile", 0.1, 0.2, 0.43, 0.5, 0.6},
        {"a long frame the other way", 0.43, 0.5, 0.1, 0.2, 0.6},
    };
    for (const Case& c : cases) {
        const platform::TileMap before = mapAt(c.fromU, c.fromV), now = mapAt(c.toU, c.toV);
        ASSERT_TRUE(now.SameBesidesOffset(before)) << c.what;
        const std::vector<PixelRect> boxes = platform::DriftDamage(before, now, blobs, window, 4096);
        long long area = 0;
        for (const PixelRect& r : boxes) area += r.Area();
        EXPECT_LT(static_cast<double>(area), c.mostShare * static_cast<double>(window.Area())) << c.what;
        int missed = 0;
        for (int y = window.y0; y < window.y1; ++y)
            for (int x = window.x0; x < window.x1; ++x) {
                if (!reaches(before, x, y) && !reaches(now, x, y)) continue;
                bool held = false;
                for (const PixelRect& r : boxes) held = held || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
                if (!held) ++missed;
            }
        EXPECT_EQ(missed, 0) << c.what;
    }
    // Not only slid: the whole box (within the window).
    platform::TileMap scaled = mapAt(0.3, 0.1);
    scaled.a *= 2;
    EXPECT_EQ(platform::DriftDamage(mapAt(0.3, 0.1), scaled, blobs, window, 4096), std::vector<PixelRect>{window});
    // Too many boxes to be worth it: the whole box too.
    EXPECT_EQ(platform::DriftDamage(mapAt(0.3, 0.1), mapAt(0.31, 0.1), blobs, window, 10), std::vector<PixelRect>{window});
}

}  // namespace
