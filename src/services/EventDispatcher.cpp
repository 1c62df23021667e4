// Registration, live-list delivery and the per-scene singleton of the event dispatcher.
#include "services/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace services {

// Keeps one listener list per event in a map and walks it on each post. Registering makes an
// event's entry and removing its last listener drops it, so an entry present never has an empty
// list. The lists are shared pointers, so a walk holds its own share while handlers register or
// remove. Instance() and OnCreate both write s_instance, so a dispatcher made either way becomes
// the scene's one.
thread_local engine::Ref<EventDispatcher> EventDispatcher::s_instance;

EventDispatcher* EventDispatcher::Instance() {
    if (EventDispatcher* existing = s_instance.Get()) return existing;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::SceneObject* holder = world->CreateObject("Singleton - EventDispatcher");
    EventDispatcher* made = holder->AddBehaviour<EventDispatcher>();
    // OnCreate stores the same pointer, so the result is the same whichever of the two assignments
    // comes first.
    s_instance = made;
    return made;
}

void EventDispatcher::OnCreate() {
    EventDispatcher* existing = s_instance.Get();
    // The second test lets through a dispatcher that is already stored; a different one takes its
    // whole scene object down with it.
    if (existing && existing != this) {
        Owner().Destroy();
        return;
    }
    s_instance = this;
}

void EventDispatcher::RegisterListener(EventID eventID, Listener callback) {
    ListenerList& list = _listenersDict[eventID];
    if (!list) list = std::make_shared<std::vector<Listener>>();
    list->push_back(std::move(callback));
}

namespace {

// An "event" happening: the event's name and, when it is a plain value, its parameter.
void PostHappening(engine::World& world, EventID eventID, const EventParam& param) {
    engine::HappeningLog& log = world.Happenings();
    // Leaves before any JSON is built when nobody wants the log.
    if (!log.Wanted()) return;
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    fields.Set("name", engine::JsonValue::MakeString(EventIDName(eventID)));
    if (param) {
        // The pointer form of any_cast matches the exact type and gives null otherwise, so a boxed
        // enum or Ref is logged by event name alone.
        if (const bool* b = std::any_cast<bool>(param.get())) fields.Set("param", engine::JsonValue::MakeBool(*b));
        else if (const std::string* t = std::any_cast<std::string>(param.get())) fields.Set("param", engine::JsonValue::MakeString(*t));
        else if (const int* i = std::any_cast<int>(param.get())) fields.Set("param", engine::JsonValue::MakeNumber(*i));
    }
    log.Post("event", fields);
}

}  // namespace

void EventDispatcher::PostEvent(EventID eventID, engine::Behaviour* sender, EventParam param) {
    // Logged before delivery, so the event precedes whatever its handlers post, and it is logged
    // even with no listeners.
    PostHappening(GetWorld(), eventID, param);
    const auto it = _listenersDict.find(eventID);
    if (it == _listenersDict.end()) return;
    // This share keeps the vector alive if a handler removes the last listener and the map entry
    // goes. A listener registered after that lands in a new list, which this walk does not visit.
    const ListenerList list = it->second;
    for (size_t i = 0; i < list->size(); ++i) {
        // A copy: the handler may grow the list, which moves its elements.
        const Listener listener = (*list)[i];
        listener.Invoke(sender, param);
    }
}

void EventDispatcher::RemoveListener(EventID eventID, const Listener& callback) {
    const auto it = _listenersDict.find(eventID);
    if (it == _listenersDict.end()) return;
    std::vector<Listener>& list = *it->second;
    const auto found = std::find(list.begin(), list.end(), callback);
    if (found == list.end()) return;
    list.erase(found);
    // Erasing the entry may free the vector, so `list` must not be used after this.
    if (list.empty()) _listenersDict.erase(it);
}

void EventDispatcher::RemoveRedundancies() {
    for (auto it = _listenersDict.begin(); it != _listenersDict.end();) {
        std::vector<Listener>& list = *it->second;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Listener& l) { return !l.Alive(); }), list.end());
        if (list.empty()) it = _listenersDict.erase(it);
        else ++it;
    }
}

// Drops only the map's shares: a post under way still holds its list and goes on through it.
void EventDispatcher::ClearAllListener() { _listenersDict.clear(); }

// The parameters are taken by value because the routine outlives the call that starts it.
engine::Routine EventDispatcher::UpdateChanger(EventID eventID, std::vector<Listener> actionList,
                                               engine::Ref<engine::Behaviour> sender, EventParam param) {
    for (size_t i = 0; i < actionList.size(); ++i) {
        // The sender is looked up again on each frame; if it died in between, handlers get null.
        actionList[i].Invoke(sender.Get(), param);
        // Also waits after the last listener: with three, the calls fall on frames 0, 1 and 2 and
        // the holder is marked done on frame 3.
        co_await engine::NextFrame();
    }
    const auto holder = eventHolders.find(eventID);
    if (holder == eventHolders.end()) co_return;
    holder->second.endCurrentEvent = true;
    auto& containers = holder->second.eventContainers;
    const auto current = std::find(containers.begin(), containers.end(), holder->second.current);
    if (current != containers.end()) containers.erase(current);
}

size_t EventDispatcher::ListenerCount(EventID eventID) const {
    const auto it = _listenersDict.find(eventID);
    return it == _listenersDict.end() ? 0 : it->second->size();
}

}  // namespace services
