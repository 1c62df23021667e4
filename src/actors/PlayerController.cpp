// The hero's entrance and its three walks; each walk moves the block records at its end only.
#include "actors/PlayerController.h"

#include <cmath>

#include "core/GameController.h"
#include "core/TileBlock.h"
#include "core/TileBlockHelper.h"
#include "engine/anim/Tween.h"
#include "engine/scene/World.h"
#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"

namespace actors {

// Each thread has its own pointer, so a hero created on one thread is not seen from another.
thread_local PlayerController* PlayerController::instance = nullptr;

PlayerController::PlayerController() : startMoveSpeedUp(10), startMoveSpeedDown(8) {}

void PlayerController::OnCreate() {
    instance = this;
    services::RegisterListener(this, services::EventID::ZeusEndAttack,
                               services::Listener::Bind(this, &PlayerController::ZeusEndAttackEvent));
    services::RegisterListener(this, services::EventID::ZeusDie,
                               services::Listener::Bind(this, &PlayerController::ZeusDieEvent));
}

void PlayerController::OnDestroy() {
    // Cleared only while it still points here; a newer hero that has already registered itself
    // keeps the pointer.
    if (instance == this) instance = nullptr;
}

void PlayerController::OnStart() {
    entityType = EntityType::Player;
    Entity::OnStart();
    // Without a block there is no entrance, and so no StartGame call from the hero.
    if (core::TileBlock* block = NearestTileBlock()) {
        block->PlayerStraighTowards();
        StartRoutine(MoveStart(block));
    }
}

// The block starts two units below home, rises towards half a unit above it, then settles back,
// and only then does the game start. With home at y = 3 it starts at 1, the hero appears once it
// reaches 2.5, it turns at about 3.49 and is finally set to exactly 3.
engine::Routine PlayerController::MoveStart(engine::Ref<core::TileBlock> tileBlock) {
    const engine::Vector3 tmpParentPos = tileBlock->Position();
    const engine::Vector3 tmpParentPos1(tmpParentPos.x, tmpParentPos.y - 0.5f, 0);
    engine::Vector3 tmpParentPos2(tmpParentPos.x, tmpParentPos.y + 0.5f, 0);

    // Out of sight while the board shows itself.
    const engine::Vector3 away(10000, 10000, 0);
    tileBlock->Owner().SetPosition(away);
    Owner().SetPosition(away);
    co_await engine::WaitSeconds(0.5f);
    // The block may have been destroyed during the wait; the loop below tests it again on each
    // frame for the same reason.
    if (!tileBlock) co_return;

    tileBlock->Owner().SetPosition({tmpParentPos.x, tmpParentPos.y - 2, 0});
    bool setPlayerPos = false;
    bool moveDown = false;
    float speed = startMoveSpeedUp;
    co_await engine::NextFrame();

    while (tileBlock) {
        engine::SceneObject& blockObject = tileBlock->Owner();
        // The share of the remaining gap closed this frame. At speed 10 a frame of 0.02 s closes a
        // fifth of it; a frame longer than 0.1 s is clamped to 1, so the block lands on the target
        // and does not overshoot.
        const float f = engine::Mathf::Clamp01(GetWorld().Time().deltaTime * speed);
        const engine::Vector3 pos = engine::Vector3::Lerp(blockObject.Position(), tmpParentPos2, f);
        blockObject.SetPosition(pos);
        // The hero shows up half a cell below home and rides the block from then on.
        if (pos.y >= tmpParentPos1.y || setPlayerPos) {
            const engine::SceneObject* spot = tileBlock->neoPointTf.Get();
            Owner().SetPosition(spot ? spot->Position() : pos);
            setPlayerPos = true;
        }
        // Closing a share of the gap approaches the target without quite reaching it, hence the
        // 0.01 tolerance here and at the end of the settle.
        if (std::fabs(pos.y - tmpParentPos2.y) <= 0.01f && !moveDown) {
            tmpParentPos2 = tmpParentPos;
            moveDown = true;
            speed = startMoveSpeedDown;
        }
        if (moveDown && std::fabs(pos.y - tmpParentPos.y) <= 0.01f) {
            blockObject.SetPosition(tmpParentPos);
            if (core::GameController* gc = core::GameController::instance) gc->StartGame();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void PlayerController::WalkTo(core::TileBlock* to, float duration, std::function<void()> arrived) {
    // The end point is read once, when the walk starts, so a block that moves later is not
    // followed. A block without a standing point is walked to at its own position.
    const engine::SceneObject* spot = to->neoPointTf.Get();
    const engine::Vector3 end = spot ? spot->Position() : to->Position();
    engine::Tween::Move(engine::Ref<engine::SceneObject>(&Owner()), end, duration).OnComplete(std::move(arrived));
}

void PlayerController::TakeBlock(core::TileBlock* from, core::TileBlock* to) {
    // The old record is cleared before the new one is written, so a walk that ends on the block it
    // began on still leaves the hero recorded there.
    if (from) from->entity = nullptr;
    to->entity = this;
    to->PlayerStraighTowards();
    if (from) from->AddNeighbor(to);
    currentTileBlockOn = to;
}

void PlayerController::PostPlayerEndMove(core::TileBlock* block) {
    services::PostEvent(this, services::EventID::PlayerEndMove, services::BoxRef(block));
}

void PlayerController::Move(core::TileBlock* attacker, core::TileBlock* attacked) {
    if (!attacked) return;
    Entity::Move(attacker, attacked);
    WalkAndTake(attacker, attacked, static_cast<float>(core::TileBlockHelper::Distance(attacker, attacked)));
}

void PlayerController::MoveToNeighbor(core::TileBlock* currentBlock, core::TileBlock* targetBlock_) {
    if (!targetBlock_) return;
    Entity::Move(currentBlock, targetBlock_);
    // A distance of 2 takes half a second here, against two seconds in Move and MoveToStaticItem,
    // which use the distance itself as the duration.
    WalkAndTake(currentBlock, targetBlock_, 0.25f * static_cast<float>(core::TileBlockHelper::Distance(currentBlock, targetBlock_)));
}

void PlayerController::WalkAndTake(core::TileBlock* fromBlock, core::TileBlock* toBlock, float duration) {
    // Held as Refs because either block may be gone by the time the walk ends. Without the target
    // the hero idles, but no record moves and no event is posted; without the start block only its
    // own update is skipped.
    const engine::Ref<core::TileBlock> from(fromBlock);
    const engine::Ref<core::TileBlock> to(toBlock);
    WalkTo(toBlock, duration, [this, from, to] {
        Idle();
        if (!to) return;
        TakeBlock(from.Get(), to.Get());
        PostPlayerEndMove(to.Get());
    });
}

void PlayerController::MoveToStaticItem(core::TileBlock* attacker, core::TileBlock* attacked) {
    if (!attacked) return;
    Entity::Move(attacker, attacked);
    const engine::Ref<core::TileBlock> from(attacker);
    const engine::Ref<core::TileBlock> to(attacked);
    const auto duration = static_cast<float>(core::TileBlockHelper::Distance(attacker, attacked));
    WalkTo(attacked, duration, [this, from, to] {
        Idle();
        if (!to) return;
        const engine::Ref<Entity> item = to->entity;
        // The kind is saved now because ProcessItem destroys every item but the princess, and
        // TakeBlock then replaces the block's entity with the hero.
        const EntityType type = item ? item->entityType : EntityType::None;
        if (item) ProcessItem(item.Get());
        TakeBlock(from.Get(), to.Get());
        // Kept for AnimCompleteHandle, which posts PlayerEndMove with it when the "victory"
        // animation ends.
        targetBlock = to;
        // A sword and the princess go on from the end of an animation instead.
        if (type != EntityType::Princess && type != EntityType::Sword) StartRoutine(DelayEntityActionIE(type, to));
    });
}

engine::Routine PlayerController::DelayEntityActionIE(EntityType type, engine::Ref<core::TileBlock> targetBlock_) {
    // After a key the padlocks fade meanwhile.
    co_await engine::WaitSeconds(type == EntityType::Key ? 1.0f : 0.5f);
    // Spikes or a trap may have used up the power. The hero then dies on the new block and
    // PlayerEndMove is not posted.
    if (point <= 0) {
        Die();
        co_return;
    }
    PostPlayerEndMove(targetBlock_.Get());
}

}  // namespace actors
