// Steps the particle systems of a World: owned by the World (World::Particles()), stepped at step 6
// of the frame after the skeletons. Systems register in OnEnable and leave in OnDisable; this
// class never owns them. Systems are stepped in creation order.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace engine {

class ParticleSystem;

class ParticleWorld final : public FrameSystem {
public:
    void Step(World& world) override;
    // Unscaled time at which the first playing system finishes by itself (a non-looping one at the
    // end of duration + lifetime, a stopped one when its last particle dies).
    double NextDue(const World& world) const override;

    size_t SystemCount() const { return systems_.size(); }

    // Called by ParticleSystem from OnEnable / OnDisable only.
    void Register(ParticleSystem* system);
    void Unregister(ParticleSystem* system);

private:
    std::vector<ParticleSystem*> systems_;  // sorted by instance id
};

}  // namespace engine
