// Per-event state of staggered delivery: the queued deliveries and the one under way.
#pragma once

#include <memory>
#include <vector>

#include "services/EventContainer.h"

namespace services {

class EventHolder {
public:
    std::vector<std::shared_ptr<EventContainer>> eventContainers;
    std::shared_ptr<EventContainer> current;
    bool endCurrentEvent = true;
};

}  // namespace services
