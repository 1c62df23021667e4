// An item on a tile block (food, sword, key, padlock, spikes, trap): shows its value, some float
// gently, and wait for the hero, who applies and destroys them.
//
// Contract: authored into level templates with entityType and point set. The object's child 0
// carries the picture (a SpriteRenderer), child 1 is the badge's canvas holding pointTxt. Before
// its first frame the item stands on its nearest block; a padlock also joins the game
// controller's padLocks and locks its block.
#pragma once

#include "actors/Entity.h"
#include "engine/time/Routine.h"
#include "engine/draw/SpriteRenderer.h"

namespace actors {

class StaticItem : public Entity {
public:
    void Attack(EntityDirect _entityDirect, float point) override;
    void Die() override;
    void Idle() override;
    void Move(core::TileBlock* attacker, core::TileBlock* attacked) override;
    // The floating motion, for as long as the item exists.
    virtual engine::Routine DoMoveIE();

protected:
    void OnStart() override;
    void OnUpdate() override;

    // Child 0's sprite renderer, or null when the layout lacks it.
    engine::SpriteRenderer* Picture() const;
    // Floats `body` and the badge canvas (child 1) up 0.2 and back, 1.4 s a cycle.
    engine::Routine FloatIE(engine::Ref<engine::SceneObject> body);
};

}  // namespace actors
