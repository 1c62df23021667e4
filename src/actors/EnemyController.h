// An enemy: joins the game controller's roster before its first frame, plays its death once, and
// when its death animation ends leaves the roster and checks whether the level is won.
//
// Contract: authored into level templates; the encounter resolution fights it through the Entity
// operations. Its own object is destroyed when "die" completes.
#pragma once

#include "actors/Entity.h"

namespace actors {

class EnemyController : public Entity {
public:
    void AnimCompleteHandle(engine::TrackEntry& trackEntry) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace actors
