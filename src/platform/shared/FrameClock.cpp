// Clamped and fixed frame times.
#include "platform/shared/FrameClock.h"

namespace platform {

FrameClock::FrameClock(double maxFrame, double fixedFrame) : maxFrame_(maxFrame > 0 ? maxFrame : kMaxFrame), fixedFrame_(fixedFrame) {}

double FrameClock::Tick(double nowSeconds) {
    const bool first = !started_;
    const double elapsed = nowSeconds - last_;
    last_ = nowSeconds;
    started_ = true;
    if (fixedFrame_ > 0) return fixedFrame_;
    if (first) return kNominalFrame < maxFrame_ ? kNominalFrame : maxFrame_;
    // A clock that went backwards (a suspended machine on some systems) counts as no time.
    if (elapsed <= 0) return 0;
    return elapsed > maxFrame_ ? maxFrame_ : elapsed;
}

}  // namespace platform
