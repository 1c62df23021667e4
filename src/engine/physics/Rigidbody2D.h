// Marks an object (and the colliders on it and below it) as a moving body for trigger contacts.
//
// Bodies are kinematic: they move only because code or a tween moves their transform; the engine
// applies no forces. Contacts are looked for only while at least one body takes part (enabled on
// an active object), so a scene of static colliders costs nothing per frame.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class Rigidbody2D final : public Behaviour {
public:
    bool isKinematic = true;

    bool Registered() const { return registered_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

}  // namespace engine
