// Plays StepScript steps into a running game, frame by frame, through the real pointer path: the
// headless `quillmere-cli app` and the desktop window drive it the same way.
//
// Contract: the front end calls BeforeFrame before every World::Step and applies the pointer
// command it returns (a headless platform's scripted pointer, or the window's input), then
// AfterFrame once the step is done. The runner posts its own happenings on the world's
// HappeningLog: "tap" {name, hit, control} (control: what was clicked, or what the press landed
// on; an "error" when no such control is shown), "drag" {cell, dir, accepted, reason} and
// "until" {what, reached}. Shot and quit are handed to the front end (TakeShot, QuitRequested).
#pragma once

#include <string>
#include <vector>

#include "app/script/StepScript.h"
#include "engine/data/Math.h"

namespace engine {
class World;
class JsonValue;
}

namespace script {

struct PointerCommand {
    enum class Kind { None, Down, Move, Up };
    Kind kind = Kind::None;
    engine::Vector2 screen;  // pixels, origin bottom-left
};

class StepRunner {
public:
    StepRunner(engine::World& world, std::vector<Step> steps);
    ~StepRunner();
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;

    PointerCommand BeforeFrame();
    void AfterFrame();
    bool Done() const { return index_ >= steps_.size(); }
    // A shot step reached this frame (the path), once; empty when none.
    std::string TakeShot();
    bool QuitRequested() const { return quit_; }

private:
    enum class Phase { Start, Pressed, Held, Moved, Released, Waiting };
    const Step& Current() const { return steps_[index_]; }
    void Next();
    void Post(const std::string& kind, const engine::JsonValue& fields);
    PointerCommand StartTap();
    PointerCommand StartDrag();
    bool UntilReachedNow() const;
    void FinishTap();
    void FinishDrag();

    engine::World& world_;
    std::vector<Step> steps_;
    size_t index_ = 0;
    Phase phase_ = Phase::Start;
    double startTime_ = 0;
    int frames_ = 0;
    engine::Vector2 at_;
    engine::Vector2 to_;
    bool reached_ = false;
    int happeningListener_ = -1;
    int logListener_ = -1;
    std::vector<std::string> gestureLog_;
    std::string shot_;
    bool quit_ = false;
};

}  // namespace script
