// StepScript: the parser.
#include "app/script/StepScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace script {

namespace {

// Text that is empty or all blanks has no first character to find, so it returns early; Parse
// skips such parts.
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The whole text must be a number from 0 to 86400: "1.5s" fails because parsing stops at the "s".
// strtod also accepts "nan" and "inf", and a NaN would pass both range comparisons, hence
// isfinite. On failure out keeps its value, so a default set beforehand survives.
bool Seconds(const std::string& text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 86400) return false;
    out = v;
    return true;
}

// Accepts whole numbers from -1000 to 1000. strtol clamps a number too big for a long to the
// type's limit, which the range check then refuses, so the cast to int cannot overflow.
bool Int(const std::string& text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || v < -1000 || v > 1000) return false;
    out = static_cast<int>(v);
    return true;
}

// Wants exactly two colons. In "2:1:u" they stand at 1 and 3, giving x 2, y 1 and up. A failure
// may leave s half filled, which does no harm because Parse drops the step.
bool Cell(const std::string& text, Step& s) {
    const size_t a = text.find(':');
    const size_t b = a == std::string::npos ? a : text.find(':', a + 1);
    if (b == std::string::npos || text.find(':', b + 1) != std::string::npos) return false;
    const std::string dir = text.substr(b + 1);
    if (dir != "u" && dir != "d") return false;
    s.up = dir == "u";
    return Int(text.substr(0, a), s.x) && Int(text.substr(a + 1, b - a - 1), s.y);
}

}  // namespace

StepScriptResult StepScript::Parse(const std::string& text, bool windowSteps) {
    StepScriptResult r;
    std::stringstream in(text);
    std::string part;
    int index = 0;
    while (std::getline(in, part, ';')) {
        // Empty parts are counted too, so the number in an error is the position between
        // semicolons: in "wait 1;;tap" the faulty tap is step 3.
        ++index;
        const std::string body = Trim(part);
        if (body.empty()) continue;
        const std::vector<std::string> w = Words(body);
        // The steps read so far are cleared, so a caller gets either the whole script or none of
        // it.
        auto fail = [&](const std::string& why) {
            r.steps.clear();
            r.error = "step " + std::to_string(index) + " '" + body + "': " + why;
            return r;
        };
        Step s;
        const std::string& verb = w[0];
        if (verb == "wait") {
            s.verb = Step::Verb::Wait;
            if (w.size() != 2 || !Seconds(w[1], s.seconds)) return fail("wait takes seconds (wait 1.5)");
        } else if (verb == "tap") {
            s.verb = Step::Verb::Tap;
            if (w.size() != 2) return fail("tap takes one control name (tap playBtn, tap winScreen/btnNext)");
            s.name = w[1];
            if (s.name.front() == '/' || s.name.back() == '/' || s.name.find("//") != std::string::npos)
                return fail("a control path is OBJECT/NAME");
        } else if (verb == "drag") {
            s.verb = Step::Verb::Drag;
            if (w.size() != 2 || !Cell(w[1], s)) return fail("drag takes X:Y:u or X:Y:d (drag 2:1:u)");
        } else if (verb == "until") {
            s.verb = Step::Verb::Until;
            // Set before the optional third word is read, which overwrites it when given.
            s.seconds = kDefaultUntilSeconds;
            if (w.size() < 2 || w.size() > 3) return fail("until takes what to wait for and a limit in seconds (until GameOver 30)");
            s.name = w[1];
            if (w.size() == 3 && !Seconds(w[2], s.seconds)) return fail("the limit is seconds");
            for (const char* prefix : {"scene:", "screen:"})
                if (s.name == prefix) return fail(std::string(prefix) + " needs a name");
        } else if (windowSteps && verb == "shot") {
            s.verb = Step::Verb::Shot;
            if (w.size() != 2) return fail("shot takes a file path");
            s.name = w[1];
        } else if (windowSteps && verb == "quit") {
            s.verb = Step::Verb::Quit;
            if (w.size() != 1) return fail("quit takes nothing");
        } else {
            return fail(std::string("unknown step (the steps are wait, tap, drag, until") + (windowSteps ? ", shot, quit)" : ")"));
        }
        r.steps.push_back(s);
    }
    // Reached by an empty text or one of only blanks and semicolons, which the loop passes over
    // without complaint.
    if (r.steps.empty()) r.error = "the script has no steps";
    return r;
}

// Looks at the first word before the first semicolon and nothing more. The timed form starts with
// a number, "0" in "0 drag 0:0:u", and so gives false.
bool StepScript::LooksLikeSteps(const std::string& text) {
    const std::vector<std::string> w = Words(text.substr(0, text.find(';')));
    if (w.empty()) return false;
    for (const char* verb : {"wait", "tap", "drag", "until", "shot", "quit"})
        if (w[0] == verb) return true;
    return false;
}

}  // namespace script
