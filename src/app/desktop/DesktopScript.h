// A timed script for the desktop game: pointer gestures on board cells and screenshots, so a run
// under a virtual display can be driven and photographed without a person.
//
// Text: steps separated by ';', each "<seconds> <verb> [argument]", seconds of game time since
// the window opened (the script runs at a fixed 60 Hz step, so a time means the same frame on any
// machine):
//   press X:Y       the pointer goes down on the standing point of the tower at cell X:Y (once the
//                   game takes touches again; later steps wait with it)
//   move u|d        the pressed pointer moves 1.5 steps up or down from where it went down
//   release         the pointer goes up
//   drag X:Y:u|d    press, move 0.1 s later, release 0.1 s after that (one whole gesture)
//   shot PATH       the frame is written to PATH as a PNG
//   quit            the run ends
// Parse returns the steps in time order (steps at the same time keep their written order) or an
// error naming the step.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Result.h"

namespace desktop {

struct ScriptStep {
    enum class Verb { Press, Move, Release, Shot, Quit };
    double time = 0;
    Verb verb = Verb::Quit;
    int x = 0, y = 0;  // press
    bool up = true;    // move
    std::string path;  // shot
};

class DesktopScript {
public:
    std::vector<ScriptStep> steps;

    static engine::Result<DesktopScript> Parse(const std::string& text);
};

}  // namespace desktop
