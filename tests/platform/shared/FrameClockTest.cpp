// Frame times handed to the world: real, clamped after a stall, or fixed for scripted runs.
#include <gtest/gtest.h>

#include "platform/shared/FrameClock.h"

namespace {

using platform::FrameClock;

TEST(DesktopFrameClock, RealFramesPassThroughAndStallsAreClamped) {
    FrameClock clock;
    EXPECT_DOUBLE_EQ(clock.Tick(100.0), FrameClock::kNominalFrame);  // the first frame has no "before"
    EXPECT_NEAR(clock.Tick(100.016), 0.016, 1e-9);
    EXPECT_NEAR(clock.Tick(100.050), 0.034, 1e-9);
    EXPECT_DOUBLE_EQ(clock.Tick(103.0), FrameClock::kMaxFrame);  // a dragged window: one long frame
    EXPECT_DOUBLE_EQ(clock.Tick(102.0), 0);                      // a clock that stepped back
    EXPECT_NEAR(clock.Tick(102.02), 0.02, 1e-9);
}

TEST(DesktopFrameClock, ResetStartsFreshAfterAPause) {
    FrameClock clock;
    clock.Tick(10);
    clock.Tick(10.016);
    clock.Reset();
    EXPECT_DOUBLE_EQ(clock.Tick(500), FrameClock::kNominalFrame);
}

TEST(DesktopFrameClock, FixedModeIgnoresTheMachinesSpeed) {
    FrameClock clock(FrameClock::kMaxFrame, 1.0 / 60.0);
    EXPECT_TRUE(clock.Fixed());
    for (double now : {0.0, 0.001, 5.0, 5.5, 4.0}) EXPECT_DOUBLE_EQ(clock.Tick(now), 1.0 / 60.0);
}

TEST(DesktopFrameClock, FixedFramesReadAVirtualClockThatStartsToday) {
    // A scripted run's clock starts at the system's time and advances by exactly its frames,
    // however long the machine takes to draw them.
    FrameClock clock(FrameClock::kMaxFrame, 0.5);
    const std::int64_t today = 1767300000000LL;
    clock.Tick(0);
    EXPECT_EQ(clock.WallClockMs(today), today);
    clock.Tick(9);
    EXPECT_EQ(clock.WallClockMs(today + 9000), today + 500);
    clock.Tick(9.1);
    EXPECT_EQ(clock.WallClockMs(today + 60000), today + 1000);

    FrameClock free;
    free.Tick(0);
    EXPECT_EQ(free.WallClockMs(today + 7), today + 7) << "free frames read the system's clock";
}

}  // namespace
