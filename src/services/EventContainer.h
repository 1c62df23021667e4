// One staggered delivery of an event: the listeners still to call, the sender and the parameter.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "services/EventID.h"
#include "services/EventParam.h"
#include "services/Listener.h"

namespace services {

class EventContainer {
public:
    EventID eventID = EventID::None;
    std::vector<Listener> actionList;
    engine::Ref<engine::Behaviour> sender;
    EventParam param;
};

}  // namespace services
