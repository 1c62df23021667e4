// StepRunner: each step's frames.
#include "app/script/StepRunner.h"

#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/data/Json.h"
#include "engine/data/Log.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Grid.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "tutorial/GameTutorial.h"

namespace script {

namespace {

using engine::JsonValue;

// A drag waits this long for the game to take touches before it is turned down.
constexpr double kDragWaitSeconds = 30;

// Lines are tried in the order they were logged and the first match decides: "ok: False" followed
// by "wtffffffffff" gives "blocked". The texts must equal what the game logs, character for
// character. An empty list, or one without a known line, gives "rejected".
std::string RejectionReason(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        if (l == "touching tile block not null:False") return "not pickable";
        if (l.rfind("moveUp: ", 0) == 0 && l.find(" False offset.y:") != std::string::npos) return "out of bounds";
        if (l == "ok: False") return "blocked";
        if (l == "wtffffffffff") return "dialogue shown";
    }
    return "rejected";
}

// A missing controller counts as not taking touches, so StartDrag goes on waiting while there is
// none.
bool TakesTouches() {
    const core::GameController* c = core::GameController::instance;
    return c && c->currentGameState == core::GameState::Playing && !c->IsTouchBlocked();
}

// Without a main camera the world x and y are used unchanged as the screen point.
engine::Vector2 ToScreen(engine::World& world, engine::Vector3 p) {
    if (engine::Camera* cam = engine::Camera::Main()) return cam->WorldToScreenPoint(p);
    (void)world;
    return p.XY();
}

// "winScreen/btnNext" gives "btnNext", and a path without a slash comes back whole. FinishTap
// compares this part with the names in the press report.
std::string LastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The world is kept by reference and has to outlive the runner, because the destructor still calls
// into it.
StepRunner::StepRunner(engine::World& world, std::vector<Step> steps) : world_(world), steps_(std::move(steps)) {
    happeningListener_ = world_.Happenings().Listen([this](const std::string& kind, const JsonValue& f) {
        // A happening counts only while an until step is waiting; one that came during an earlier
        // step is not remembered. The listener just sets a flag, and BeforeFrame posts the result
        // and moves on when the next frame begins.
        if (Done() || Current().verb != Step::Verb::Until || phase_ != Phase::Waiting) return;
        const std::string& what = Current().name;
        const std::string& name = f["name"].AsString();
        if (kind == "event" && name == what) reached_ = true;
        if (kind == "scene" && what == "scene:" + name) reached_ = true;
        if (kind == "screen" && f["shown"].AsBool() && what == "screen:" + name) reached_ = true;
        // These two are matched by kind alone, whatever their name, and being hidden (shown false)
        // does not count.
        if ((kind == "dialogue" || kind == "focus") && f["shown"].AsBool() && what == kind) reached_ = true;
    });
    // Lines are gathered whatever step is playing. StartDrag empties the list at the press, so
    // FinishDrag explains a refusal from that gesture's lines.
    logListener_ = engine::Log::AddTap([this](engine::LogLevel, const std::string& line) { gestureLog_.push_back(line); });
}

// Both callbacks capture this, so they must go before the object does; otherwise the next
// happening or log line would call into a dead runner.
StepRunner::~StepRunner() {
    world_.Happenings().Unlisten(happeningListener_);
    engine::Log::RemoveListener(logListener_);
}

void StepRunner::Post(const std::string& kind, const JsonValue& fields) { world_.Happenings().Post(kind, fields); }

// reached_ is cleared along with the index, since a flag left over from one until step would end
// the next one at once.
void StepRunner::Next() {
    ++index_;
    phase_ = Phase::Start;
    frames_ = 0;
    reached_ = false;
}

// The swap leaves shot_ empty, so a second call gives an empty string until another shot step is
// reached.
std::string StepRunner::TakeShot() {
    std::string s;
    s.swap(shot_);
    return s;
}

// Covers a state that already holds when the step begins and so may send no new happening. A plain
// event name such as "GameOver" has no state to look up: it gives false and must be dispatched
// while the step waits.
bool StepRunner::UntilReachedNow() const {
    const std::string& what = Current().name;
    // The right scene does not count yet while another load is pending. The 6 is the length of
    // "scene:".
    if (what.rfind("scene:", 0) == 0) return world_.ActiveSceneName() == what.substr(6) && !world_.HasPendingSceneLoad();
    if (what == "dialogue") return tutorial::GameTutorial::instance && tutorial::GameTutorial::instance->IsInShowText();
    if (what == "focus") return tutorial::GameTutorial::instance && tutorial::GameTutorial::instance->FocusShown();
    if (what.rfind("screen:", 0) == 0) {
        for (const std::string& s : engine::ui::UiScreen::ShownScreens(world_))
            if (s == what.substr(7)) return true;
    }
    return false;
}

// The control's centre is taken once and kept in at_, so press and release land on the same spot
// even if the control moves in between. If the control is not found, the failure is posted, the
// step ends, and the None command tells BeforeFrame to go on.
PointerCommand StepRunner::StartTap() {
    engine::ui::RectTransform* rt = world_.Ui().Find(Current().name);
    if (!rt) {
        JsonValue f = JsonValue::MakeObject();
        f.Set("name", JsonValue::MakeString(Current().name));
        f.Set("hit", JsonValue::MakeBool(false));
        f.Set("error", JsonValue::MakeString("no active, visible control named '" + Current().name + "'"));
        Post("tap", f);
        Next();
        return {};
    }
    at_ = world_.Ui().WindowToScreen(rt->ScreenRect().Center());
    phase_ = Phase::Pressed;
    return {PointerCommand::Kind::Down, at_};
}

void StepRunner::FinishTap() {
    const engine::ui::UiSystem::PressReport& r = world_.Ui().LastPress();
    const std::string wanted = LastPart(Current().name);
    JsonValue f = JsonValue::MakeObject();
    f.Set("name", JsonValue::MakeString(Current().name));
    // A tap hits when the wanted control was clicked. When the report names no pressed control, it
    // is enough that the touch was taken and landed on the wanted one.
    const bool hit = r.taken && (r.clicked == wanted || (r.pressed.empty() && r.landedOn == wanted));
    f.Set("hit", JsonValue::MakeBool(hit));
    f.Set("control", JsonValue::MakeString(!r.clicked.empty() ? r.clicked : r.taken ? r.landedOn : ""));
    Post("tap", f);
}

// Called every frame until the press is made or the drag is turned down. Waiting and rejection
// both return a None command, but only a rejection moves index_, which is how BeforeFrame tells
// them apart.
PointerCommand StepRunner::StartDrag() {
    const Step& s = Current();
    auto reject = [&](const std::string& reason) {
        JsonValue cell = JsonValue::MakeArray();
        cell.Push(JsonValue::MakeNumber(s.x));
        cell.Push(JsonValue::MakeNumber(s.y));
        JsonValue f = JsonValue::MakeObject();
        f.Set("cell", cell);
        f.Set("dir", JsonValue::MakeString(s.up ? "u" : "d"));
        f.Set("accepted", JsonValue::MakeBool(false));
        f.Set("reason", JsonValue::MakeString(reason));
        Post("drag", f);
        Next();
        return PointerCommand{};
    };
    if (phase_ == Phase::Start) {
        // Taken once, so the limit counts from the first try and not from the latest.
        startTime_ = world_.Time().time;
        phase_ = Phase::Waiting;
    }
    if (!TakesTouches()) {
        if (world_.Time().time - startTime_ >= kDragWaitSeconds) return reject("not playing");
        return {};
    }
    core::MapController* map = core::MapController::instance;
    core::TileBlock* block = nullptr;
    if (!map || !map->HasTileBlockAt({s.x, s.y, 0}, block) || !block) return reject("no block");
    // Press on the standing point, hold 0.1 s, move 1.5 steps, release: as `play --moves`.
    const engine::Vector3 from = block->neoPointTf ? block->neoPointTf->Position() : block->Position();
    const float cellHeight = map->grid ? map->grid->cellSize.y : 0.5f;
    const float offset = core::GameController::instance->offsetMove;
    // With a cell height of 0.5 and an offsetMove of 0.1 this is 1.5 * 0.6 = 0.9 world units,
    // negated for a drag down.
    const float drag = 1.5f * (cellHeight + offset) * (s.up ? 1.0f : -1.0f);
    at_ = ToScreen(world_, from);
    to_ = ToScreen(world_, {from.x, from.y + drag, from.z});
    gestureLog_.clear();
    phase_ = Phase::Pressed;
    return {PointerCommand::Kind::Down, at_};
}

void StepRunner::FinishDrag() {
    const Step& s = Current();
    const core::GameController* c = core::GameController::instance;
    // StartDrag pressed while touches were not blocked, so a block found after the release is read
    // as the game having started the move.
    const bool moving = c && c->IsTouchBlocked();
    JsonValue cell = JsonValue::MakeArray();
    cell.Push(JsonValue::MakeNumber(s.x));
    cell.Push(JsonValue::MakeNumber(s.y));
    JsonValue f = JsonValue::MakeObject();
    f.Set("cell", cell);
    f.Set("dir", JsonValue::MakeString(s.up ? "u" : "d"));
    f.Set("accepted", JsonValue::MakeBool(moving));
    if (!moving) f.Set("reason", JsonValue::MakeString(RejectionReason(gestureLog_)));
    Post("drag", f);
}

// Steps that need no frame end in continue, so several can finish in one call. A return inside the
// loop gives the coming frame to the world, with a None command when the pointer has nothing to
// do.
PointerCommand StepRunner::BeforeFrame() {
    while (!Done()) {
        const Step& s = Current();
        switch (s.verb) {
            case Step::Verb::Wait:
                if (phase_ == Phase::Start) {
                    startTime_ = world_.Time().time;
                    phase_ = Phase::Waiting;
                }
                if (s.seconds <= 0) {
                    Next();
                    continue;
                }
                return {};
            case Step::Verb::Tap:
                if (phase_ == Phase::Start) {
                    const PointerCommand c = StartTap();
                    if (c.kind == PointerCommand::Kind::None) continue;
                    return c;
                }
                if (phase_ == Phase::Released) return {PointerCommand::Kind::Up, at_};
                return {};
            case Step::Verb::Drag:
                if (phase_ == Phase::Start || phase_ == Phase::Waiting) {
                    const size_t before = index_;
                    const PointerCommand c = StartDrag();
                    if (index_ != before) continue;
                    return c;
                }
                // AfterFrame counts frames_ up after each held frame: values 0 to 5 stay at the
                // press point, 6 moves to the far point, and 7 ends the phase. With the press and
                // the release the whole drag takes nine frames.
                if (phase_ == Phase::Held) return {PointerCommand::Kind::Move, frames_ >= 6 ? to_ : at_};
                if (phase_ == Phase::Released) return {PointerCommand::Kind::Up, to_};
                return {};
            case Step::Verb::Until:
                if (phase_ == Phase::Start) {
                    startTime_ = world_.Time().time;
                    phase_ = Phase::Waiting;
                    if (UntilReachedNow()) reached_ = true;
                }
                if (reached_) {
                    JsonValue f = JsonValue::MakeObject();
                    f.Set("what", JsonValue::MakeString(s.name));
                    f.Set("reached", JsonValue::MakeBool(true));
                    Post("until", f);
                    Next();
                    continue;
                }
                return {};
            case Step::Verb::Shot:
                shot_ = s.name;
                Next();
                return {};
            case Step::Verb::Quit:
                quit_ = true;
                // Jumping to the end makes Done true, so steps written after quit are not played.
                index_ = steps_.size();
                return {};
        }
    }
    return {};
}

// Phases move on only after the world has stepped with the pointer command, so each press, move
// and release gets a frame of its own. A tap takes two frames, Down and then Up, and its report is
// read after the second.
void StepRunner::AfterFrame() {
    if (Done()) return;
    const Step& s = Current();
    const double elapsed = world_.Time().time - startTime_;
    switch (s.verb) {
        case Step::Verb::Wait:
            // Summed frame times can end a hair below the limit; the tolerance keeps that from
            // costing an extra frame.
            if (elapsed >= s.seconds - 1e-9) Next();
            break;
        case Step::Verb::Tap:
            if (phase_ == Phase::Pressed) phase_ = Phase::Released;
            else if (phase_ == Phase::Released) {
                FinishTap();
                Next();
            }
            break;
        case Step::Verb::Drag:
            if (phase_ == Phase::Pressed) {
                phase_ = Phase::Held;
                frames_ = 0;
            } else if (phase_ == Phase::Held) {
                // Six frames held at the press point (0.1 s), then one frame at the far point.
                if (++frames_ > 6) phase_ = Phase::Released;
            } else if (phase_ == Phase::Released) {
                FinishDrag();
                Next();
            }
            break;
        case Step::Verb::Until:
            // If the goal was reached in the very frame the limit ran out, reaching it wins: the
            // step is left for BeforeFrame to post as reached.
            if (!reached_ && elapsed >= s.seconds - 1e-9) {
                JsonValue f = JsonValue::MakeObject();
                f.Set("what", JsonValue::MakeString(s.name));
                f.Set("reached", JsonValue::MakeBool(false));
                Post("until", f);
                Next();
            }
            break;
        case Step::Verb::Shot:
        case Step::Verb::Quit: break;
    }
}

}  // namespace script
