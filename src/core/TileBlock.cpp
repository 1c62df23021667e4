// One stone pillar of the board: its sprites, held state and the hero's group.
#include "core/TileBlock.h"

#include <algorithm>

#include "actors/Entity.h"
#include "actors/EntityType.h"
#include "core/ThemeController.h"

namespace core {

void TileBlock::OnCreate() {
    neighborTileBlocks.clear();
    if (ThemeController::instance) {
        const Theme theme = ThemeController::instance->GetTheme();
        normalSp = theme.tileBlockNormalSp;
        unlockSp = theme.tileBlockUnlockSp;
        normalHoldSp = theme.tileBlockNormalHoldSp;
        unlockHoldSp = theme.tileBlockUnlockHoldSp;
    }
    Show(normalSp);
}

void TileBlock::OnEnable() {
    instanceId = Owner().InstanceId();
    neighborTileBlocks.clear();
}

void TileBlock::OnDisable() { Show(normalSp); }

void TileBlock::Show(const engine::SpritePtr& sprite) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
}

engine::SpritePtr TileBlock::ShownSprite() const { return spriteRenderer ? spriteRenderer->sprite : nullptr; }

void TileBlock::Holded() {
    // Comparing with the shown sprite is what makes a second call harmless: a held sprite is
    // neither the normal nor the unlocked one.
    const engine::SpritePtr shown = ShownSprite();
    if (shown == unlockSp) {
        prevHoldSp = shown;
        Show(unlockHoldSp);
    } else if (shown == normalSp) {
        prevHoldSp = shown;
        Show(normalHoldSp);
    }
}

void TileBlock::UnHold() {
    if (prevHoldSp && prevHoldSp != ShownSprite()) {
        Show(prevHoldSp);
        prevHoldSp = nullptr;
    }
}

void TileBlock::PlayerStraighTowards() { Show(unlockSp); }

bool TileBlock::HasNeighbor(const TileBlock* other) const {
    if (!other) return false;
    return std::any_of(neighborTileBlocks.begin(), neighborTileBlocks.end(),
                       [other](const engine::Ref<TileBlock>& n) { return n.Get() == other; });
}

void TileBlock::AddNeighbor(TileBlock* otherTileBlock) {
    if (!otherTileBlock) return;
    // A copy, because the loops below grow the lists they would otherwise walk.
    std::vector<TileBlock*> group{this};
    for (const auto& n : neighborTileBlocks)
        if (n) group.push_back(n.Get());
    for (TileBlock* member : group)
        if (member != otherTileBlock && !member->HasNeighbor(otherTileBlock))
            member->neighborTileBlocks.emplace_back(otherTileBlock);
    for (TileBlock* member : group)
        if (member != otherTileBlock && !otherTileBlock->HasNeighbor(member))
            otherTileBlock->neighborTileBlocks.emplace_back(member);
}

bool TileBlock::IsPadLocked() const {
    if (lockPadItem) return true;
    const actors::Entity* e = entity.Get();
    return e && e->entityType == actors::EntityType::PadLock;
}

}  // namespace core
