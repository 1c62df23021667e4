// Placeholder of the PhysicsWorld frame system; filled in by its own change.
#pragma once

#include "engine/FrameSystem.h"

namespace engine {

class PhysicsWorld final : public FrameSystem {
public:
    void Step(World& world) override;
};

}  // namespace engine
