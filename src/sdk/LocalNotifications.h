// Local stand-in for the notifications part of the mobile services package: whether the module
// has started, and local notifications scheduled with a delay, a content and a repeat interval.
//
// Process-wide. Nothing reaches the system's notification centre: each scheduled notification is
// kept in memory (Scheduled(), for tests) and appended as one JSON line to kScheduleFileName in
// the current World's data folder (the game's data folder on the desktop):
//   {"id":1,"title":"…","body":"…","category":"…","scheduledAtMs":…,"firstDeliveryMs":…,"repeat":"EveryDay"}
// so a player or a test can read what would be delivered and when. The module reports itself
// started once the World has run kInitialisedAfterSeconds of real time (0 unless a test sets it).
// Main thread only; tests call Reset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdk {

struct NotificationContent {
    std::string title;
    std::string body;
    std::string categoryId;
};

enum class NotificationRepeat { None, EveryDay };

struct ScheduledNotification {
    int id = 0;
    NotificationContent content;
    std::int64_t scheduledAtMs = 0;    // the World's wall clock when scheduled
    std::int64_t firstDeliveryMs = 0;  // scheduledAtMs + the delay
    NotificationRepeat repeat = NotificationRepeat::None;
};

class LocalNotifications {
public:
    static constexpr const char* kScheduleFileName = "notifications.jsonl";

    LocalNotifications() = delete;

    static bool IsInitialized();
    // Returns the new notification's id.
    static int ScheduleLocalNotification(double delaySeconds, const NotificationContent& content, NotificationRepeat repeat);

    // ---- the stand-in's own controls
    static void SetInitialisedAfter(double unscaledSeconds);
    static const std::vector<ScheduledNotification>& Scheduled();
    static std::string JsonLine(const ScheduledNotification& notification);
    static void Reset();
};

}  // namespace sdk
