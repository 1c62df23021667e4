// Placeholder of the PhysicsWorld frame system.
#include "engine/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Step(World&) {}

}  // namespace engine
