// The designer's check of a level map: every problem at once, in words.
#include "core/LevelCheck.h"

#include <cmath>
#include <map>
#include <tuple>

#include "actors/EnemyType.h"
#include "actors/EntityType.h"
#include "core/LevelMapParts.h"
#include "core/LevelTheme.h"

namespace core {

namespace {

// Goes through a parsed map, cells first and then actors, and collects a sentence for each fault
// instead of stopping at the first. The cells build the record of painted towers that the actors
// are then checked against, so the cell pass has to come first. A missing hero, or padlocks
// without a key, can only be told once the last actor has been seen.
std::string Describe(const LevelMapActor& a) { return mapparts::DescribeObject(a.id, a.name); }

// Tiled's column and row of a board cell, as the editor shows them.
std::string TileWords(const LevelMap& map, int x, int y) {
    // Undoes LevelMap::TileCell. On a map 10 wide and 8 high, cell (5, 7) gives column 10 - 1 - 7
    // = 2 and row 8 - 1 - 5 = 2.
    return "the tile at column " + std::to_string(map.width - 1 - y) + ", row " + std::to_string(map.height - 1 - x);
}

}  // namespace

std::vector<std::string> FindLevelProblems(const LevelMap& map) {
    std::vector<std::string> problems;
    std::map<std::tuple<int, int>, int> painted;  // cell -> times painted
    // Screen column (x - y) -> the first tile standing in it.
    std::map<int, engine::Vector3Int> columns;
    for (const engine::Vector3Int& c : map.cells) {
        // A cell painted again is skipped, or it would be reported as sharing a screen column with
        // itself.
        if (++painted[{c.x, c.y}] != 1) continue;
        // emplace keeps the first tile of a column, so later ones are compared with that one:
        // cells (3, 1) and (4, 2) both give 2 and clash.
        const auto [it, fresh] = columns.emplace(c.x - c.y, c);
        if (!fresh)
            problems.push_back(TileWords(map, c.x, c.y) + " stands in the same screen column as " +
                               TileWords(map, it->second.x, it->second.y) +
                               "; keep one tower per column, or towers can slide onto each other");
    }
    if (painted.empty()) problems.push_back("the board has no painted tiles");
    if (!map.theme.empty() && !ThemeFromName(map.theme))
        problems.push_back("the map's theme '" + map.theme + "' is not one of Theme1, Theme2, Theme3");

    const LevelMapActor* hero = nullptr;
    const LevelMapActor* key = nullptr;
    std::vector<const LevelMapActor*> padlocks;
    // Per tower: the actor standing there and the padlock locking it.
    std::map<std::tuple<int, int>, const LevelMapActor*> standing, locking;
    for (const LevelMapActor& a : map.actors) {
        const auto type = actors::EntityTypeFromName(a.type);
        if (!type || *type == actors::EntityType::None) {
            problems.push_back(Describe(a) + " has the kind '" + a.type +
                               "'; kinds are Player, Enemy, Princess, Food, Sword, Key, PadLock, Spikes, Trap");
            continue;
        }
        if (*type == actors::EntityType::Enemy && !a.enemy.empty() && !actors::EnemyTypeFromName(a.enemy))
            problems.push_back(Describe(a) + ": the enemy kind '" + a.enemy + "' is not one of Lich, MightyGorgon, Sprite");
        if (*type == actors::EntityType::Player) {
            if (hero)
                problems.push_back(Describe(a) + " is a second Player; the map must place exactly one (the first is " +
                                   Describe(*hero) + ")");
            else
                hero = &a;
        }
        // Noted before the tower check, so a key off the board is reported for its place only, and
        // not again through each padlock.
        if (*type == actors::EntityType::Key && !key) key = &a;
        if (*type == actors::EntityType::PadLock) padlocks.push_back(&a);
        // floor and not a bare cast, which would round -0.5 to cell 0 instead of -1 and put an
        // actor outside the board on its edge.
        const int x = static_cast<int>(std::floor(a.cellX)), y = static_cast<int>(std::floor(a.cellY));
        if (!painted.count({x, y})) {
            problems.push_back(Describe(a) + " has no tower under it (it stands on the tile at column " +
                               std::to_string(static_cast<long long>(std::floor(a.col))) + ", row " +
                               std::to_string(static_cast<long long>(std::floor(a.row))) + ", where no tile is painted)");
            continue;
        }
        // Padlocks have their own map, so a padlock and another actor may share a tower while two
        // of either sort may not. The lookup creates an empty slot, which the else branch fills.
        auto& slot = *type == actors::EntityType::PadLock ? locking[{x, y}] : standing[{x, y}];
        if (slot)
            problems.push_back(Describe(a) + " stands on the same tower as " + Describe(*slot) + " (" + TileWords(map, x, y) +
                               "); a tower holds one actor, and a padlock beside it");
        else
            slot = &a;
    }
    if (!hero) problems.push_back("the map places no Player (the hero)");
    if (!key)
        for (const LevelMapActor* p : padlocks)
            problems.push_back(Describe(*p) + " is a padlock, but the map has no Key to open it");
    return problems;
}

}  // namespace core
