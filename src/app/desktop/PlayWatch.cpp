// Endings counted and the first playable frame announced.
#include "app/desktop/PlayWatch.h"

#include <string>

#include "core/GameController.h"
#include "core/LevelManager.h"
#include "engine/data/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"
#include "tutorial/GameHint.h"
#include "tutorial/GameTutorial.h"

namespace desktop {

// Logs the moments of play that a test or a reader waits for, and counts endings. OnUpdate polls
// the controller, tutorial and hint singletons and logs a state once when it starts, with one flag
// per kind of line; the dialogue and hint flags clear when their state ends, while the level flag
// stays set. Game over arrives as an event instead and adds to a static tally, which outlives the
// component.
thread_local EndingTally PlayWatch::tally_;

void PlayWatch::OnCreate() {
    services::RegisterListener(this, services::EventID::GameOver, services::Listener::Bind(this, &PlayWatch::GameOverEvent));
}

bool PlayWatch::GameTakesTouches() {
    const core::GameController* game = core::GameController::instance;
    const tutorial::GameTutorial* tut = tutorial::GameTutorial::instance;
    // With no controller the answer is yes, so a script's press is not held back outside a game.
    // OnUpdate tests the instance itself for that reason.
    return !game || (game->currentGameState == core::GameState::Playing && !game->IsTouchBlocked() &&
                     !(tut && tut->IsInShowText()));
}

void PlayWatch::OnUpdate() {
    AnnounceDialogue();
    AnnounceHint();
    if (announced_ || !core::GameController::instance || !GameTakesTouches()) return;
    announced_ = true;
    const core::LevelManager* levels = core::LevelManager::instance;
    // Heard by the window's --log tap even once the start-up service has switched the game's log off.
    engine::Log::Info("Level " + std::to_string(levels ? levels->currentLevel : 1) + " takes touches");
}

void PlayWatch::AnnounceDialogue() {
    const tutorial::GameTutorial* tut = tutorial::GameTutorial::instance;
    if (!tut || !tut->IsInShowText()) {
        dialogueAnnounced_ = false;
        return;
    }
    // Waits for the full text, and for the button whose box gives the tap point.
    if (dialogueAnnounced_ || !tut->TextDone() || !tut->btnNext) return;
    dialogueAnnounced_ = true;
    const engine::ui::RectTransform* rect = tut->btnNext->Owner().GetBehaviour<engine::ui::RectTransform>();
    if (!rect) return;
    // The UI's window coordinates count from the bottom left; a mouse driver counts from the top.
    const engine::Vector2 at = rect->ScreenRect().Center();
    // In a window 1920 high, a centre at y 300 is logged as 1620.
    const float height = GetWorld().Ui().WindowSize().y;
    engine::Log::Info("Dialogue typed at " + std::to_string(static_cast<int>(at.x)) + "," +
                      std::to_string(static_cast<int>(height - at.y)) + ": " + tut->CurrentText());
}

void PlayWatch::AnnounceHint() {
    const tutorial::GameTutorial* tut = tutorial::GameTutorial::instance;
    const tutorial::GameHint* hint = tutorial::GameHint::instance;
    // The tests run from holder to held, so a missing link counts as no hint; clearing the flag
    // lets the next hint be logged.
    if (!tut || !tut->FocusShown() || !hint || !hint->LastAnswer() ||
        hint->LastAnswer()->kind != tutorial::HintAnswer::Kind::Move) {
        hintAnnounced_ = false;
        return;
    }
    if (hintAnnounced_) return;
    hintAnnounced_ = true;
    const tutorial::HintMove& m = hint->LastAnswer()->move;
    engine::Log::Info("Hint shown at " + std::to_string(m.x) + ":" + std::to_string(m.y) + (m.up ? ":u" : ":d"));
}

void PlayWatch::GameOverEvent(engine::Behaviour*, const services::EventParam& param) {
    if (ended_) return;  // one ending per visit of the scene
    ended_ = true;
    // An event that yields no bool counts as a loss.
    const bool* won = services::Unbox<bool>(param);
    ++((won && *won) ? tally_.wins : tally_.losses);
}

}  // namespace desktop
