// An actor for the puzzle-core tests that records the fights and walks asked of it.
#pragma once

#include "actors/Entity.h"
#include "core/TileBlock.h"

namespace board_test {

// An actor that only records what the encounter resolution asks of it.
class StandInActor : public actors::Entity {
public:
    int attacks = 0;
    float attackedWith = -1;
    int moves = 0;

    void Attack(actors::EntityDirect d, float opponent) override {
        ++attacks;
        attackedWith = opponent;
        entityDirect = d;
        entityState = actors::EntityState::Attack;
    }
    void Move(core::TileBlock*, core::TileBlock*) override { ++moves; }

protected:
    void OnStart() override {}
    void OnUpdate() override {}
};

}  // namespace board_test
