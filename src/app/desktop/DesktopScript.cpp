// Reading the desktop game's timed scripts.
#include "app/desktop/DesktopScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {

namespace {

// Turns a script's text into a list of steps sorted by time. Parse cuts the text at each
// semicolon, trims the piece and reads a time, a verb and an argument from it; the first bad piece
// ends the parse with an error that quotes it. Most verbs add one step, while a drag is expanded
// into a press, a move and a release, so whoever plays the list needs no notion of a drag. Only
// the form of a cell is checked here, not whether the board has it.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\n");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\n");
    return s.substr(b, e - b + 1);
}

bool ParseInt(const std::string& t, int& out) {
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(t.c_str(), &end, 10);
    // The range check comes before the cast, so the narrowing from long to int cannot change the
    // value.
    if (errno != 0 || *end != '\0' || v < -100000 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

// "X:Y" or, with a direction, "X:Y:u".
bool ParseCell(const std::string& t, bool withDirection, int& x, int& y, bool& up) {
    std::vector<std::string> parts;
    std::stringstream s(t);
    std::string part;
    while (std::getline(s, part, ':')) parts.push_back(part);
    // The part count must match exactly: "3:4:u" is refused for a press and "3:4" for a drag.
    if (parts.size() != (withDirection ? 3u : 2u)) return false;
    if (!ParseInt(parts[0], x) || !ParseInt(parts[1], y)) return false;
    // Without a direction, up keeps the caller's value.
    if (!withDirection) return true;
    if (parts[2] != "u" && parts[2] != "d") return false;
    up = parts[2] == "u";
    return true;
}

}  // namespace

engine::Result<DesktopScript> DesktopScript::Parse(const std::string& text) {
    DesktopScript r;
    std::stringstream all(text);
    std::string raw;
    int index = 0;
    while (std::getline(all, raw, ';')) {
        const std::string stepText = Trim(raw);
        // Empty pieces, such as the one after a final semicolon, are skipped before counting: in
        // "1 press 2:3;; 2 release" the release is step 2.
        if (stepText.empty()) continue;
        ++index;
        const std::string where = "step " + std::to_string(index) + " ('" + stepText + "'): ";
        std::stringstream words(stepText);
        std::string timeText, verb, argument, extra;
        words >> timeText >> verb;
        // Takes the rest of the line rather than one word, so a screenshot path may contain
        // spaces. The blank after the verb comes along and is trimmed next.
        std::getline(words, argument);
        argument = Trim(argument);
        char* end = nullptr;
        const double time = std::strtod(timeText.c_str(), &end);
        // strtod also accepts "inf" and "nan", hence the isfinite test; a NaN time would break the
        // ordering that the sort relies on.
        if (timeText.empty() || *end != '\0' || !std::isfinite(time) || time < 0)
            return engine::Error{where + "a step starts with its time in seconds"};
        ScriptStep step;
        step.time = time;
        bool up = true;
        if (verb == "press") {
            step.verb = ScriptStep::Verb::Press;
            if (!ParseCell(argument, false, step.x, step.y, up))
                return engine::Error{where + "press needs a cell X:Y"};
            r.steps.push_back(step);
        } else if (verb == "move") {
            step.verb = ScriptStep::Verb::Move;
            if (argument != "u" && argument != "d") return engine::Error{where + "move needs u or d"};
            step.up = argument == "u";
            r.steps.push_back(step);
        } else if (verb == "release" || verb == "quit") {
            if (!argument.empty())
                return engine::Error{where + verb + " takes nothing after it"};
            step.verb = verb == "quit" ? ScriptStep::Verb::Quit : ScriptStep::Verb::Release;
            r.steps.push_back(step);
        } else if (verb == "drag") {
            if (!ParseCell(argument, true, step.x, step.y, up))
                return engine::Error{where + "drag needs X:Y:u or X:Y:d"};
            step.verb = ScriptStep::Verb::Press;
            r.steps.push_back(step);
            // The move and the release are copies of the press and keep its cell. "1 drag 2:3:u"
            // becomes a press at 1.0, a move up at 1.1 and a release at 1.2.
            ScriptStep move = step;
            move.verb = ScriptStep::Verb::Move;
            move.time = time + 0.1;
            move.up = up;
            r.steps.push_back(move);
            ScriptStep release = step;
            release.verb = ScriptStep::Verb::Release;
            release.time = time + 0.2;
            r.steps.push_back(release);
        } else if (verb == "shot") {
            if (argument.empty())
                return engine::Error{where + "shot needs a file name"};
            step.verb = ScriptStep::Verb::Shot;
            step.path = argument;
            r.steps.push_back(step);
        } else {
            return engine::Error{where + "unknown verb '" + verb + "' (press, move, release, drag, shot, quit)"};
        }
    }
    // Needed even for a script written in order, since a drag's later parts can pass the next
    // step: with "1 drag 2:3:u; 1.05 shot a.png" the shot falls between press and move.
    std::stable_sort(r.steps.begin(), r.steps.end(), [](const ScriptStep& a, const ScriptStep& b) { return a.time < b.time; });
    return r;
}

}  // namespace desktop
