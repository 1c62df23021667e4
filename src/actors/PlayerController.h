// The hero: its entrance with its rising block, its three walks, what items do to its power, the
// ends of a level as they reach it, and its side of the boss battle.
//
// Contract: one per level template, reached through `instance` while it lives. The encounter
// resolution (GameController) calls Move, MoveToNeighbor, MoveToStaticItem, AddPoint, Attack and
// Victory; the boss battle calls PrepareBossBattle and Guard. Every walk ends by moving the hero's
// record from the old block to the new one and posting PlayerEndMove with the new block.
// The walks live in PlayerController.cpp, the outcomes in PlayerControllerOutcomes.cpp.
#pragma once

#include <functional>
#include <string>

#include "actors/Entity.h"
#include "engine/data/Math.h"
#include "engine/time/Routine.h"
#include "services/EventParam.h"

namespace actors {

class PlayerController : public Entity {
public:
    inline static const std::string getSwordAnimName = "victory";
    inline static const std::string princessAnimName_1 = "princess_1";
    inline static const std::string princessAnimName_2 = "princess_2";
    static thread_local PlayerController* instance;

    PlayerController();

    // Rates of the entrance rise and settle, per second of an exponential approach.
    float startMoveSpeedUp;
    float startMoveSpeedDown;
    // Editor-set: where the princess stands after a rescue; the source of the poison effect.
    engine::Ref<engine::SceneObject> princessPoint;
    engine::Ref<engine::SceneObject> headPoint;

private:
    engine::Ref<core::TileBlock> targetBlock;

public:
    // ---- walks (PlayerController.cpp). Records move, and PlayerEndMove is posted, only when the
    // walk's tween completes.
    // Onto the block of an enemy just killed, already emptied by the encounter resolution.
    void Move(core::TileBlock* attacker, core::TileBlock* attacked) override;
    // Onto an empty block, four times faster than the other walks.
    void MoveToNeighbor(core::TileBlock* currentBlock, core::TileBlock* targetBlock);
    // Onto the block of an item or of the princess, and takes it.
    void MoveToStaticItem(core::TileBlock* attacker, core::TileBlock* attacked);
    engine::Routine DelayEntityActionIE(EntityType type, engine::Ref<core::TileBlock> targetBlock);

    // ---- outcomes (PlayerControllerOutcomes.cpp)
    void AnimCompleteHandle(engine::TrackEntry& trackEntry) override;
    void HandleAnimationStateEvent(engine::TrackEntry& trackEntry, const engine::SkeletonEvent& e) override;
    void AddPoint(float point, bool enemyDie) override;
    // The end-of-level celebration of a won level without the boss battle.
    void Victory();
    // The boss's projectile touched the hero.
    void Guard();
    void AttackBoss();
    // The boss battle puts the hero on its start column, facing the boss.
    void PrepareBossBattle(engine::Vector3 pos);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    friend struct PlayerControllerTestPeer;

    engine::Routine MoveStart(engine::Ref<core::TileBlock> tileBlock);
    // Walks to `to`'s standing point over `duration` and calls `arrived` on completion.
    void WalkTo(core::TileBlock* to, float duration, std::function<void()> arrived);
    // A plain walk onto a block: on arrival the hero idles, takes the block and ends the move.
    void WalkAndTake(core::TileBlock* from, core::TileBlock* to, float duration);
    // The hero's block records move from `from` to `to`, and `to` joins the hero's group.
    void TakeBlock(core::TileBlock* from, core::TileBlock* to);

    void ProcessItem(Entity* entity);
    void MultiplePoint(float point);
    void OpenPadLocks();
    engine::Routine CallUI();
    engine::Routine WinIE();
    void ZeusEndAttackEvent(engine::Behaviour* sender, const services::EventParam& param);
    void ZeusDieEvent(engine::Behaviour* sender, const services::EventParam& param);
    void PostPlayerEndMove(core::TileBlock* block);
};

}  // namespace actors
