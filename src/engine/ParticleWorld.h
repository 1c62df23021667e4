// Placeholder of the ParticleWorld frame system; filled in by its own change.
#pragma once

#include "engine/FrameSystem.h"

namespace engine {

class ParticleWorld final : public FrameSystem {
public:
    void Step(World& world) override;
};

}  // namespace engine
