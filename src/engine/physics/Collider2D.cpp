// Collider registration with the physics world and the attached-body lookup.
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace engine {

// Joins the world's physics on enable and leaves it on disable, with registered_ kept in step for
// other code to read.
void Collider2D::OnEnable() {
    registered_ = true;
    GetWorld().Physics().Register(this);
}

void Collider2D::OnDisable() {
    registered_ = false;
    GetWorld().Physics().Unregister(this);
}

// A body that is not registered is passed over and the climb continues, so a higher ancestor's
// body can take its place.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
    for (SceneObject* o = OwnerPtr(); o; o = o->Parent())
        for (const auto& b : o->Behaviours())
            if (auto* body = dynamic_cast<Rigidbody2D*>(b.get()); body && body->Registered()) return body;
    return nullptr;
}

Vector2 Collider2D::ToWorld(Vector2 local) const { return Owner().TransformPoint({local.x, local.y, 0}).XY(); }

}  // namespace engine
