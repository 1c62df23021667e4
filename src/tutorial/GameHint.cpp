// The in-game hint: payment, the request, and showing the answer.
#include "tutorial/GameHint.h"

#include "core/GameController.h"
#include "core/LevelManager.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "monetisation/AdsManager.h"
#include "monetisation/FireBaseManager.h"
#include "progress/MoneyHelper.h"
#include "services/ObjectPool.h"
#include "tutorial/GameTutorial.h"

namespace tutorial {

thread_local GameHint* GameHint::instance = nullptr;
const char* const GameHint::kNoWinText = "No win is left from here. Tap to play the level again.";
const char* const GameHint::kNotPaidText = "A hint costs 30 coins, or a video when one is ready.";
const char* const GameHint::kSearchingLabel = "Thinking";

void GameHint::OnCreate() { instance = this; }

void GameHint::OnDestroy() {
    // Cleared only when it still points here, so a hint created before this one is destroyed keeps
    // its place.
    if (instance == this) instance = nullptr;
    // An answer for a board that is gone is of no use to anyone.
    if (searching_ && HintSearch::provider) HintSearch::provider->Cancel();
}

void GameHint::OnStart() {
    const engine::Ref<GameHint> self(this);
    if (!hintBtn) return;
    hintBtn->AddListener([self] {
        if (self) self->HintClicked();
    });
    // Decided once, at start. Level() gives 0 without a LevelManager, so the button is hidden then
    // as well as on level 1.
    hintBtn->Owner().SetActive(HintSearch::provider && Level() >= kFirstLevel);
    if (engine::SceneObject* text = hintBtn->Owner().FindChild("Text")) {
        label_ = text->GetBehaviour<engine::ui::Text>();
        // Kept so that SetSearching can put the scene's own wording back after "Thinking".
        if (label_) idleLabel_ = label_->GetText();
    }
}

void GameHint::SetSearching(bool searching) {
    searching_ = searching;
    // A search can take seconds on the hardest boards: the player sees it is under way.
    if (hintBtn) hintBtn->SetInteractable(!searching);
    if (label_) label_->SetText(searching ? kSearchingLabel : idleLabel_);
}

int GameHint::Level() const {
    const core::LevelManager* levels = core::LevelManager::instance;
    return levels ? levels->currentLevel : 0;
}

void GameHint::HintClicked() {
    const core::GameController* game = core::GameController::instance;
    // All of this is checked before any payment, so a press during a search, or outside play,
    // costs nothing.
    if (searching_ || !HintSearch::provider || !game || game->currentGameState != core::GameState::Playing) return;
    const engine::Ref<GameHint> self(this);
    monetisation::AdsManager* ads = monetisation::AdsManager::instance;
    // A ready video goes before coins, even for a player who could pay. Ask then runs from the
    // ad's callback, and no coins are taken.
    if (ads && ads->IsLoadedVideo()) {
        ads->ShowRewardedAd(
            [self] {
                if (self) self->Ask();
            },
            "Hint");
    } else if (progress::MoneyHelper::GetMoney() >= kPrice) {
        // Exactly 30 coins are enough and leave 0; with 29 the player gets the price text instead.
        progress::MoneyHelper::AddMoney(-kPrice);
        Ask();
    } else if (GameTutorial* tut = GameTutorial::instance) {
        tut->ShowText(kNotPaidText, {});
    }
}

void GameHint::Ask() {
    const core::GameController* game = core::GameController::instance;
    // Tested again because Ask is public and also runs from the ad's callback, where HintClicked's
    // checks may no longer hold.
    if (!HintSearch::provider || !game) return;
    HintRequest request;
    request.level = Level();
    // The request carries every accepted move of the attempt in order, since the search is given
    // the level and the moves rather than the board itself.
    for (const core::GameController::MoveRecord& m : game->movesMade) request.movesSoFar.push_back({m.cell.x, m.cell.y, m.up});
    // Takes away the ring of an earlier hint, so it does not point at an old move while the new
    // one is worked out.
    if (GameTutorial* tut = GameTutorial::instance) tut->HideFocus();
    HintSearch::provider->Start(request);
    SetSearching(true);
    if (monetisation::FireBaseManager* analytics = monetisation::FireBaseManager::instance())
        analytics->LogHint(request.level);
}

void GameHint::OnUpdate() {
    if (!searching_ || !HintSearch::provider) return;
    const std::optional<HintAnswer> answer = HintSearch::provider->Poll();
    // Empty means the search is still running; the next frame asks again.
    if (!answer) return;
    // The button comes back for every kind of answer, so after a failed search the player can ask
    // again.
    SetSearching(false);
    last_ = answer;
    Show(*answer);
}

void GameHint::Show(const HintAnswer& answer) {
    GameTutorial* tut = GameTutorial::instance;
    if (!tut) return;
    if (answer.kind == HintAnswer::Kind::NoWin) {
        const engine::Ref<GameHint> self(this);
        tut->ShowText(kNoWinText, [self] {
            if (!self) return;
            // The pooled objects are released before the load; the active scene's own index is
            // then loaded, which starts the level over.
            if (services::ObjectPool* pool = services::ObjectPool::Instance()) pool->ReleaseAll();
            self->GetWorld().LoadScene(self->GetWorld().ActiveSceneBuildIndex());
        });
        return;
    }
    // A Failed answer ends here, with nothing shown.
    if (answer.kind != HintAnswer::Kind::Move) return;
    core::MapController* map = core::MapController::instance;
    core::TileBlock* block = nullptr;
    // The move names a board cell on layer 0. When no tower stands there, nothing is pointed at.
    if (!map || !map->HasTileBlockAt({answer.move.x, answer.move.y, 0}, block) || !block) return;
    const engine::Vector3 spot = block->neoPointTf ? block->neoPointTf->Position() : block->Position();
    tut->ShowHint(spot, answer.move.up);
}

}  // namespace tutorial
