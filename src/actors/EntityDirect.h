// The facing of an actor's art: drawn facing right, mirrored for Left.
#pragma once

namespace actors {

enum class EntityDirect { None = 0, Right = 1, Left = 2 };

}  // namespace actors
