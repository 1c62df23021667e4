// Placeholder of the AnimationSystem frame system.
#include "engine/AnimationSystem.h"

namespace engine {

void AnimationSystem::Step(World&) {}

}  // namespace engine
