// Stepping the registered particle systems, and when the next one finishes.
#include "engine/draw/ParticleWorld.h"

#include <algorithm>
#include <limits>

#include "engine/draw/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

void ParticleWorld::Register(ParticleSystem* system) {
    auto at = std::lower_bound(systems_.begin(), systems_.end(), system,
                               [](const ParticleSystem* a, const ParticleSystem* b) { return a->InstanceId() < b->InstanceId(); });
    if (at != systems_.end() && *at == system) return;
    systems_.insert(at, system);
}

void ParticleWorld::Unregister(ParticleSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void ParticleWorld::Step(World& world) {
    // A finishing system may deactivate or destroy objects, and so change the list.
    std::vector<Ref<ParticleSystem>> snapshot(systems_.begin(), systems_.end());
    for (const Ref<ParticleSystem>& s : snapshot)
        if (s && s->IsActiveAndEnabled()) s->Simulate(world);
}

double ParticleWorld::NextDue(const World& world) const {
    double due = std::numeric_limits<double>::infinity();
    for (const ParticleSystem* s : systems_) due = std::min(due, world.ScaledToUnscaled(s->FinishTime()));
    return due;
}

}  // namespace engine
