// Building level templates from Tiled maps.
#include "core/LevelTemplateBuilder.h"

#include <cmath>
#include <set>
#include <tuple>

#include "actors/EntityType.h"
#include "core/Level.h"
#include "core/LevelTheme.h"
#include "core/MapController.h"
#include "engine/draw/Grid.h"
#include "engine/scene/SceneObject.h"
#include "engine/draw/Tilemap.h"
#include "engine/scene/World.h"

namespace core {

namespace {

std::string Describe(const LevelMapActor& a) {
    return "object " + std::to_string(a.id) + (a.name.empty() ? "" : " ('" + a.name + "')");
}

// Reports the first problem found: the board, then the theme, then the actors in map order, and
// last the number of heroes, which is known only after all actors are counted.
std::string Check(const LevelMap& map) {
    // Keyed by x and y alone, so a cell painted twice counts once and each actor's cell can be
    // looked up directly.
    std::set<std::tuple<int, int>> painted;
    for (const engine::Vector3Int& c : map.cells) painted.insert({c.x, c.y});
    if (painted.empty()) return "the board has no painted tiles";
    // An empty theme is allowed and means that the level sets none.
    if (!map.theme.empty() && !ThemeFromName(map.theme))
        return "the map's theme '" + map.theme + "' is not one of Theme1, Theme2, Theme3";
    int heroes = 0;
    for (const LevelMapActor& a : map.actors) {
        const auto type = actors::EntityTypeFromName(a.type);
        if (!type || *type == actors::EntityType::None)
            return Describe(a) + " has the kind '" + a.type +
                   "'; kinds are Player, Enemy, Princess, Food, Sword, Key, PadLock, Spikes, Trap";
        if (*type == actors::EntityType::Player) ++heroes;
        // Rounds down instead of cutting off the fraction: -0.3 must give cell -1, while a plain
        // cast would give 0 and place the actor on a cell it is not in.
        const int x = static_cast<int>(std::floor(a.cellX)), y = static_cast<int>(std::floor(a.cellY));
        if (!painted.count({x, y}))
            return Describe(a) + " stands off the board (at Tiled column " + std::to_string(a.col) + ", row " +
                   std::to_string(a.row) + ", where no tile is painted)";
    }
    if (heroes != 1) return "the map must place exactly one Player, it places " + std::to_string(heroes);
    return "";
}

}  // namespace

engine::Vector3 ActorPosition(engine::Vector2 cellSize, float x, float y) {
    // The cell's block stands at its origin corner plus (0, 0.5); the middle of its diamond is
    // half a cell in from that corner along both axes.
    const float cx = x - 0.5f, cy = y - 0.5f;
    // With a cell size of (1, 0.5), the point (2.5, 3.5) is first moved to (2, 3). Then x is (2 -
    // 3) * 0.5 = -0.5 and y is (2 + 3) * 0.25 + 0.5 = 1.75, the block position of cell (2, 3).
    return {(cx - cy) * cellSize.x * 0.5f, (cx + cy) * cellSize.y * 0.5f + 0.5f, 0};
}

// Everything that can be refused is settled here, before the template is made: the map's rules,
// the tile block and a template for each actor. The build function below has no way to return an
// error.
engine::Result<engine::TemplatePtr> BuildLevelTemplate(const std::string& name, const LevelMap& map,
                                                       const LevelContent& content) {
    if (std::string wrong = Check(map); !wrong.empty()) return engine::Error{std::move(wrong)};
    if (!content.tileBlockPf) return engine::Error{"the game has no tile block template"};
    std::vector<std::pair<engine::TemplatePtr, engine::Vector3>> actors;
    for (const LevelMapActor& a : map.actors) {
        // Without a lookup function the result is an empty template, which ends in the "no
        // template" error below.
        engine::Result<engine::TemplatePtr> t = content.actorTemplate
                                                    ? content.actorTemplate(a)
                                                    : engine::Result<engine::TemplatePtr>(engine::TemplatePtr());
        if (!t) return engine::Error{Describe(a) + ": " + t.error()};
        if (!*t) return engine::Error{Describe(a) + ": the game has no template for '" + a.type + "'"};
        actors.emplace_back(std::move(*t), ActorPosition(content.cellSize, a.cellX, a.cellY));
    }
    // The build function captures copies, so the template does not depend on the caller's map or
    // content staying alive.
    const LevelMap board = map;
    const LevelContent parts = content;
    return engine::MakeTemplate(name, [board, parts, actors](engine::SceneObject& root) {
        engine::World& world = root.GetWorld();
        // The theme goes first: the blocks read it when the map behaviour builds them.
        auto* theme = root.AddBehaviour<LevelTheme>();
        // For an unnamed theme the default value stays and `hasTheme` is false, so LevelTheme
        // leaves the scene's current theme alone.
        if (const auto t = ThemeFromName(board.theme)) theme->theme = *t;
        theme->hasTheme = !board.theme.empty();
        auto* level = root.AddBehaviour<Level>();
        if (!board.quest.empty()) level->authoredQuest = board.quest;

        engine::SceneObject* gridObject = world.CreateObject("Grid", &root);
        auto* grid = gridObject->AddBehaviour<engine::Grid>();
        grid->cellSize = parts.cellSize;
        engine::SceneObject* tilemapObject = world.CreateObject("Tilemap", gridObject);
        auto* tilemap = tilemapObject->AddBehaviour<engine::Tilemap>();
        for (const engine::Vector3Int& c : board.cells) tilemap->SetTile(c);
        // The tiles are already set when the map behaviour is added. Its grid, tile map and block
        // template are assigned after AddBehaviour returns, so they cannot be used while it is
        // being added.
        auto* mapController = gridObject->AddBehaviour<MapController>();
        mapController->grid = grid;
        mapController->tilemap = tilemap;
        mapController->tileBlockPf = parts.tileBlockPf;

        engine::SceneObject* actorsRoot = world.CreateObject("Actors", &root);
        // Positions were worked out when the template was built, so each level made from it places
        // its actors at the same points.
        for (const auto& [t, position] : actors) world.Instantiate(*t, position, 0, actorsRoot);
    });
}

}  // namespace core
