// The local zone's offset through localtime_r, which glibc and Emscripten's libc both fill in.
#include "platform/shared/LocalZone.h"

#include <ctime>

namespace platform {

std::int64_t LocalOffsetMs(std::int64_t utcMs) {
    // Floor to whole seconds, also before 1970.
    std::int64_t seconds = utcMs / 1000;
    if (utcMs % 1000 < 0) --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace platform
