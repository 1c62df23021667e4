// One stone pillar of the board: its grid cell, height layer, standing point, the actor on it and
// the hero's group it may belong to.
//
// Contract: made by MapController from the block template (which sets spriteRenderer and
// neoPointTf); the board writes posIntInTileMap and currentLayerIndex right after. Actors set
// `entity` and `lockPadItem` when they start; the hero's steps and the game controller change
// `entity` and the group. The scene owns the block; everyone else holds it through a Ref.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/data/Math.h"
#include "engine/scene/Ref.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRenderer.h"
#include "progress/Config.h"

namespace actors {
class Entity;
class StaticItem;
}  // namespace actors

namespace core {

class TileBlock : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

private:
    engine::SpritePtr normalSp;
    engine::SpritePtr normalHoldSp;
    engine::SpritePtr unlockSp;
    engine::SpritePtr unlockHoldSp;

public:
    // z is carried but every lookup ignores it.
    engine::Vector3Int posIntInTileMap = progress::Config::Vector3IntDefault;
    // Height layer at board creation, 0 = highest; a drag never changes it.
    int currentLayerIndex = 0;
    int instanceId = 0;
    engine::Ref<engine::SceneObject> neoPointTf;
    engine::Ref<actors::Entity> entity;
    engine::Ref<actors::StaticItem> lockPadItem;
    // Every other member of this block's group, never the block itself.
    std::vector<engine::Ref<TileBlock>> neighborTileBlocks;

private:
    engine::SpritePtr prevHoldSp;

public:
    // Called by the game controller for every block of a dragged group while the finger is down.
    void Holded();
    void UnHold();
    // Marks the block as reached by the hero.
    void PlayerStraighTowards();
    // Called on the hero's block: joins `otherTileBlock` to its group, both ways.
    void AddNeighbor(TileBlock* otherTileBlock);

    // A padlock stands on the block, as its actor or as its lockPadItem.
    bool IsPadLocked() const;
    bool HasNeighbor(const TileBlock* other) const;
    // The sprite shown now (tests and the held-state rules read it).
    engine::SpritePtr ShownSprite() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const engine::SpritePtr& sprite);
};

}  // namespace core
