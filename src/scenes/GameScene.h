// The authored scenes and the level templates they load. RegisterScenes is what every front end
// (the headless player, the desktop window, tests) calls before loading its first scene.
#pragma once

#include <string>
#include <string_view>

#include "core/LevelMap.h"
#include "engine/data/Result.h"
#include "engine/scene/Template.h"

namespace engine {
class World;
class Resources;
}  // namespace engine

namespace scenes {

struct GameSceneSetup {
    // When set, this map is played whatever level number is asked for (the player's --level-file).
    std::string levelFileText;
    std::string levelFileName;
    // Reads the external tilesets the map names, beside it (the front end knows where it is).
    core::TilesetReader levelFileTilesets;
    // The first-level tutorial offers its lessons (the window, the page and the headless tools all
    // do; tests of other things may leave them out). The overlay (ring and hand, drawn on the board)
    // is there either way, for hints.
    bool lessons = true;
};

// Registers the scenes ("Menu", build index 0, then "Game") and the loader that serves "Levels/Level{n}" from
// content/levels/Level{n}.tmj. Fails, in words, when the given level file does not load.
engine::Result<void> RegisterScenes(engine::World& world, const GameSceneSetup& setup = {});

// Builds the game scene into the current world (called by the world when "Game" loads).
void BuildGameScene(engine::World& world, bool lessons = true);

// The template of a level map's text, or why it is not a playable level, in words naming `name`.
// `tilesets` reads the external tilesets the map names, when an object takes its kind from one.
engine::Result<engine::TemplatePtr> LevelTemplateFromText(const std::string& name, std::string_view text,
                                                          const core::TilesetReader& tilesets = {});

// Loads and builds "Levels/Level{n}" without playing it, to tell a caller whether it exists and is sound.
engine::Result<void> CheckLevel(engine::World& world, int level);

}  // namespace scenes
