// The device's time zone offset, as the C library reports it for a zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/shared/LocalZone.h"

namespace {

// Sets TZ for the test's duration (POSIX zone strings need no zone database).
class ZoneScope {
public:
    explicit ZoneScope(const char* tz) {
        if (const char* old = std::getenv("TZ")) before_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope() {
        if (before_) setenv("TZ", before_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> before_;
};

TEST(LocalZone, OffsetsAreEastPositiveAndFollowDaylightSaving) {
    constexpr std::int64_t kHour = 3600000;
    constexpr std::int64_t kJan15 = 1768435200000LL;  // 2026-01-15 00:00 UTC
    constexpr std::int64_t kJul15 = 1784073600000LL;  // 2026-07-15 00:00 UTC
    struct Case {
        const char* tz;
        std::int64_t utcMs;
        std::int64_t offset;
    };
    const Case cases[] = {
        {"UTC0", kJan15, 0},
        {"JST-9", kJan15, 9 * kHour},
        {"IST-5:30", kJan15, 5 * kHour + 30 * 60000},
        {"EST5EDT,M3.2.0,M11.1.0", kJan15, -5 * kHour},
        {"EST5EDT,M3.2.0,M11.1.0", kJul15, -4 * kHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        ZoneScope zone(c.tz);
        EXPECT_EQ(platform::LocalOffsetMs(c.utcMs), c.offset);
    }
}

}  // namespace
