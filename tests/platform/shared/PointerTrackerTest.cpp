// Mouse and touch events folded into one pointer state per frame, without losing quick taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shared/PointerTracker.h"

namespace {

// Each frame: the events that arrived ("d" down, "m" move, "u" up), then what the frame reports
// as pressed/held/released ("P", "H", "R" or "-").
struct Frame {
    std::string events;
    std::string expected;
};

std::string Report(const engine::PointerState& s) {
    std::string r;
    if (s.pressed) r += "P";
    if (s.held) r += "H";
    if (s.released) r += "R";
    return r.empty() ? "-" : r;
}

TEST(DesktopPointer, FramesReportEachPressAndReleaseExactlyOnce) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"a slow drag", {{"d", "PH"}, {"m", "H"}, {"m", "H"}, {"u", "R"}, {"", "-"}}},
        {"a tap inside one frame", {{"du", "PH"}, {"", "R"}, {"", "-"}}},
        {"release and press again in one frame", {{"d", "PH"}, {"ud", "R"}, {"", "PH"}, {"u", "R"}}},
        {"a stray release", {{"u", "-"}, {"d", "PH"}}},
        {"a second down while held", {{"d", "PH"}, {"d", "H"}, {"u", "R"}}},
    };
    for (const Case& c : cases) {
        platform::PointerTracker tracker;
        float x = 0;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            for (char e : c.frames[i].events) {
                x += 10;
                if (e == 'd') tracker.Down({x, 5});
                if (e == 'm') tracker.Move({x, 5});
                if (e == 'u') tracker.Up({x, 5});
            }
            const engine::PointerState s = tracker.NextFrame();
            EXPECT_EQ(Report(s), c.frames[i].expected) << c.name << ", frame " << i;
            EXPECT_FLOAT_EQ(s.position.x, x) << c.name << ", frame " << i;
        }
    }
}

TEST(DesktopPointer, CancelEndsAPressAsARelease) {
    platform::PointerTracker tracker;
    tracker.Down({1, 1});
    tracker.NextFrame();
    tracker.Cancel();
    EXPECT_FALSE(tracker.Held());
    EXPECT_EQ(Report(tracker.NextFrame()), "R");
    EXPECT_EQ(Report(tracker.NextFrame()), "-");
}

// Fingers: "1d" finger 1 down, "2m" finger 2 moves, "1u" lifts, "c" the window lost the pointer.
// Each frame reports as above, plus the pointer's x (the last finger event it took, times ten).
TEST(DesktopPointer, TheFirstFingerDownIsThePointerUntilItLifts) {
    struct Step {
        std::vector<std::string> events;
        std::string expected;
        float x;
    };
    struct Case {
        const char* name;
        std::vector<Step> frames;
    };
    const Case cases[] = {
        {"one finger drags", {{{"1d"}, "PH", 10}, {{"1m"}, "H", 20}, {{"1u"}, "R", 30}}},
        {"a second finger is ignored", {{{"1d", "2d"}, "PH", 10}, {{"2m", "1m"}, "H", 40}, {{"2u"}, "H", 40}, {{"1u"}, "R", 60}}},
        {"after the first lifts, a new finger leads", {{{"1d"}, "PH", 10}, {{"1u", "2m"}, "R", 20}, {{"2d"}, "PH", 40}, {{"2u"}, "R", 50}}},
        {"a negative id is a finger like any", {{{"-5d"}, "PH", 10}, {{"-5u"}, "R", 20}}},
        // Focus lost mid-drag: the lift may never come, yet the next touch must be read.
        {"a cancel lets the finger go", {{{"1d"}, "PH", 10}, {{"c"}, "R", 10}, {{"2d"}, "PH", 30}, {{"1u", "2u"}, "R", 50}}},
    };
    for (const Case& c : cases) {
        platform::PointerTracker tracker;
        float x = 0;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            for (const std::string& e : c.frames[i].events) {
                x += 10;
                if (e == "c") {
                    tracker.Cancel();
                    continue;
                }
                const long long finger = std::stoll(e.substr(0, e.size() - 1));
                const char what = e.back();
                if (what == 'd') tracker.FingerDown(finger, {x, 5});
                if (what == 'm') tracker.FingerMove(finger, {x, 5});
                if (what == 'u') tracker.FingerUp(finger, {x, 5});
            }
            const engine::PointerState s = tracker.NextFrame();
            EXPECT_EQ(Report(s), c.frames[i].expected) << c.name << ", frame " << i;
            EXPECT_FLOAT_EQ(s.position.x, c.frames[i].x) << c.name << ", frame " << i;
        }
    }
}

}  // namespace
