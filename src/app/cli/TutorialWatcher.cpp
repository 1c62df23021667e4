// What the tutorial shows, as happenings.
#include "app/cli/TutorialWatcher.h"

#include "tutorial/GameTutorial.h"

namespace cli {

namespace {

using engine::JsonValue;

// Reports changes in the tutorial as JSON events by comparing its present state with what the
// previous call saw. Frame samples the dialogue first and the focus ring second, adds an event for
// each difference, then stores the sample in the members as the baseline for the next call.
// Something that appears and vanishes between two calls is therefore not reported.
JsonValue Event(const char* name) {
    JsonValue v = JsonValue::MakeObject();
    v.Set("event", JsonValue::MakeString(name));
    return v;
}

const char* SweepName(int sweep) { return sweep > 0 ? "up" : sweep < 0 ? "down" : "rest"; }

}  // namespace

std::optional<engine::Vector3Int> CellAt(engine::Vector3 spot) { return tutorial::TutBase::BoardCellAt(spot); }

std::vector<JsonValue> TutorialWatcher::Frame() {
    std::vector<JsonValue> out;
    const tutorial::GameTutorial* tut = tutorial::GameTutorial::instance;
    const bool dialogue = tut && tut->IsInShowText();
    const std::string text = dialogue ? tut->CurrentText() : std::string();
    // A text that changes while the dialogue stays open gives a second Dialogue event, with no
    // DialogueClosed between the two.
    if (dialogue && (!dialogue_ || text != text_)) {
        JsonValue v = Event("Dialogue");
        v.Set("text", JsonValue::MakeString(text));
        out.push_back(v);
    } else if (!dialogue && dialogue_) {
        out.push_back(Event("DialogueClosed"));
    }
    dialogue_ = dialogue;
    text_ = text;

    const bool focus = tut && tut->FocusShown();
    const engine::Vector3 at = focus ? tut->FocusPosition() : engine::Vector3{};
    const int sweep = focus ? tut->HandSweep() : 0;
    // Only x, y and the sweep are compared, so a ring that moves in z alone gives no event.
    if (focus && (!focus_ || at.x != focusAt_.x || at.y != focusAt_.y || sweep != sweep_)) {
        JsonValue v = Event("Focus");
        if (const std::optional<engine::Vector3Int> cell = CellAt(at)) {
            JsonValue c = JsonValue::MakeArray();
            c.Push(JsonValue::MakeNumber(cell->x));
            c.Push(JsonValue::MakeNumber(cell->y));
            v.Set("cell", c);
        } else {
            v.Set("cell", JsonValue());
        }
        v.Set("hand", JsonValue::MakeString(SweepName(sweep)));
        out.push_back(v);
    } else if (!focus && focus_) {
        out.push_back(Event("FocusHidden"));
    }
    focus_ = focus;
    focusAt_ = at;
    sweep_ = sweep;
    return out;
}

}  // namespace cli
