// The device's time zone, as the system's C library knows it (TZ, /etc/localtime).
#pragma once

#include <cstdint>

namespace platform {

// The local zone's offset from UTC at the moment `utcMs` (ms since 1970), in ms, east of Greenwich
// positive; daylight saving time included. 0 when the system cannot tell.
std::int64_t LocalOffsetMs(std::int64_t utcMs);

}  // namespace platform
