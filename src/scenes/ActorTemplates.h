// The game scene's authored templates: the tile block and one template per actor kind, laid out
// the way the actor classes expect (skeleton, power badge, centre point; an item's picture as
// child 0 and its badge as child 1). Level maps choose among them by kind; the map's values
// (power, tag, enemy kind) are written into the copy made for each placed actor.
#pragma once

#include <string>

#include "core/LevelMap.h"
#include "engine/data/Result.h"
#include "engine/scene/Template.h"

namespace scenes {

// Pillar with its top face on the cell's diamond: sprite, touch collider and standing point.
engine::TemplatePtr TileBlockTemplate();

// The template for one actor placed by a level map, or an error for an unknown kind or enemy kind.
engine::Result<engine::TemplatePtr> ActorTemplate(const core::LevelMapActor& actor);

// Content path of the skeleton figure of an enemy kind name ("Lich" -> "skeletons/enemy_lich.json").
std::string EnemySkeletonPath(const std::string& enemyKind);

}  // namespace scenes
