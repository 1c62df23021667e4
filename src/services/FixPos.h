// Copies one object's position onto another once per run: the first scene that holds a FixPos
// measures `target` 0.1 s after its first frame (once the layout has settled) and keeps that
// position; every later load places `needFixPosOb` there at once.
//
// Contract: both transforms are set by the scene builder. `cachePos` lives for the run (per
// thread, as every static); (10000, 10000, 0) means not yet measured.
#pragma once

#include "engine/data/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace services {

class FixPos final : public engine::Behaviour {
public:
    static thread_local engine::Vector3 cachePos;
    static constexpr engine::Vector3 kUnmeasured{10000, 10000, 0};

    engine::Ref<engine::SceneObject> needFixPosOb;
    engine::Ref<engine::SceneObject> target;
    float test = 0;  // not used

protected:
    void OnStart() override;

private:
    engine::Routine Delay();
};

}  // namespace services
