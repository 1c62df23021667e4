// The game's publish/subscribe bus: a behaviour posts an EventID with itself as sender and an
// optional parameter, and every listener registered for that event runs before the post returns.
//
// One dispatcher per scene. Instance() makes it on first use in the current scene, on an object
// named "Singleton - EventDispatcher" that is not kept across loads, so a scene change ends it with
// every registration and the next scene starts empty. Callers usually go through the shortcuts of
// EventDispatcherExtension. Main thread only; no locks.
//
// Delivery walks the event's live list by index, re-reading its length at every step: a listener
// registered for the same event during the walk runs later in it; a listener removed during the
// walk leaves at once, so the one that slides into the slot just visited is skipped this time.
// A listener whose object was destroyed is passed over, never called.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "services/EventHolder.h"
#include "services/EventID.h"
#include "services/EventParam.h"
#include "services/Listener.h"

namespace services {

class EventDispatcher : public engine::Behaviour {
public:
    // The scene's dispatcher, made first when absent. Null only when there is no current world.
    static EventDispatcher* Instance();

    // Appends; no duplicate check, so a listener registered twice runs twice per post.
    void RegisterListener(EventID eventID, Listener callback);
    // Calls the event's listeners in registration order; nothing when it has none.
    void PostEvent(EventID eventID, engine::Behaviour* sender, EventParam param = nullptr);
    // Removes the first equal listener; drops the event's entry when its list empties.
    void RemoveListener(EventID eventID, const Listener& callback);
    // Removes empty listeners and listeners of destroyed objects, then events left with none.
    void RemoveRedundancies();
    void ClearAllListener();
    // Staggered delivery: one listener of `actionList` per frame, starting at once. Ends by
    // marking the event's holder done and dropping its current container. Nothing in the game
    // starts it; a caller runs it with StartRoutine on this dispatcher.
    engine::Routine UpdateChanger(EventID eventID, std::vector<Listener> actionList, engine::Ref<engine::Behaviour> sender,
                                  EventParam param);

    // What is registered, for the debug panel and tests.
    size_t ListenerCount(EventID eventID) const;
    bool HasEntry(EventID eventID) const { return _listenersDict.count(eventID) != 0; }
    size_t EntryCount() const { return _listenersDict.size(); }

protected:
    void OnCreate() override;

private:
    // A list is shared with any delivery walking it, so a listener that empties (and so drops)
    // the list mid-walk does not pull it from under that walk.
    using ListenerList = std::shared_ptr<std::vector<Listener>>;

    static thread_local engine::Ref<EventDispatcher> s_instance;
    std::map<EventID, ListenerList> _listenersDict;
    std::map<EventID, EventHolder> eventHolders;
    std::vector<EventID> delayEventIds;
};

}  // namespace services
