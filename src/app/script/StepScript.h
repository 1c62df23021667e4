// The steps a script plays through the whole game, as `quillmere-cli app --script` and the desktop
// window's `--script` read them: "STEP; STEP; ...", each one of
//   wait S          advance S game seconds
//   tap NAME        press and release at the centre of the active, visible control whose scene
//                   object is named NAME ("OBJECT/NAME": one inside an object named OBJECT)
//   drag X:Y:u|d    drag the tower at cell X:Y one step up or down, as `play --moves` does
//   until WHAT [S]  run until WHAT happens, or S game seconds pass (60 when not given): a
//                   dispatcher event ("GameOver"), "scene:NAME" loaded, "screen:NAME" shown
//   shot PATH       (window only) write the frame to PATH as a PNG
//   quit            (window only) end the run
#pragma once

#include <string>
#include <vector>

namespace script {

struct Step {
    enum class Verb { Wait, Tap, Drag, Until, Shot, Quit };
    Verb verb = Verb::Wait;
    double seconds = 0;  // wait; until's limit
    std::string name;    // tap's control; until's WHAT; shot's path
    int x = 0, y = 0;    // drag
    bool up = true;
};

struct StepScriptResult {
    std::vector<Step> steps;
    std::string error;  // names the bad step; empty on success
    bool ok() const { return error.empty(); }
};

class StepScript {
public:
    static constexpr double kDefaultUntilSeconds = 60;
    // `windowSteps`: whether shot and quit are allowed.
    static StepScriptResult Parse(const std::string& text, bool windowSteps);
    // Whether a script is written in these steps (its first step starts with one of the verbs),
    // rather than in the window's older timed form ("0 drag 0:0:u; 5 quit").
    static bool LooksLikeSteps(const std::string& text);
};

}  // namespace script
