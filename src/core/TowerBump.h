// The board's answer to a refused drag: the towers bump against what blocks them and come back,
// and a padlocked tower shakes its padlock. Only the look: every object ends exactly where it
// started, no rule reads these tweens, and the input lock is never held for them.
//
// Contract: owned by the GameController. Bump and Shake are called when a gesture is refused;
// Settle is called before every new pick, so a tower grabbed mid-bump is measured from its rest
// position, never from a point of the bump.
#pragma once

#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/data/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace core {

class TileBlock;

class TowerBump {
public:
    static constexpr float kBumpDistance = 0.12f;  // world units toward the refused move
    static constexpr float kBumpOut = 0.06f;       // seconds out, then back
    static constexpr float kBumpBack = 0.1f;
    static constexpr float kShakeAngle = 14;       // degrees either way
    static constexpr float kShakeStep = 0.045f;    // seconds per swing; four swings

    // The moving set (a tower, or the hero's group) and the actors standing on it.
    void Bump(const std::vector<TileBlock*>& moving, bool up);
    // The padlock picture on a padlocked tower.
    void Shake(TileBlock* padlocked);
    // Ends any bump or shake at once, everything at its rest place.
    void Settle();
    bool Active() const;

private:
    struct Rest {
        engine::Ref<engine::SceneObject> object;
        engine::Vector3 position;
        float rotation = 0;
    };
    void Remember(engine::SceneObject* object);

    std::vector<Rest> rest_;
    std::vector<engine::Sequence> running_;
};

}  // namespace core
