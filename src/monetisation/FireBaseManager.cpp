// Analytics events with their parameters, the start-up check and the retention day.
#include "monetisation/FireBaseManager.h"

#include <cstdint>
#include <limits>

#include "engine/store/PreferenceStore.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "sdk/AnalyticsClient.h"

namespace monetisation {

namespace {

using Client = sdk::AnalyticsClient;
using Params = std::vector<Client::Parameter>;

// Sends game events to the analytics client behind one gate, and works out how many calendar days
// have passed since a stored first login. OnStart requests the dependency check; its callback runs
// the retention step and then sets the flag that CanSend reads. The retention event therefore goes
// out before the gate opens and relies on CalculateRetention's own network check. The first login
// is stored as text but compared as a day count, so the helpers below convert between the two.
constexpr std::int64_t kMsPerDay = 86400000;

// C++ division rounds toward zero; this rounds down, so -1 ms falls on day -1 and not on day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // In unsigned arithmetic -3u wraps and the sum comes out right: March gives 0, January 10. The
    // 153 formula then yields the days before that month, for example 155 / 5 = 31 for April.
    const unsigned doy = (153 * (m + (m > 2 ? -3u : 9u)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 moves day 0 to 1970-01-01. That date gives era 4
    // and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365, so the last day of an era stays in its year:
    // doe 146096 becomes 145999, which gives year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

bool IsLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(long long y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, since it indexes the table directly.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads a run of 1 to `maxDigits` digits at `pos`.
bool ReadNumber(const std::string& text, size_t& pos, size_t maxDigits, long long& value) {
    const size_t start = pos;
    value = 0;
    // Stops at the digit limit even if more digits follow; the caller's separator check then
    // rejects the text.
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + (text[pos++] - '0');
    return pos > start;
}

}  // namespace

thread_local FireBaseManager* FireBaseManager::_instance = nullptr;

FireBaseManager* FireBaseManager::instance() {
    if (_instance) return _instance;
    engine::World* world = engine::World::Current();
    // Nothing is cached without a World, so a later call tries again.
    if (!world) return nullptr;
    engine::SceneObject* object = world->CreateObject("FireBaseManager");
    FireBaseManager* made = object->AddBehaviour<FireBaseManager>();
    // Set here too: inside a scene build the created moment comes only at the build's end.
    _instance = made;
    object->DontDestroyOnLoad();
    return _instance;
}

void FireBaseManager::OnCreate() {
    if (_instance && _instance != this) {
        Owner().Destroy();
        return;
    }
    _instance = this;
    Owner().DontDestroyOnLoad();
}

void FireBaseManager::OnDestroy() {
    // A duplicate being destroyed must leave the live instance's pointer alone.
    if (_instance == this) _instance = nullptr;
}

void FireBaseManager::OnStart() {
    if (_instance != this) return;
    // The check may complete after the manager is destroyed; the Ref then yields null.
    engine::Ref<FireBaseManager> self(this);
    Client::CheckAndFixDependenciesAsync(*this, [self](Client::DependencyStatus status) {
        FireBaseManager* manager = self.Get();
        // Any other status silences analytics for the whole run.
        if (!manager || status != Client::DependencyStatus::Available) return;
        manager->CalculateRetention();
        manager->inited = true;
    });
}

bool FireBaseManager::CanSend() const {
    return inited && GetWorld().Reachability() != engine::NetworkReachability::NotReachable;
}

// ---- retention

std::string FireBaseManager::ShortDateText(long long day) {
    long long y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(day, y, m, d);
    return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
}

bool FireBaseManager::ReadShortDate(const std::string& text, long long& day) {
    size_t pos = 0;
    long long m = 0, d = 0, y = 0;
    // The size test comes before the index, and pos++ steps over the slash. "123/1/2024" fails
    // here: two digits are read and the next character is 3.
    if (!ReadNumber(text, pos, 2, m) || pos >= text.size() || text[pos++] != '/') return false;
    if (!ReadNumber(text, pos, 2, d) || pos >= text.size() || text[pos++] != '/') return false;
    // The year must end the text, so a date followed by a time is refused.
    if (!ReadNumber(text, pos, 4, y) || pos != text.size()) return false;
    // The month is checked before DaysInMonth uses it as an index. 2/29/2024 passes, 2/29/2023
    // does not.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, static_cast<unsigned>(m))) return false;
    day = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
    return true;
}

void FireBaseManager::CalculateRetention() {
    engine::World& world = GetWorld();
    // An offline run returns before any date is written, so the count starts from the first run
    // that gets past this check.
    if (world.Reachability() == engine::NetworkReachability::NotReachable) return;
    // Today is the device's local date: the wall clock is UTC, and a player east of Greenwich
    // starts a new day hours before UTC does.
    const long long today = FloorDiv(world.Time().LocalClockMs(), kMsPerDay);
    engine::PreferenceStore& prefs = world.Prefs();
    // The first counted run only stores its date; no retention event is sent for it.
    if (!prefs.HasKey(kFirstLoginKey)) {
        prefs.SetString(kFirstLoginKey, ShortDateText(today));
        return;
    }
    long long first = 0;
    if (!ReadShortDate(prefs.GetString(kFirstLoginKey), first)) {
        // A text that no longer reads as a date cannot count days: count anew from today.
        prefs.SetString(kFirstLoginKey, ShortDateText(today));
        return;
    }
    // Calendar days, not 24-hour spans: a first login at 23:50 and a return at 00:10 count as 1. A
    // clock set back gives a negative number, which matches no retention day.
    const long long days = today - first;
    // Checked before the cast, which could otherwise turn a huge gap into a small, wrong day
    // number.
    if (days < std::numeric_limits<int>::min() || days > std::numeric_limits<int>::max()) return;
    LogRetentionConversion(static_cast<int>(days), 1);
}

void FireBaseManager::LogRetentionConversion(int days, int curLevel) {
    const char* name = nullptr;
    // Only an exact day matches: a player who returns on day 4 sends nothing, and day 3 is not
    // made up for.
    switch (days) {
        case 1: name = "D1Retention"; break;
        case 3: name = "D3Retention"; break;
        case 5: name = "D5Retention"; break;
        case 7: name = "D7Retention"; break;
        default: return;
    }
    Client::LogEvent(name, Params{{"Level", std::to_string(curLevel)}});
}

// ---- events

void FireBaseManager::LogPlayLevel(int level, const std::string& skin) {
    if (!CanSend()) return;
    Client::LogEvent("PlayLevel", Params{{"Level", std::to_string(level)}, {"Skin", skin}});
}

void FireBaseManager::LogWin(int level) {
    if (!CanSend()) return;
    Client::LogEvent("GameWin", Params{{"Level", std::to_string(level)}});
}

void FireBaseManager::LogLoose(int level) {
    if (!CanSend()) return;
    Client::LogEvent("GameLoose", Params{{"Level", std::to_string(level)}});
}

void FireBaseManager::LogShowRewardedAd(const std::string& eventName) {
    // An empty name is dropped, since the event would not say which placement was shown.
    if (eventName.empty() || !CanSend()) return;
    Client::LogEvent("ShowVideo", Params{{"Event", eventName}});
}

void FireBaseManager::LogShowIntersAd(const std::string& eventName, int level) {
    if (eventName.empty() || !CanSend()) return;
    if (level > 0) Client::LogEvent("ShowIntersAd", Params{{"EventName", eventName}, {"Level", std::to_string(level)}});
    else Client::LogEvent("ShowIntersAd", Params{{"Event", eventName}});
}

void FireBaseManager::UnlockHeroSkin(const std::string& skin) {
    if (!CanSend()) return;
    Client::LogEvent("UnlockHero", Params{{"Hero", skin}});
}

void FireBaseManager::LogClickBanner() {
    if (!CanSend()) return;
    Client::LogEvent("ClickBanner");
}

void FireBaseManager::LogRate(const std::string& eventName) {
    if (eventName.empty() || !CanSend()) return;
    Client::LogEvent("Rate", Params{{"Star", eventName}});
}

void FireBaseManager::LogHint(int level) {
    if (!CanSend()) return;
    Client::LogEvent("Hint", Params{{"Level", std::to_string(level)}});
}

void FireBaseManager::LogOther(const std::string& eventName, const std::string& parameter) {
    // Here the caller's text becomes the event's own name, so both it and the parameter must be
    // present.
    if (eventName.empty() || parameter.empty() || !CanSend()) return;
    Client::LogEvent(eventName, Params{{"event_name", parameter}});
}

}  // namespace monetisation
