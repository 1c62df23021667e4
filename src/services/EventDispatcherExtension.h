// Shortcuts to the scene's event dispatcher whose first argument is the calling behaviour:
//   PostEvent(this, EventID::EnemyDied);  RegisterListener(this, EventID::GameOver, listener);
// Each fetches EventDispatcher::Instance() and forwards; with no current world they do nothing.
// They live in an inline namespace, so both the short call (found through EventID) and the
// qualified EventDispatcherExtension::PostEvent work.
#pragma once

#include "services/EventID.h"
#include "services/EventParam.h"
#include "services/Listener.h"

namespace engine {
class Behaviour;
}

namespace services {
inline namespace EventDispatcherExtension {

// The sender is not used; it only makes the call read like the others.
void RegisterListener(engine::Behaviour* sender, EventID eventID, Listener callback);
void PostEvent(engine::Behaviour* sender, EventID eventID);
void PostEvent(engine::Behaviour* sender, EventID eventID, EventParam param);
// The sender is not used.
void RemoveListener(engine::Behaviour* sender, EventID eventID, const Listener& callback);

}  // namespace EventDispatcherExtension
}  // namespace services
