// A circle collider: `radius` in local units around the collider's offset. Under an unequal x/y
// scale the circle stays round, grown by the larger of the two scales.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    Shape2D WorldShape() const override;
};

}  // namespace engine
