// Turns a level map read from Tiled into the level template the level manager instantiates: the
// Level root, the grid with its painted tile map and the map behaviour, and every actor placed
// where the map puts it. The actor templates themselves (hero, enemies, items) are the game
// scene's authored content and are handed in.
#pragma once

#include <functional>
#include <string>

#include "core/LevelMap.h"
#include "engine/data/Math.h"
#include "engine/scene/Template.h"

namespace core {

struct LevelContent {
    engine::TemplatePtr tileBlockPf;
    engine::Vector2 cellSize{1, 0.5f};
    // The template for one actor of the map; null with `error` set when the map names something
    // the game has no template for.
    std::function<engine::TemplatePtr(const LevelMapActor& actor, std::string& error)> actorTemplate;
};

struct LevelTemplateResult {
    engine::TemplatePtr level;
    std::string error;  // empty on success
};

// Checks the map against the rules a playable level needs (one hero, every actor standing on a
// painted tile, known kinds) and builds the template named `name`.
LevelTemplateResult BuildLevelTemplate(const std::string& name, const LevelMap& map, const LevelContent& content);

// Where an actor placed at fractional board point (x, y) stands in the level's space: a point in
// the middle of cell (x, y)'s diamond lands on that cell's block position.
engine::Vector3 ActorPosition(engine::Vector2 cellSize, float x, float y);

}  // namespace core
