// The game scene's loop: set-up, the start of play, and dragging a tower one step up or down.
#include "core/GameController.h"

#include <algorithm>
#include <limits>

#include "core/MapController.h"
#include "core/TileBlock.h"
#include "actors/Entity.h"
#include "engine/draw/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/data/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/PreferenceStore.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/scene/World.h"
#include "monetisation/AdsManager.h"
#include "progress/Config.h"
#include "progress/StringDefine.h"
#include "services/AudioManager.h"
#include "services/AudioType.h"
#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"
#include "tutorial/GameTutorial.h"

namespace core {

using engine::BoolText;
using engine::FloatText;
using engine::Log;

namespace {
// Turns one pointer gesture into at most one tower step and then hands the board to the hero.
// TouchDown picks a block and locks input, ReleaseTouch checks the bounds and the neighbouring
// cells, MoveTween animates the step, and MoveCompleted rewrites the map cells and asks whether
// the hero walks or acts. touchingTileBlock carries the pick through all of these stages, so it
// must stay set until the move completes. blockTouch outlives it: it stays set while the hero has
// something to do, and is cleared when the drag is refused or the hero's turn ends.
constexpr std::int64_t OneDayMs = 24LL * 60 * 60 * 1000;
constexpr std::int64_t HoldDelayMs = 50;
// In world units, measured vertically between touch-down and release; exactly 0.2 still counts as
// no drag.
constexpr float DragThreshold = 0.2f;
// In seconds, and shared by every tween of a move so that blocks and the actors on them arrive
// together.
constexpr float MoveDuration = 0.2f;
}  // namespace

thread_local GameController* GameController::instance = nullptr;

void GameController::OnCreate() {
    instance = this;
    // A day ahead, so no hold can count as long enough before the first touch-down.
    lastTimeTouch = Now() + OneDayMs;
    blockTouch = false;
    touchDown = false;
    endGame = false;
    services::RegisterListener(this, services::EventID::EnemyDied,
                               services::Listener::Bind(this, &GameController::EnemyDiedEvent));
    services::RegisterListener(this, services::EventID::PlayerEndMove,
                               services::Listener::Bind(this, &GameController::PlayerEndMoveEvent));
    progress::Config::CoinVsZeus = 0;
    if (services::AudioManager::instance) services::AudioManager::instance->StopAll();
}

void GameController::OnDestroy() {
    // Leaves the pointer alone if another controller has already taken it over.
    if (instance == this) instance = nullptr;
}

std::int64_t GameController::Now() const { return GetWorld().Time().wallClockMs; }

void GameController::StartGame() {
    currentGameState = GameState::Playing;
    // A missing preference reads as level 1, so the banner is requested from level 2 onwards.
    if (GetWorld().Prefs().GetInt(progress::StringDefine::CurrentLevel, 1) > 1) {
        if (monetisation::AdsManager::instance) monetisation::AdsManager::instance->RequestBanner();
    }
    if (services::AudioManager::instance) services::AudioManager::instance->PlayMusicInGame();
    if (tutorial::GameTutorial::instance) tutorial::GameTutorial::instance->ShowTut1();
}

// Only records the result, which stops OnUpdate from reading touches. A win is played out later by
// PlayerEndMoveEvent, once the hero's last step has ended.
void GameController::GameOver(bool win) { currentGameState = win ? GameState::Win : GameState::Loose; }

void GameController::OnUpdate() {
    if (currentGameState != GameState::Playing) return;
    if (tutorial::GameTutorial::instance && tutorial::GameTutorial::instance->IsInShowText()) {
        Log::Info("wtffffffffff");
        return;
    }
    const engine::PointerState& pointer = GetWorld().Pointer();
    // Press, hold and release are tested in this order, so a press and release within one frame
    // still picks a block and then drops it as a tap.
    if (pointer.pressed && !touchingTileBlock && !blockTouch) TouchDown();
    if (pointer.held) HoldTouch();
    // touchDown is false while an accepted move is animating, although the block is still set, so
    // another release cannot start a second move.
    if (pointer.released && touchingTileBlock && touchDown) ReleaseTouch();
}

namespace {
void PlayBlockedSound() {
    if (services::AudioManager::instance) services::AudioManager::instance->PlaySound(services::AudioType::TowerBlocked);
}

engine::Vector3 PointerWorld(const engine::World& world) {
    const engine::Vector2 screen = world.Pointer().position;
    engine::Camera* cam = engine::Camera::Main();
    // Without a camera the screen is read as the world, as the headless pointer scripts it.
    return cam ? cam->ScreenToWorldPoint(screen) : engine::Vector3{screen.x, screen.y, 0};
}
}  // namespace

void GameController::TouchDown() {
    bump_.Settle();
    const engine::Vector3 worldPoint = PointerWorld(GetWorld());
    TileBlock* picked = nullptr;
    // Starts at the lowest int so that layer 0 or a negative layer can still be picked. With
    // layers 2 and 5 under the pointer, 5 wins; on a tie the first hit stays.
    int bestLayer = std::numeric_limits<int>::min();
    for (engine::Collider2D* hit : GetWorld().Physics().OverlapPointAll(worldPoint.XY())) {
        TileBlock* block = hit->Owner().GetBehaviour<TileBlock>();
        // The larger layer index is the lower block, which draws in front.
        if (block && block->currentLayerIndex > bestLayer) {
            picked = block;
            bestLayer = block->currentLayerIndex;
        }
        // A "BG1" collider anywhere among the hits cancels the pick, whatever was found before it,
        // so the order of the hits does not matter here.
        if (hit->CompareTag("BG1")) {
            picked = nullptr;
            break;
        }
        Log::Info(hit->Owner().Name());
    }
    if (picked && picked->IsPadLocked()) {
        bump_.Shake(picked);
        PlayBlockedSound();
        // A padlocked block is never stored as the pick, so input stays unlocked and the next
        // press is handled normally.
        picked = nullptr;
    }
    if (picked) {
        // The drag is measured from this point, not from the block's centre, so it does not matter
        // where on the block it was grabbed.
        currentPos = worldPoint;
        blockTouch = true;
        touchDown = true;
        lastTimeTouch = Now();
    }
    touchingTileBlock = picked;
    Log::Info("touching tile block not null:" + BoolText(picked != nullptr));
}

// The picked block comes first, followed by its group members that still exist. The result is
// empty when nothing is picked.
std::vector<TileBlock*> GameController::MovingSet() const {
    std::vector<TileBlock*> set;
    TileBlock* picked = touchingTileBlock.Get();
    if (!picked) return set;
    set.push_back(picked);
    for (const auto& member : picked->neighborTileBlocks)
        if (member) set.push_back(member.Get());
    return set;
}

void GameController::HoldTouch() {
    // The block reacts once 50 ms have passed since the pick: picked at 1000, it is held from 1050
    // on, and then on every frame until release.
    if (Now() - lastTimeTouch < HoldDelayMs || !touchingTileBlock || !touchDown) return;
    for (TileBlock* block : MovingSet()) block->Holded();
}

// Clears the pick and the input lock together; clearing only the first would leave the player
// unable to touch the board.
void GameController::DropPick() {
    touchingTileBlock.Reset();
    blockTouch = false;
}

void GameController::ReleaseTouch() {
    touchDown = false;
    const engine::Vector3 offset = PointerWorld(GetWorld()) - currentPos;
    lastTimeTouch = Now();
    // Taken before any DropPick, because MovingSet returns nothing once the pick is gone and
    // AnswerRefusal still needs the blocks.
    const std::vector<TileBlock*> moving = MovingSet();
    // Done ahead of every early return, so no block is left in its held look.
    for (TileBlock* block : moving) block->UnHold();

    MapController* map = MapController::instance;
    if (!map || !map->grid) {
        DropPick();
        return;
    }
    // Length of one step; with a cell height of 1 and an offset of 0.16 it is 1.16. The length of
    // the drag does not change it.
    const float step = map->grid->cellSize.y + offsetMove;

    if (offset.y > DragThreshold) {
        float highest = std::numeric_limits<float>::lowest();
        // The topmost block decides for the whole group. With it at 3, a step of 1.16 and a
        // maximum of 4, the move would reach 4.16 and is refused; landing exactly on the maximum
        // is allowed.
        for (TileBlock* block : moving) highest = std::max(highest, block->Position().y);
        if (highest + step > map->maxTowerPosition.y) DropPick();
    }
    if (offset.y < -DragThreshold) {
        float lowest = std::numeric_limits<float>::max();
        // The mirror case: the lowest block of the group must not end below the minimum.
        for (TileBlock* block : moving) lowest = std::min(lowest, block->Position().y);
        if (lowest - step < map->minTowerPosition.y) DropPick();
    }
    if (offset.y >= -DragThreshold && offset.y <= DragThreshold) {
        // A tap or a sideways swipe.
        DropPick();
        return;
    }
    const bool moveUp = offset.y > 0;
    Log::Info("moveUp: " + BoolText(moveUp) + " " + BoolText(static_cast<bool>(touchingTileBlock)) +
              " offset.y:" + FloatText(offset.y));
    if (!touchingTileBlock) {
        AnswerRefusal(moving, moveUp);  // a bound was exceeded
        return;
    }
    Log::Info("moveUp 2: " + BoolText(moveUp));

    TileBlock* picked = touchingTileBlock.Get();
    bool canMove = true;
    if (picked->neighborTileBlocks.empty()) {
        canMove = moveUp ? CheckCanMoveUp(picked) : CheckCanMoveDown(picked);
    } else {
        // One blocked member refuses the move for the whole group.
        for (TileBlock* block : moving) {
            canMove = moveUp ? CheckCanMoveUp(block) : CheckCanMoveDown(block);
            if (!canMove) break;
        }
    }
    Log::Info("ok: " + BoolText(canMove));
    if (!canMove) {
        DropPick();
        AnswerRefusal(moving, moveUp);
        return;
    }
    tutMoveUp = moveUp;
    // Must be recorded before the move completes, since MoveCompleted overwrites the picked
    // block's cell.
    movesMade.push_back({picked->posIntInTileMap, moveUp});
    Log::Info("ok 1: " + BoolText(canMove));
    if (tutorial::GameTutorial* tut = tutorial::GameTutorial::instance) {
        if (moveUp) tut->TutComplete();
        else tut->HideFocus();
    }
    Log::Info("ok 2: " + BoolText(canMove));
    if (services::AudioManager::instance) services::AudioManager::instance->PlaySound(services::AudioType::HeroMove);
    const float delta = moveUp ? step : -step;
    Log::Info("ok 3: " + BoolText(canMove));
    // Returns with the pick and the input lock still set; MoveCompleted needs the first, and the
    // second keeps the board still during the animation.
    MoveTween(moveUp, delta);
}

void GameController::AnswerRefusal(const std::vector<TileBlock*>& moving, bool up) {
    bump_.Bump(moving, up);
    PlayBlockedSound();
}

void GameController::MoveTween(bool moveUp, float delta) {
    const engine::Vector3 shift{0, delta, 0};
    // The first tween is appended and the others are joined to it, so the group moves as one body
    // instead of block after block.
    engine::Sequence sequence = engine::Tween::NewSequence();
    auto moveObject = [&sequence, shift](engine::SceneObject* object, bool first) {
        const engine::Tween t = engine::Tween::Move(object, object->Position() + shift, MoveDuration);
        if (first)
            sequence.Append(t);
        else
            sequence.Join(t);
    };
    auto moveBlock = [&moveObject](TileBlock* block, bool first) {
        moveObject(block->OwnerPtr(), first);
        // The actor standing on a block gets its own tween with the same shift, which keeps it on
        // the block as the block moves.
        if (actors::Entity* actor = block->entity.Get()) moveObject(actor->OwnerPtr(), false);
    };
    const std::vector<TileBlock*> moving = MovingSet();
    for (size_t i = 0; i < moving.size(); ++i) moveBlock(moving[i], i == 0);

    // The tween may finish after the scene's controller is gone; the Ref then reads as empty and
    // the completion is skipped.
    const engine::Ref<GameController> self(this);
    sequence.OnComplete([self, moveUp] {
        if (self) self->MoveCompleted(moveUp, true);
    });
}

void GameController::MoveCompleted(bool moveUp, bool canMove) {
    MapController* map = MapController::instance;
    TileBlock* picked = touchingTileBlock.Get();
    if (!picked || !map) {
        DropPick();
        return;
    }
    // One step up on screen is one cell further on both axes: (2, 3) becomes (3, 4) going up and
    // (1, 2) going down.
    const engine::Vector3Int shift = moveUp ? engine::Vector3Int{1, 1, 0} : engine::Vector3Int{-1, -1, 0};
    auto shiftCell = [map, shift](TileBlock* block) {
        // The old cell is kept because the map needs both cells to update its record of the block.
        const engine::Vector3Int old = block->posIntInTileMap;
        block->posIntInTileMap = old + shift;
        map->UpdateTileBlockOnMap(old, block->posIntInTileMap, block);
    };
    shiftCell(picked);
    Log::Info("ok 4: " + BoolText(canMove));
    TileBlock* encounterBlock = picked;
    for (const auto& member : picked->neighborTileBlocks) {
        if (!member) continue;
        shiftCell(member.Get());
        if (member->entity) encounterBlock = member.Get();
    }
    Log::Info("ok 5: " + BoolText(canMove));
    // Runs only after the whole group has its new cells, as the neighbour search reads them.
    // CheckPlayerMove declines when an actor stands next to the hero, which leaves that case to
    // PlayerAction.
    const bool walks = CheckPlayerMove();
    Log::Info("CheckEnemyMove:" + BoolText(walks) + " has:" + BoolText(static_cast<bool>(picked->entity)));
    // Input is unlocked here only if the hero neither walks nor acts; otherwise the lock is left
    // for the end of the hero's turn.
    if (!walks && !PlayerAction(encounterBlock)) blockTouch = false;
    // PlayerEndMoveEvent ignores events during play while a pick is set, so it has to be cleared
    // for the hero's turn to be able to end.
    touchingTileBlock.Reset();
}

// Both cells touching the block from above must be free or belong to its own group. For (2, 3)
// these are (2, 4) on the left and (3, 3) on the right. Without a map or a block the move is
// refused.
bool GameController::CheckCanMoveUp(TileBlock* tileBlock) {
    MapController* map = MapController::instance;
    if (!map || !tileBlock) return false;
    const engine::Vector3Int c = tileBlock->posIntInTileMap;
    TileBlock* upLeft = nullptr;
    TileBlock* upRight = nullptr;
    const bool foundLeft = map->HasTileBlockAt({c.x, c.y + 1, c.z}, upLeft);
    const bool foundRight = map->HasTileBlockAt({c.x + 1, c.y, c.z}, upRight);
    Log::Info("CheckCanMoveUp left:" + BoolText(foundLeft) + " right:" + BoolText(foundRight));
    // Group members move along, so they never stand in the way.
    const bool leftTaken = foundLeft && !tileBlock->HasNeighbor(upLeft);
    const bool rightTaken = foundRight && !tileBlock->HasNeighbor(upRight);
    Log::Info("CheckCanMoveUp 2 left:" + BoolText(leftTaken) + " right:" + BoolText(rightTaken));
    return !leftTaken && !rightTaken;
}

bool GameController::CheckCanMoveDown(TileBlock* tileBlock) {
    MapController* map = MapController::instance;
    if (!map || !tileBlock) return false;
    const engine::Vector3Int c = tileBlock->posIntInTileMap;
    TileBlock* downRight = nullptr;
    TileBlock* downLeft = nullptr;
    // For a block at (2, 3) the cells below are (2, 2) on the right and (1, 3) on the left.
    const bool foundRight = map->HasTileBlockAt({c.x, c.y - 1, c.z}, downRight);
    const bool foundLeft = map->HasTileBlockAt({c.x - 1, c.y, c.z}, downLeft);
    Log::Info("CheckCanMoveDown left 1:" + BoolText(foundLeft) + " right 1:" + BoolText(foundRight));
    // A member of the same group does not block the way, because it moves down in the same step.
    const bool leftTaken = foundLeft && !tileBlock->HasNeighbor(downLeft);
    const bool rightTaken = foundRight && !tileBlock->HasNeighbor(downRight);
    Log::Info("CheckCanMoveDown 2 left 1:" + BoolText(leftTaken) + " right 1:" + BoolText(rightTaken));
    return !leftTaken && !rightTaken;
}

}  // namespace core
