// The tutorial overlay: a dialogue typed out word by word and advanced with a next button, a focus
// ring over a spot of the board, and a pointing hand resting on the spot or sweeping up or down
// across it to show a drag. A concrete tutorial derives from it and scripts what is said and shown.
//
// Contract: the scene builds the overlay's objects and sets the five editor fields before the
// first frame (the ring and the hand are world objects on the board's plane; the next button, the
// action button and the dialogue text live on a UI canvas). While a dialogue is shown
// (IsInShowText) the game loop reads no touch. Every timing here runs in real time, unaffected by
// the world's time scale. Main thread of its world only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/data/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace tutorial {

class TutBase : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // Seconds of real time between two words of a dialogue.
    static constexpr float kWordSeconds = 0.07f;
    // How far the hand starts and ends from the spot when it sweeps, and how long a sweep takes.
    static constexpr float kSweepHalf = 1.5f;
    static constexpr float kSweepSeconds = 1.0f;
    // How long ShowFocus waits before the ring appears.
    static constexpr float kFocusDelay = 0.2f;

    // ---- editor-set (the scene's builder writes them)
    engine::Ref<engine::SceneObject> hand;  // carries a HandAnimator: the hand's own animation
    engine::Ref<engine::SceneObject> focus;
    engine::Ref<engine::ui::Button> btnAction;
    engine::Ref<engine::ui::Button> btnNext;  // its own active flag tells whether a dialogue is shown
    engine::Ref<engine::ui::Text> txtDialog;

    // Shows a dialogue; `cb` runs when the player closes it. A follow-up of an earlier dialogue is
    // dropped.
    void ShowText(const std::string& msg, Callback cb);
    bool IsInShowText() const;
    // Closes the dialogue without running its follow-up.
    void HideText();
    // Ring, and the hand when `hasHand`, resting on `pos` after kFocusDelay.
    void ShowFocus(engine::Vector3 pos, float handAngle, Callback callback, bool hasHand);
    void HideFocus();
    // Stops every routine of the overlay (a dialogue being typed stops too) and hides the hand.
    void ResetAllEffect();
    // Replaces the dialogue's follow-up.
    void SetSkipAction(Callback cb);
    // The next button's handler.
    void OnClickNextText();

    // What a watcher (the headless tools, tests) reads.
    bool FocusShown() const { return focusShown; }
    engine::Vector3 FocusPosition() const;
    bool TextDone() const { return textDone; }
    const std::string& CurrentText() const { return currentText; }
    // +1 while the hand sweeps upward, -1 downward, 0 when it rests or is hidden.
    int HandSweep() const { return handSweep_; }
    std::string ShownText() const;
    // The board cell of the tower whose standing point is at `spot`, if any.
    static std::optional<engine::Vector3Int> BoardCellAt(engine::Vector3 spot);

protected:
    void OnStart() override;
    // Ring on `pos`, the hand sweeping across it upward when `up`, downward otherwise.
    void ShowFocusMove(engine::Vector3 pos, float handAngle, Callback callback, bool up);

private:
    engine::Routine ShowFocusIE(engine::Vector3 pos, bool hasHand, float handAngle);
    engine::Routine ShowTextIE(std::string msg);
    void SetDialog(const std::string& text);
    void SetHandAnimator(bool enabled);
    // Tells a listening driver what the player sees now ("dialogue", "focus" happenings).
    void PostDialogue(bool shown) const;
    void PostFocus(bool shown) const;

    Callback currentAction;
    Callback nextAction;
    bool focusShown = false;
    engine::RoutineHandle dialogCoro;
    std::string currentText;
    bool textDone = false;
    int handSweep_ = 0;
};

}  // namespace tutorial
