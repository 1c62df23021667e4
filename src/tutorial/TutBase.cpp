// The tutorial overlay: typing, the next button, ring and hand.
#include "tutorial/TutBase.h"

#include <cmath>
#include <vector>

#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/data/Json.h"
#include "engine/scene/HappeningLog.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tutorial/HandAnimator.h"

namespace tutorial {

namespace {

// Split at every single space: two spaces in a row give an empty word.
std::vector<std::string> Words(const std::string& msg) {
    // "a  b" gives "a", "" and "b". An empty message gives one empty word, so the list is never
    // empty.
    std::vector<std::string> words;
    size_t start = 0;
    for (;;) {
        const size_t space = msg.find(' ', start);
        if (space == std::string::npos) {
            words.push_back(msg.substr(start));
            return words;
        }
        words.push_back(msg.substr(start, space - start));
        start = space + 1;
    }
}

}  // namespace

void TutBase::OnStart() {
    const engine::Ref<TutBase> self(this);
    // The action is read at the moment of the press, so this one listener serves whatever action a
    // later ShowFocus or ShowFocusMove sets.
    if (btnAction) btnAction->AddListener([self] {
        if (self && self->currentAction) self->currentAction();
    });
    if (btnNext) btnNext->AddListener([self] {
        if (self) self->OnClickNextText();
    });
}

void TutBase::ShowText(const std::string& msg, Callback cb) {
    // Replaces the follow-up of a dialogue still open; that earlier one is then never run.
    nextAction = std::move(cb);
    // Two typing routines would write their words over each other in the same text, so the old one
    // stops first.
    if (dialogCoro) StopRoutine(dialogCoro);
    dialogCoro = StartRoutine(ShowTextIE(msg));
    if (btnNext) btnNext->Owner().SetActive(true);
    // PostDialogue reports `currentText`, which the typing routine sets in its first lines, so the
    // routine is started before this call.
    PostDialogue(true);
}

// `msg` is taken by value because the routine goes on after ShowText has returned, when a
// reference to the caller's text could be dangling.
engine::Routine TutBase::ShowTextIE(std::string msg) {
    textDone = false;
    currentText = msg;
    SetDialog("");
    const std::vector<std::string> words = Words(msg);
    // Word k is due k × kWordSeconds after the start and the text is done one step after the last:
    // counted from the start, so frames that do not divide the step never add up to a delay, and a
    // long frame shows every word that fell due in it.
    const double start = GetWorld().Time().unscaledTime;
    std::string built;
    size_t shown = 0;
    while (shown < words.size()) {
        const double now = GetWorld().Time().unscaledTime;
        // At least one word appears per pass, then all that are due. Were the step 0.1 s and this
        // frame 0.35 s after the start with one word shown, three more would appear (due at 0.1,
        // 0.2 and 0.3). The 1e-9 keeps rounding from pushing a word due right now to the next
        // frame.
        do {
            built += words[shown];
            if (shown + 1 < words.size()) built += ' ';
            ++shown;
        } while (shown < words.size() && start + static_cast<double>(shown) * kWordSeconds <= now + 1e-9);
        SetDialog(built);
        // After the last word `shown` equals the word count, so this is the one extra step before
        // the text counts as done.
        const double wait = start + static_cast<double>(shown) * kWordSeconds - now;
        if (wait <= 0 && shown == words.size()) break;
        co_await engine::WaitSecondsRealtime(static_cast<float>(wait > 0 ? wait : 0));
    }
    textDone = true;
}

void TutBase::OnClickNextText() {
    // A press has two meanings: on a finished text it closes the dialogue and runs the follow-up,
    // and on one still being typed it only shows the whole text at once.
    if (textDone) {
        // Hidden before the follow-up runs; the other way round, a dialogue opened by the
        // follow-up would be closed at once.
        HideText();
        // A copy: the follow-up may show the next dialogue and so replace nextAction.
        const Callback follow = nextAction;
        if (follow) follow();
    } else if (dialogCoro) {
        // Left running, the routine would overwrite the full text with its partly built one at the
        // next word.
        StopRoutine(dialogCoro);
        dialogCoro = {};
        SetDialog(currentText);
        textDone = true;
    }
}

void TutBase::HideText() {
    // IsInShowText is true only with a next button, so the pointer can be used here. It also keeps
    // a second call from posting another closing.
    if (IsInShowText()) {
        btnNext->Owner().SetActive(false);
        PostDialogue(false);
    }
    SetDialog("");
    dialogCoro = {};
}

// The next button's active state is the only record of an open dialogue. Whatever switches that
// button on or off changes this answer, and without a button it is false.
bool TutBase::IsInShowText() const { return btnNext && btnNext->Owner().ActiveSelf(); }

void TutBase::SetSkipAction(Callback cb) { nextAction = std::move(cb); }

void TutBase::SetDialog(const std::string& text) {
    if (txtDialog) txtDialog->SetText(text);
}

std::string TutBase::ShownText() const { return txtDialog ? txtDialog->GetText() : std::string(); }

engine::Vector3 TutBase::FocusPosition() const { return focus ? focus->Position() : engine::Vector3{}; }

void TutBase::SetHandAnimator(bool enabled) {
    if (!hand) return;
    if (HandAnimator* animator = hand->GetBehaviour<HandAnimator>()) animator->SetEnabled(enabled);
}

void TutBase::ShowFocusMove(engine::Vector3 pos, float handAngle, Callback callback, bool up) {
    currentAction = std::move(callback);
    // The reset ends every running routine, including a ShowFocus still waiting out its delay,
    // which would otherwise move the ring and hand away later.
    ResetAllEffect();
    focusShown = true;
    // 1 sweeps up, -1 down and 0 rests; PostFocus turns the sign into a word.
    handSweep_ = up ? 1 : -1;
    if (focus) {
        focus->SetActive(true);
        focus->SetPosition({pos.x, pos.y, 0});
    }
    if (!hand) {
        PostFocus(true);
        return;
    }
    hand->SetActive(true);
    hand->SetRotation(handAngle);
    SetHandAnimator(false);
    // The sweep is centred on the spot: with y at 2 and a half length of h, an upward one runs
    // from 2 - h to 2 + h, a downward one the other way.
    const float from = up ? pos.y - kSweepHalf : pos.y + kSweepHalf;
    const float to = up ? pos.y + kSweepHalf : pos.y - kSweepHalf;
    // A sweep shown again starts again from its start point; the old one must not go on beside it.
    GetWorld().Tweens().KillTweensOf(hand.Get(), false);
    hand->SetPosition({pos.x, from, 0});
    // Loops without end, and Restart jumps back to the start point rather than returning, so the
    // hand only ever moves in the direction to drag.
    engine::Tween::Move(hand, {pos.x, to, 0}, kSweepSeconds).SetLoops(-1, engine::LoopType::Restart).SetUpdate(true);
    PostFocus(true);
}

void TutBase::ShowFocus(engine::Vector3 pos, float handAngle, Callback callback, bool hasHand) {
    currentAction = std::move(callback);
    ResetAllEffect();
    // Started after the reset, since ResetAllEffect stops all routines and would end this one too.
    StartRoutine(ShowFocusIE(pos, hasHand, handAngle));
}

engine::Routine TutBase::ShowFocusIE(engine::Vector3 pos, bool hasHand, float handAngle) {
    co_await engine::WaitSecondsRealtime(kFocusDelay);
    focusShown = true;
    handSweep_ = 0;
    if (focus) {
        focus->SetActive(true);
        focus->SetPosition({pos.x, pos.y, 0});
    }
    if (hand) {
        // Without `hasHand` the ring appears alone; the hand is still placed but stays hidden.
        hand->SetActive(hasHand);
        hand->SetRotation(handAngle);
        hand->SetPosition({pos.x, pos.y, 0});
    }
    PostFocus(true);
}

void TutBase::HideFocus() {
    // Repeated calls do nothing, so each hiding is posted once.
    if (!focusShown) return;
    // The sweep never ends by itself, so it has to be stopped here.
    if (hand) GetWorld().Tweens().KillTweensOf(hand.Get(), true);
    focusShown = false;
    handSweep_ = 0;
    if (focus) focus->SetActive(false);
    if (hand) hand->SetActive(false);
    PostFocus(false);
}

// Works back from a position to the board cell whose standing point lies there; empty without a
// map or when no block matches. Only x and y are compared, because the ring is always placed at z
// 0.
std::optional<engine::Vector3Int> TutBase::BoardCellAt(engine::Vector3 spot) {
    const core::MapController* map = core::MapController::instance;
    if (!map) return std::nullopt;
    for (const auto& ref : map->mainTileBlocks) {
        const core::TileBlock* block = ref.Get();
        if (!block) continue;
        const engine::Vector3 p = block->neoPointTf ? block->neoPointTf->Position() : block->Position();
        // Positions are floats, so close counts as equal: 1.995 matches 2, while 1.98 does not.
        if (std::fabs(p.x - spot.x) < 0.01f && std::fabs(p.y - spot.y) < 0.01f) return block->posIntInTileMap;
    }
    return std::nullopt;
}

void TutBase::PostDialogue(bool shown) const {
    const engine::HappeningLog& log = GetWorld().Happenings();
    // When no one wants the log, the JSON is not built at all.
    if (!log.Wanted()) return;
    engine::JsonValue f = engine::JsonValue::MakeObject();
    f.Set("shown", engine::JsonValue::MakeBool(shown));
    if (shown) f.Set("text", engine::JsonValue::MakeString(currentText));
    log.Post("dialogue", f);
}

void TutBase::PostFocus(bool shown) const {
    const engine::HappeningLog& log = GetWorld().Happenings();
    if (!log.Wanted()) return;
    engine::JsonValue f = engine::JsonValue::MakeObject();
    f.Set("shown", engine::JsonValue::MakeBool(shown));
    if (shown) {
        // Read back from the ring object, so callers must place the ring before they post. Without
        // a ring object this is the zero vector.
        const engine::Vector3 at = FocusPosition();
        if (const std::optional<engine::Vector3Int> cell = BoardCellAt(at)) {
            engine::JsonValue c = engine::JsonValue::MakeArray();
            c.Push(engine::JsonValue::MakeNumber(cell->x));
            c.Push(engine::JsonValue::MakeNumber(cell->y));
            f.Set("cell", c);
        } else {
            // The key stays in the record even when the ring is on no tower, so a reader can tell
            // that from a hidden focus.
            f.Set("cell", engine::JsonValue());
        }
        f.Set("hand", engine::JsonValue::MakeString(handSweep_ > 0 ? "up" : handSweep_ < 0 ? "down" : "rest"));
    }
    log.Post("focus", f);
}

void TutBase::ResetAllEffect() {
    // Covers the typing routine as well as a delayed focus. The ring is not hidden here; only the
    // hand is.
    StopAllRoutines();
    if (hand) hand->SetActive(false);
}

}  // namespace tutorial
