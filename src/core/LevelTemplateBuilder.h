// Turns a level map read from Tiled into the level template the level manager instantiates: the
// Level root, the grid with its painted tile map and the map behaviour, and every actor placed
// where the map puts it. The actor templates themselves (hero, enemies, items) are the game
// scene's authored content and are handed in.
#pragma once

#include <functional>
#include <string>

#include "core/LevelMap.h"
#include "engine/data/Math.h"
#include "engine/data/Result.h"
#include "engine/scene/Template.h"

namespace core {

struct LevelContent {
    engine::TemplatePtr tileBlockPf;
    engine::Vector2 cellSize{1, 0.5f};
    // The template for one actor of the map, or why the game has none for what the map names.
    std::function<engine::Result<engine::TemplatePtr>(const LevelMapActor& actor)> actorTemplate;
};

// Checks the map against the rules a playable level needs (one hero, every actor standing on a
// painted tile, known kinds) and builds the template named `name`; otherwise what is wrong, in words.
engine::Result<engine::TemplatePtr> BuildLevelTemplate(const std::string& name, const LevelMap& map, const LevelContent& content);

// Where an actor placed at fractional board point (x, y) stands in the level's space: a point in
// the middle of cell (x, y)'s diamond lands on that cell's block position.
engine::Vector3 ActorPosition(engine::Vector2 cellSize, float x, float y);

}  // namespace core
