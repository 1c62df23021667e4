// The analytics stand-in: a delayed check through the engine's frame, events kept and logged.
#include "sdk/AnalyticsClient.h"

#include <utility>

#include "engine/store/DataFolder.h"
#include "engine/data/Json.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/scene/World.h"
#include "sdk/ServiceHappenings.h"

namespace sdk {

namespace {

// Answers dependency checks and records analytics events, with the status to report and the sent
// events held per thread. A check starts a routine on the host, which waits a frame and then hands
// over the status. LogEvent stamps the event with the World's clock, writes it as a JSON line,
// reports it as a happening if anyone listens, and keeps it in memory.
struct ClientState {
    AnalyticsClient::DependencyStatus checkResult = AnalyticsClient::DependencyStatus::Available;
    std::vector<AnalyticsClient::SentEvent> sent;
};

ClientState& State() {
    thread_local ClientState state;
    return state;
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the wait.
engine::Routine CheckRoutine(engine::Ref<engine::Behaviour> host, AnalyticsClient::DependencyStatus status,
                             std::function<void(AnalyticsClient::DependencyStatus)> done) {
    co_await engine::NextFrame();
    // A host whose destruction is pending at the end of this frame is as good as gone.
    if (!host || host->Owner().IsDestroyRequested()) co_return;
    if (done) done(status);
}

}  // namespace

void AnalyticsClient::CheckAndFixDependenciesAsync(engine::Behaviour& host,
                                                   std::function<void(DependencyStatus)> done) {
    // The status is decided when the check starts, as a real client's would be by the device.
    host.StartRoutine(CheckRoutine(engine::Ref<engine::Behaviour>(&host), State().checkResult, std::move(done)));
}

void AnalyticsClient::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsClient::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    engine::World* world = engine::World::Current();
    // Without a current World the event gets time 0 and no line in the file, but it is still
    // reported and kept.
    SentEvent event{name, parameters, world ? world->Time().wallClockMs : 0};
    if (world) world->Data().AppendLine(kLogFileName, JsonLine(event));
    if (ServiceHappenings::Heard()) {
        Happening h{"analytics", {{"event", name}}};
        for (const Parameter& p : parameters) h.fields.emplace_back(p.name, p.value);
        ServiceHappenings::Report(std::move(h));
    }
    // Moved only now, since the JSON line and the happening both read the event first.
    State().sent.push_back(std::move(event));
}

std::string AnalyticsClient::JsonLine(const SentEvent& event) {
    engine::JsonValue params = engine::JsonValue::MakeObject();
    for (const Parameter& p : event.parameters) params.AppendMember(p.name, engine::JsonValue::MakeString(p.value));
    engine::JsonValue line = engine::JsonValue::MakeObject();
    line.AppendMember("event", engine::JsonValue::MakeString(event.name));
    line.AppendMember("params", std::move(params));
    // A double holds whole numbers exactly up to 2^53, far above any present-day clock in
    // milliseconds.
    line.AppendMember("time", engine::JsonValue::MakeNumber(static_cast<double>(event.timeMs)));
    return line.Dump();
}

void AnalyticsClient::SetCheckResult(DependencyStatus status) { State().checkResult = status; }

const std::vector<AnalyticsClient::SentEvent>& AnalyticsClient::Sent() { return State().sent; }

// Clears memory only; lines already appended to the log file remain.
void AnalyticsClient::Reset() {
    State().checkResult = DependencyStatus::Available;
    State().sent.clear();
}

}  // namespace sdk
