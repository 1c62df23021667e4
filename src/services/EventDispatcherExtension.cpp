// The dispatcher shortcuts: fetch the scene's dispatcher and forward.
#include "services/EventDispatcherExtension.h"

#include "services/EventDispatcher.h"

namespace services {
// Each shortcut fetches the dispatcher anew and keeps no pointer, so nothing stale is left after a
// scene change. Any of them, even a removal, may create the dispatcher.
inline namespace EventDispatcherExtension {

void RegisterListener(engine::Behaviour* /*sender*/, EventID eventID, Listener callback) {
    if (EventDispatcher* d = EventDispatcher::Instance()) d->RegisterListener(eventID, std::move(callback));
}

void PostEvent(engine::Behaviour* sender, EventID eventID) {
    // With a null parameter, Unbox gives listeners null whatever type they ask for.
    if (EventDispatcher* d = EventDispatcher::Instance()) d->PostEvent(eventID, sender, nullptr);
}

void PostEvent(engine::Behaviour* sender, EventID eventID, EventParam param) {
    if (EventDispatcher* d = EventDispatcher::Instance()) d->PostEvent(eventID, sender, std::move(param));
}

void RemoveListener(engine::Behaviour* /*sender*/, EventID eventID, const Listener& callback) {
    if (EventDispatcher* d = EventDispatcher::Instance()) d->RemoveListener(eventID, callback);
}

}  // namespace EventDispatcherExtension
}  // namespace services
