// Plays a DesktopScript into the running game: scripted pointer gestures on board cells, and the
// screenshots and the quit the script asks for.
//
// Contract: the desktop loop calls BeforeStep before every World::Step, with the input the window
// produced; once a pointer step has run, the script owns the pointer and replaces the window's.
// A step fires in the first frame that ends at or after its time; at most one pointer step fires
// per frame, so a press and a release never merge. Shots due in a frame are handed out by
// TakeShots after that frame is drawn. A press on a cell without a tower is logged and skipped.
// A press waits until the game takes touches (the level is playing and the hero's turn is over),
// and every later step waits with it, keeping its distance: a script of moves plays the same on a
// level whatever its entrance and turns take.
#pragma once

#include <string>
#include <vector>

#include "app/desktop/DesktopScript.h"
#include "engine/time/FrameTime.h"
#include "engine/data/Math.h"

namespace engine {
class World;
}

namespace desktop {

class ScriptDirector {
public:
    explicit ScriptDirector(std::vector<ScriptStep> steps);

    void BeforeStep(engine::World& world, engine::FrameInput& input);
    std::vector<std::string> TakeShots();
    bool QuitRequested() const { return quit_; }
    bool Done() const { return next_ >= steps_.size(); }
    bool OwnsPointer() const { return owns_; }

private:
    bool Fire(const ScriptStep& step, engine::World& world);

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    std::vector<std::string> shots_;
    bool quit_ = false;
    bool owns_ = false;
    engine::PointerState pointer_;
    engine::Vector3 pressWorld_;
};

}  // namespace desktop
