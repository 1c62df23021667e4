// What the outside services' stand-ins (and the game's door to them) did, as one stream a front
// end can print: an ad asked for and how it ended, a purchase, an analytics event, a notification
// scheduled, a rating asked for.
//
// Process-wide, main thread only. Reporters call Report; the app command and the desktop script
// listen and print each happening as a JSON object with its "kind" and its fields in the order
// given. Nothing here is kept: with no listener a report costs a check of an empty list.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

struct Happening {
    std::string kind;  // "ad", "purchase", "analytics", "notification", "review", "social"
    std::vector<std::pair<std::string, std::string>> fields;
    // The value of a field, empty when absent.
    std::string Field(const std::string& name) const;
};

class ServiceHappenings {
public:
    using Listener = std::function<void(const Happening&)>;

    ServiceHappenings() = delete;

    static void Report(Happening happening);
    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static bool Heard();  // anyone listening
};

}  // namespace sdk
