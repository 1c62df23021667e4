// Log channel and the number texts of log lines and badges.
#include "engine/data/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Delivers log lines to callbacks and renders booleans and floats as the text those lines use. The
// state lives in a thread_local, so the switch, the ids and both callback lists belong to the
// calling thread, and a callback hears only lines written on the thread that registered it. Write
// is the single delivery path: listeners first and only while the switch is on, then taps
// regardless of it. Listeners and taps draw ids from one counter, which is what lets one removal
// call serve both lists.
struct LogState {
    bool enabled = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
    std::vector<std::pair<int, Log::Listener>> taps;
};
LogState& State() {
    thread_local LogState s;
    return s;
}
}  // namespace

void Log::Info(const std::string& m) { Write(LogLevel::Info, m); }
void Log::Warning(const std::string& m) { Write(LogLevel::Warning, m); }
void Log::Error(const std::string& m) { Write(LogLevel::Error, m); }

bool Log::Enabled() { return State().enabled; }
void Log::SetEnabled(bool enabled) { State().enabled = enabled; }

int Log::AddListener(Listener listener) {
    auto& s = State();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    return s.nextId++;
}

int Log::AddTap(Listener tap) {
    auto& s = State();
    s.taps.emplace_back(s.nextId, std::move(tap));
    return s.nextId++;
}

// Ids are unique across both lists, so the search stops at the first match; returning at once also
// matters because erase invalidates the iterator. An unknown id does nothing.
void Log::RemoveListener(int id) {
    for (auto* list : {&State().listeners, &State().taps})
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->first == id) {
                list->erase(it);
                return;
            }
}

// Clears taps too. The id counter keeps running, so an id from before the clear can't remove a
// later callback.
void Log::RemoveAllListeners() {
    State().listeners.clear();
    State().taps.clear();
}

void Log::Write(LogLevel level, const std::string& message) {
    auto& s = State();
    if (s.listeners.empty() && s.taps.empty()) return;
    // A listener may add or remove listeners; walk copies.
    if (s.enabled) {
        const auto listeners = s.listeners;
        for (const auto& [id, fn] : listeners) fn(level, message);
    }
    // Copied after the listeners have run, so a tap added by a listener already hears this line.
    const auto taps = s.taps;
    for (const auto& [id, fn] : taps) fn(level, message);
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buf[48];
    // Shortest precision that reads back to the same float.
    int precision = 1;
    // Nine significant digits are enough to identify any float, so the loop ends with a match.
    // 0.1f stops at precision 1, as "0.1" reads back to the same float.
    for (; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    // Few digits must not force an exponent on a plain number: 20 is "20", not "2E+01".
    const char* exp = std::strchr(buf, 'e');
    const int power = exp ? std::atoi(exp + 1) : 0;
    // %g switches to an exponent when the power reaches the precision, so the precision is raised
    // to power + 1. 20 first prints as "2e+01"; power 1 gives precision 2 and "20". 1e7 has power
    // 7 and keeps its exponent.
    if (exp && power >= -5 && power < 7)
        std::snprintf(buf, sizeof buf, "%.*g", std::max(precision, power + 1), static_cast<double>(value));
    std::string text = buf;
    // Exponents as "E+07" / "E-05", as the game's number texts write them.
    const auto e = text.find('e');
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        const char sign = exponent[0] == '-' ? '-' : '+';
        if (exponent[0] == '-' || exponent[0] == '+') exponent.erase(0, 1);
        if (exponent.size() < 2) exponent = std::string(2 - exponent.size(), '0') + exponent;
        text = mantissa + "E" + sign + exponent;
    }
    return text;
}

}  // namespace engine
