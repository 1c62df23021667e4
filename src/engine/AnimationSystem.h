// Placeholder of the AnimationSystem frame system; filled in by its own change.
#pragma once

#include "engine/FrameSystem.h"

namespace engine {

class AnimationSystem final : public FrameSystem {
public:
    void Step(World& world) override;
};

}  // namespace engine
