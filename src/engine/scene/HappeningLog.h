// What happened in the game, as a driver or a log wants it: a scene loaded, a screen shown, a
// dispatcher event, a preference written, an ad or purchase call, an analytics event ...
//
// Code that does something a player or a script would want to know about posts one happening: a
// kind ("scene", "screen", "event", "pref", "ad", "purchase", "analytics", "dialogue", "focus",
// "notification", ...) and its own fields as a JSON object. Posting costs one check when nobody
// listens (build the fields only when Wanted()). `quillmere-cli app` listens and prints each as a
// JSON line with the game time; tests listen to assert what happened in order. Listeners run
// synchronously, on the posting thread, in the order added.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Json.h"

namespace engine {

class HappeningLog {
public:
    using Listener = std::function<void(const std::string& kind, const JsonValue& fields)>;

    int Listen(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void Unlisten(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    bool Wanted() const { return !listeners_.empty(); }
    void Post(const std::string& kind, const JsonValue& fields) const {
        if (listeners_.empty()) return;
        const auto calls = listeners_;  // a listener may stop listening
        for (const auto& [id, call] : calls) call(kind, fields);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
