// Mouse and touch events folded into one pointer state per frame, without losing quick taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/PointerTracker.h"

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

}  // namespace
