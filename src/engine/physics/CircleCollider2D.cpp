// The circle's centre and radius in world units.
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

Shape2D CircleCollider2D::WorldShape() const {
    const Vector3 s = Owner().LossyScale();
    const float grow = std::max(std::fabs(s.x), std::fabs(s.y));
    return Shape2D::Circle(ToWorld(offset), radius * grow);
}

}  // namespace engine
