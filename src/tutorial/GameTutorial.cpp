// The first-level tutorial's script.
#include "tutorial/GameTutorial.h"

#include "actors/EnemyController.h"
#include "core/GameController.h"
#include "core/TileBlock.h"
#include "actors/PlayerController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "progress/StringDefine.h"
#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"

namespace tutorial {

using progress::StringDefine;

thread_local GameTutorial* GameTutorial::instance = nullptr;

const std::string GameTutorial::kLesson1 = "Hold and drag hero's tower up or down to move hero to enemy";
const std::string GameTutorial::kLesson2 = "You also can move enemy's tower up or down to move enemy to hero";
const std::string GameTutorial::kBossLesson = "You can meet Zeus at some level, kill him and get more coins!";

namespace {

// Where an actor on `block` stands: the block's standing point.
bool StandingPoint(const core::TileBlock* block, engine::Vector3& out) {
    // On false `out` is left as it was, so callers must test the result before using the spot.
    if (!block) return false;
    out = block->neoPointTf ? block->neoPointTf->Position() : block->Position();
    return true;
}

}  // namespace

void GameTutorial::OnCreate() {
    instance = this;
    engine::PreferenceStore& prefs = GetWorld().Prefs();
    // Lesson 2 is offered only while the stored progress is level 1; replaying level 1 later from
    // the level select does not bring it back.
    if (prefs.GetInt(StringDefine::CurrentLevel, 1) != 1) return;
    services::RegisterListener(this, services::EventID::PlayerEndMove,
                               services::Listener::Bind(this, &GameTutorial::PlayerEndMoveEvent));
    // When lesson 2 is already done, the listener just registered is taken off again.
    if (prefs.GetInt(StringDefine::TutComplete2, 0) == 1)
        services::RemoveListener(this, services::EventID::PlayerEndMove,
                                 services::Listener::Bind(this, &GameTutorial::PlayerEndMoveEvent));
    // An inactive object also fails the ActiveSelf test in PlayerEndMoveEvent, so lesson 2 is not
    // offered then.
    if (prefs.GetInt(StringDefine::TutComplete3, 0) == 1) Owner().SetActive(false);
}

void GameTutorial::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameTutorial::ShowTut1() {
    if (!lessons) return;
    if (GetWorld().Prefs().GetInt(StringDefine::TutComplete1, 0) == 1) return;
    const engine::Ref<GameTutorial> self(this);
    // The ring comes only after the dialogue: the lambda is kept as the follow-up, and the next
    // button runs it once the text is complete and closed. By then the tutorial may be gone, hence
    // the test of `self`.
    ShowText(kLesson1, [self] {
        if (!self) return;
        const actors::PlayerController* hero = actors::PlayerController::instance;
        engine::Vector3 spot;
        // The hero's block is looked up when the dialogue closes, not when it opens, so the ring
        // lands on the tower the hero stands on at that moment.
        if (hero && StandingPoint(hero->currentTileBlockOn.Get(), spot)) self->ShowFocusMove(spot, 0, [] {}, true);
    });
}

void GameTutorial::PlayerEndMoveEvent(engine::Behaviour*, const services::EventParam&) {
    const core::GameController* game = core::GameController::instance;
    if (!lessons || !game || !game->tutMoveUp || !Owner().ActiveSelf()) return;
    // Read at each event, not only in OnCreate, because TutComplete can mark the lesson done while
    // this listener is still registered.
    if (GetWorld().Prefs().GetInt(StringDefine::TutComplete2, 0) == 1) return;
    const engine::Ref<GameTutorial> self(this);
    ShowText(kLesson2, [self] {
        if (self) self->PointAtEnemy();
    });
}

// Takes the first enemy in search order that is alive, is not a "BigBoss" and stands on a block;
// one without a block is passed over for the next.
void GameTutorial::PointAtEnemy() {
    // With no enemy to point at (none left, or only a "BigBoss"), nothing is pointed at: the
    // dialogue alone has said it.
    for (actors::EnemyController* enemy : GetWorld().FindObjectsOfType<actors::EnemyController>()) {
        if (enemy->Owner().CompareTag("BigBoss")) continue;
        if (enemy->entityState == actors::EntityState::Die) continue;
        engine::Vector3 spot;
        if (!StandingPoint(enemy->currentTileBlockOn.Get(), spot)) continue;
        ShowFocusMove(spot, 0, [] {}, true);
        // There is one ring and one hand, so the search stops at the first enemy pointed at.
        return;
    }
}

void GameTutorial::TutComplete() {
    // Comes before the test of `lessons`, because the ring may belong to a hint, which has to go
    // away even when lessons are off.
    HideFocus();
    // Lessons never shown are never marked done.
    if (!lessons) return;
    engine::PreferenceStore& prefs = GetWorld().Prefs();
    // One call marks at most one lesson: the first sets TutComplete1, the second TutComplete2, and
    // a third changes nothing. Without the `else`, a single drag would finish both.
    if (prefs.GetInt(StringDefine::TutComplete1, 0) == 0) prefs.SetInt(StringDefine::TutComplete1, 1);
    else if (prefs.GetInt(StringDefine::TutComplete2, 0) == 0) prefs.SetInt(StringDefine::TutComplete2, 1);
}

void GameTutorial::ShowTut2(Callback ac) {
    engine::PreferenceStore& prefs = GetWorld().Prefs();
    // On this path `ac` is dropped without being called, so a caller must not count on it to carry
    // on.
    if (prefs.GetInt(StringDefine::TutComplete3, 0) == 1) return;
    // Marked before the dialogue opens, so leaving in the middle of it does not bring the lesson
    // back.
    prefs.SetInt(StringDefine::TutComplete3, 1);
    ShowText(kBossLesson, std::move(ac));
}

}  // namespace tutorial
