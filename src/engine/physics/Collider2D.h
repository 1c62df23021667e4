// Base of the 2D colliders: a shape attached to a scene object, found by point queries and, when it
// or the other side is a trigger, reported in trigger contacts.
//
// A collider takes part while it is enabled on an object active in the hierarchy: it joins the
// object's World::Physics() in OnEnable and leaves in OnDisable (which also runs before it is
// destroyed), so an inactive object is never found. Its shape follows the object's world position,
// rotation and scale at the moment it is asked; nothing is cached across frames.
// The collider's tag is its scene object's tag.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/physics/Bounds2D.h"
#include "engine/data/Math.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    bool isTrigger = false;
    Vector2 offset;  // local units, before the object's scale and rotation

    const std::string& Tag() const { return Owner().Tag(); }
    bool CompareTag(const std::string& tag) const { return Owner().CompareTag(tag); }

    // The shape in world units now.
    virtual Shape2D WorldShape() const = 0;
    bool OverlapPoint(Vector2 worldPoint) const { return WorldShape().Contains(worldPoint); }
    Bounds2D Bounds() const { return WorldShape().Bounds(); }

    // The body that moves this collider: a Rigidbody2D taking part on the object itself or on the
    // nearest ancestor that has one; null for a static collider.
    Rigidbody2D* AttachedRigidbody() const;

    // True between OnEnable and OnDisable; the physics world reads it.
    bool Registered() const { return registered_; }

protected:
    void OnEnable() final;
    void OnDisable() final;
    // Local point (offset already applied by the caller) to world.
    Vector2 ToWorld(Vector2 local) const;

private:
    bool registered_ = false;
};

}  // namespace engine
