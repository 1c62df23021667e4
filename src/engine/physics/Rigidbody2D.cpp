// Body registration with the physics world.
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

void Rigidbody2D::OnEnable() {
    registered_ = true;
    GetWorld().Physics().Register(this);
}

void Rigidbody2D::OnDisable() {
    registered_ = false;
    GetWorld().Physics().Unregister(this);
}

}  // namespace engine
