// Facing and distance between two tile blocks.
#include "core/TileBlockHelper.h"

#include "actors/Entity.h"
#include "actors/EntityType.h"
#include "core/TileBlock.h"

namespace core {

using actors::EntityDirect;

// Derives facing and distance from the x and y of two cells, and classifies a block by the actor
// on it. The block overloads deal with null and then hand their cells to the cell overloads. In a
// shared column a smaller y means Right, so (2,3) to (2,1) faces Right; otherwise x decides, and
// equal cells give Right.
EntityDirect TileBlockHelper::Direct(engine::Vector3Int s, engine::Vector3Int t) {
    if (s.y == t.y) return t.x < s.x ? EntityDirect::Left : EntityDirect::Right;
    if (s.x == t.x) return t.y < s.y ? EntityDirect::Right : EntityDirect::Left;
    return t.x < s.x ? EntityDirect::Left : EntityDirect::Right;
}

EntityDirect TileBlockHelper::Direct(const TileBlock* source, const TileBlock* target) {
    if (!source || !target) return EntityDirect::Right;
    return Direct(source->posIntInTileMap, target->posIntInTileMap);
}

int TileBlockHelper::Distance(engine::Vector3Int s, engine::Vector3Int t) {
    const int dx = s.x - t.x;
    const int dy = s.y - t.y;
    // From (1,1) to (3,2) this is 4 + 1 = 5, so limits must be squared too.
    return dx * dx + dy * dy;
}

int TileBlockHelper::Distance(const TileBlock* source, const TileBlock* target) {
    if (!source || !target) return 0;
    return Distance(source->posIntInTileMap, target->posIntInTileMap);
}

bool TileBlockHelper::IsEnemyOrItem(const TileBlock* source) {
    if (!source) return false;
    const actors::Entity* e = source->entity.Get();
    if (!e) return false;
    return e->entityType != actors::EntityType::Player && e->entityType != actors::EntityType::None;
}

}  // namespace core
