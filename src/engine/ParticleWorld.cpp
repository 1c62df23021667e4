// Placeholder of the ParticleWorld frame system.
#include "engine/ParticleWorld.h"

namespace engine {

void ParticleWorld::Step(World&) {}

}  // namespace engine
