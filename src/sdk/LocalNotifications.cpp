// The notifications stand-in: a schedule kept in memory and in the data folder.
#include "sdk/LocalNotifications.h"

#include <cmath>

#include "engine/data/Json.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "sdk/ServiceHappenings.h"

namespace sdk {

namespace {
// Keeps a per-thread list of scheduled notifications without delivering them. Scheduling takes the
// next id, stamps the record from the current World's clock, writes it as a JSON line, reports it
// as a happening and stores it. The line and the happening carry the same fields, though the
// happening holds its numbers as text. IsInitialized is a separate question that scheduling does
// not ask.
struct NotificationState {
    double initialisedAfter = 0;
    int nextId = 1;
    std::vector<ScheduledNotification> scheduled;
};
NotificationState& State() {
    thread_local NotificationState state;
    return state;
}
const char* RepeatName(NotificationRepeat r) { return r == NotificationRepeat::EveryDay ? "EveryDay" : "None"; }
}  // namespace

bool LocalNotifications::IsInitialized() {
    const engine::World* world = engine::World::Current();
    // No World means not started. Unscaled time keeps running when the game's time scale is
    // changed, so a slowed game does not delay the start.
    return world && world->Time().unscaledTime >= State().initialisedAfter;
}

int LocalNotifications::ScheduleLocalNotification(double delaySeconds, const NotificationContent& content,
                                                  NotificationRepeat repeat) {
    engine::World* world = engine::World::Current();
    ScheduledNotification n;
    // Ids count up from 1, which leaves the struct's default 0 for a record that was never
    // scheduled.
    n.id = State().nextId++;
    n.content = content;
    // Without a World the clock counts as 0, so the first delivery equals the bare delay and no
    // line is written to the file.
    n.scheduledAtMs = world ? world->Time().wallClockMs : 0;
    // Rounded to the nearest millisecond, so a product of 1499.9999 gives 1500 and not 1499. A
    // delay of 1.5 seconds at clock 10000 gives 11500.
    n.firstDeliveryMs = n.scheduledAtMs + static_cast<std::int64_t>(std::llround(delaySeconds * 1000.0));
    n.repeat = repeat;
    const std::string line = JsonLine(n);
    if (world) world->Data().AppendLine(kScheduleFileName, line);
    if (ServiceHappenings::Heard())
        ServiceHappenings::Report({"notification",
                                   {{"id", std::to_string(n.id)},
                                    {"title", content.title},
                                    {"body", content.body},
                                    {"category", content.categoryId},
                                    {"scheduledAtMs", std::to_string(n.scheduledAtMs)},
                                    {"firstDeliveryMs", std::to_string(n.firstDeliveryMs)},
                                    {"repeat", RepeatName(repeat)}}});
    State().scheduled.push_back(std::move(n));
    // The id is read from the stored record because n has just been moved from.
    return State().scheduled.back().id;
}

std::string LocalNotifications::JsonLine(const ScheduledNotification& n) {
    using engine::JsonValue;
    JsonValue line = JsonValue::MakeObject();
    line.AppendMember("id", JsonValue::MakeNumber(n.id));
    line.AppendMember("title", JsonValue::MakeString(n.content.title));
    line.AppendMember("body", JsonValue::MakeString(n.content.body));
    line.AppendMember("category", JsonValue::MakeString(n.content.categoryId));
    line.AppendMember("scheduledAtMs", JsonValue::MakeNumber(static_cast<double>(n.scheduledAtMs)));
    line.AppendMember("firstDeliveryMs", JsonValue::MakeNumber(static_cast<double>(n.firstDeliveryMs)));
    line.AppendMember("repeat", JsonValue::MakeString(RepeatName(n.repeat)));
    return line.Dump();
}

void LocalNotifications::SetInitialisedAfter(double unscaledSeconds) { State().initialisedAfter = unscaledSeconds; }
const std::vector<ScheduledNotification>& LocalNotifications::Scheduled() { return State().scheduled; }

// Numbering starts at 1 again, so ids handed out earlier can recur, also in the schedule file,
// whose lines are kept.
void LocalNotifications::Reset() {
    State().initialisedAfter = 0;
    State().nextId = 1;
    State().scheduled.clear();
}

}  // namespace sdk
