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

}  // namespace
