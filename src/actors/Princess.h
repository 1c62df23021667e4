// The princess of a rescue level: idles on her block, plays "lose" when the hero dies, and plays
// the two-part rescue beside the hero when reached. She never fights and never dies.
//
// Contract: authored into rescue level templates with entityType Princess; reached through
// `instance` while her object is active (the boss battle hides her). The hero calls SetWin.
#pragma once

#include <string>

#include "actors/Entity.h"
#include "engine/data/Math.h"
#include "services/EventParam.h"

namespace actors {

class Princess : public Entity {
public:
    inline static const std::string loseAnimName = "lose";
    inline static const std::string princessAnimName_1 = "princess_1";
    inline static const std::string princessAnimName_2 = "princess_2";
    static thread_local Princess* instance;

private:
    engine::Vector3 newPos;
    engine::Vector3 oldPos;

public:
    // Called by the hero when its own "princess_1" ends, with where she is to stand beside it.
    void SetWin(engine::Vector3 pos);

    void AnimCompleteHandle(engine::TrackEntry& trackEntry) override;
    void Attack(EntityDirect _entityDirect, float point) override;
    void Die() override;
    void Idle() override;
    void Move(core::TileBlock* attacker, core::TileBlock* attacked) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void PlayerDieEvent(engine::Behaviour* sender, const services::EventParam& param);
};

}  // namespace actors
