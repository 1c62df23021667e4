// The game scene's loop and shared level state: reads the touch, drags a tower one step up or
// down, and after every move or hero step decides what the hero does next.
//
// Contract: one per game scene, reached through `instance`. Actors write the roster fields
// (allEnemies, hasEnemy, padLocks, hasPrincess) when they start and die; the hero calls
// StartGame when its entrance ends and GameOver when the level is decided, and reads endGame.
// The encounter operations run from the dispatcher (PlayerEndMove, EnemyDied) and from the
// move's completion; they live in GameControllerEncounter.cpp.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/GameState.h"
#include "core/TowerBump.h"
#include "engine/scene/Behaviour.h"
#include "engine/data/Math.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "services/EventParam.h"

namespace actors {
class EnemyController;
class StaticItem;
}  // namespace actors

namespace core {

class TileBlock;

class GameController : public engine::Behaviour {
public:
    static thread_local GameController* instance;

    std::vector<engine::Ref<actors::EnemyController>> allEnemies;
    bool hasEnemy = false;
    std::vector<engine::Ref<actors::StaticItem>> padLocks;
    bool hasPrincess = false;
    // Added to the grid's cell height for one drag step; the level builder authors 0.
    float offsetMove = 0.16f;
    float timeScale = 1;

private:
    engine::Ref<TileBlock> attackedTileBlock;
    engine::Ref<TileBlock> tileBlockAttacker;

public:
    engine::Ref<TileBlock> touchingTileBlock;
    GameState currentGameState = GameState::None;

private:
    engine::Vector3 currentPos;
    bool blockTouch = false;
    // Wall clock, ms since 1970.
    std::int64_t lastTimeTouch = 0;

public:
    // An accepted drag: the picked tower's cell before it moved, and the direction.
    struct MoveRecord {
        engine::Vector3Int cell;
        bool up = true;
    };
    // The accepted drags of this attempt, in order (a hint replays them to find the board).
    std::vector<MoveRecord> movesMade;

    bool tutMoveUp = false;
    bool touchDown = false;
    bool endGame = false;

    void StartGame();
    void GameOver(bool win);

    // Input is locked from a pick until the hero's turn is over.
    bool IsTouchBlocked() const { return blockTouch; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    friend struct GameControllerTestPeer;
    using NeighborRecords = std::vector<std::pair<TileBlock*, std::vector<TileBlock*>>>;

    // ---- dragging
    void TouchDown();
    void HoldTouch();
    void ReleaseTouch();
    std::vector<TileBlock*> MovingSet() const;
    void DropPick();
    void MoveTween(bool moveUp, float delta);
    void MoveCompleted(bool moveUp, bool canMove);
    bool CheckCanMoveUp(TileBlock* tileBlock);
    bool CheckCanMoveDown(TileBlock* tileBlock);
    std::int64_t Now() const;

    // ---- encounter resolution
    void PlayerEndMoveEvent(engine::Behaviour* sender, const services::EventParam& param);
    void EnemyDiedEvent(engine::Behaviour* sender, const services::EventParam& param);
    engine::Routine EnemyDiedIE();
    bool PlayerAction(TileBlock* _touchTileBlock);
    bool CheckPlayerMove();
    NeighborRecords GetNeighbors(const std::vector<TileBlock*>& tbs) const;
    void GetAllNeighbors(TileBlock* tbs, std::vector<TileBlock*>& emptyTbs, std::vector<TileBlock*>& hasEntityTbs,
                         int layer) const;
    // The hero's block H, or null when there is no hero standing on one.
    TileBlock* HeroTileBlock() const;

    // The answer to a refused drag; only the look.
    void AnswerRefusal(const std::vector<TileBlock*>& moving, bool up);
    TowerBump bump_;
};

}  // namespace core
