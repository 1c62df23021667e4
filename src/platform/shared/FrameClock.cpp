// Clamped and fixed frame times.
#include "platform/shared/FrameClock.h"

#include <cmath>

namespace platform {

FrameClock::FrameClock(double maxFrame, double fixedFrame) : maxFrame_(maxFrame > 0 ? maxFrame : kMaxFrame), fixedFrame_(fixedFrame) {}

double FrameClock::Tick(double nowSeconds) {
    const bool first = !started_;
    const double elapsed = nowSeconds - last_;
    last_ = nowSeconds;
    started_ = true;
    if (fixedFrame_ > 0) {
        ++fixedFrames_;
        return fixedFrame_;
    }
    if (first) return kNominalFrame < maxFrame_ ? kNominalFrame : maxFrame_;
    // A clock that went backwards (a suspended machine on some systems) counts as no time.
    if (elapsed <= 0) return 0;
    return elapsed > maxFrame_ ? maxFrame_ : elapsed;
}

std::int64_t FrameClock::WallClockMs(std::int64_t realNowMs) {
    if (!Fixed()) return realNowMs;
    if (!anchored_) {
        anchored_ = true;
        // The first frame's length is already counted below.
        anchorMs_ = realNowMs - std::llround(static_cast<double>(fixedFrames_) * fixedFrame_ * 1000.0);
    }
    return anchorMs_ + std::llround(static_cast<double>(fixedFrames_) * fixedFrame_ * 1000.0);
}

}  // namespace platform
