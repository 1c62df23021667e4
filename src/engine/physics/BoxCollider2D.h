// A rectangle collider: `size` in local units centred on the collider's offset, turned and scaled
// with its object.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};

    Shape2D WorldShape() const override;
};

}  // namespace engine
