// Local stand-in for the analytics service client: a dependency check that completes on a later
// frame, and events by name with named string parameters.
//
// Process-wide, like the service's own client. The game's analytics manager (FireBaseManager) is
// its only caller. Nothing leaves the machine: every event sent is kept in memory (Sent(), for
// tests) and appended as one JSON line {"event":name,"params":{...},"time":wallClockMs} to
// "analytics.jsonl" in the current World's data folder, for a developer to read, and reported as
// an "analytics" happening (ServiceHappenings). The check's completion runs from a routine of the
// behaviour that asked for it, on the next frame (so the menu's analytics manager is ready before
// any tap of the first frames can open a level), never on another thread and never inside the
// call; it is dropped if that behaviour is destroyed first. Main thread only. Tests set the status
// the check reports and call Reset() between runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace sdk {

class AnalyticsClient {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

    struct Parameter {
        std::string name;
        std::string value;
        bool operator==(const Parameter&) const = default;
    };

    struct SentEvent {
        std::string name;
        std::vector<Parameter> parameters;
        std::int64_t timeMs = 0;  // the World's wall clock when it was sent
    };

    static constexpr const char* kLogFileName = "analytics.jsonl";

    AnalyticsClient() = delete;

    // Starts the check; `done` receives the status on the next frame, from a routine of `host` (so a
    // host destroyed or deactivated first hears nothing).
    static void CheckAndFixDependenciesAsync(engine::Behaviour& host, std::function<void(DependencyStatus)> done);

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

    // ---- the stand-in's own controls
    // What the next checks report; Available unless set otherwise.
    static void SetCheckResult(DependencyStatus status);
    static const std::vector<SentEvent>& Sent();
    // Forgets the sent events and goes back to reporting Available.
    static void Reset();

    // The JSON line written for one event.
    static std::string JsonLine(const SentEvent& event);
};

}  // namespace sdk
