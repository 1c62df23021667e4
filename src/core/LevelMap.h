// A level as authored in the Tiled editor (an isometric map, .tmx or .tmj), read into plain data: the
// painted board cells, the placed actors and the map's own properties. No engine objects are made
// here; the level template turns this data into a board and actors.
//
// Coordinates. Tiled numbers an isometric map's tiles by column and row, drawing tile (col, row)
// with its top corner at screen ((col - row) * tw/2, (col + row) * th/2), y down. The game's grid
// grows in height with x + y, so a painted tile (col, row) becomes board cell
//     x = (height - 1) - row,   y = (width - 1) - col
// which keeps every block where the editor draws it (the x - y axis matches the screen's left to
// right, and x + y grows upward on screen). Objects on an isometric map are stored by Tiled in
// tile-height units along the column and row axes: col = objX / th, row = objY / th. A point
// becomes fractional board coordinates (height - row, width - col), so tile (col, row), which
// spans [col, col+1] x [row, row+1], covers cell (x, y)'s diamond [x, x+1] x [y, y+1] exactly and
// the tile's centre is the cell's centre (x + 0.5, y + 0.5); see docs/levels.md.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Math.h"
#include "engine/data/Result.h"

namespace core {

// One object of the map's object layer: an actor to place.
struct LevelMapActor {
    int id = 0;
    std::string name;
    std::string type;   // object `type` (Tiled 1.8) or `class` (Tiled 1.9 and later): an EntityType name
    float col = 0;      // position in tile units along Tiled's column and row axes
    float row = 0;
    float cellX = 0;    // the same position in board coordinates (fractional; cell (x, y) spans
    float cellY = 0;    // x..x+1, y..y+1, so an object in the middle of a tile reads x + 0.5, y + 0.5)
    bool hasPoint = false;
    float point = 0;    // custom property "point"
    std::string tag;    // custom property "tag" (e.g. "BigBoss"); empty when not set
    std::string enemy;  // custom property "enemy": an EnemyType name; empty when not set
};

struct LevelMap {
    int width = 0;        // in tiles
    int height = 0;
    int tileWidth = 0;    // in pixels
    int tileHeight = 0;
    std::vector<engine::Vector3Int> cells;  // board cells of the painted tiles, in map order
    std::vector<LevelMapActor> actors;      // in the order of the object layer
    std::string theme;                      // map property "theme" ("Theme1" .. "Theme3"); empty when unset
    std::string quest;                      // map property "quest"; empty when unset

    // The board cell of a painted tile, and the board coordinates of a point given in tile units.
    engine::Vector3Int TileCell(int col, int row) const { return {height - 1 - row, width - 1 - col, 0}; }
    float PointX(float row) const { return static_cast<float>(height) - row; }
    float PointY(float col) const { return static_cast<float>(width) - col; }
};

// The text of an external tileset a map names (its `source`, relative to the map's folder), or
// nothing when it cannot be had. Front ends give one that reads beside the map.
using TilesetReader = std::function<std::optional<std::string>(const std::string& source)>;

// Reads a map in either of Tiled's formats, told apart by the first character: XML (.tmx) or
// JSON (.tmj). Accepts what Tiled 1.8 and later write: finite or infinite maps; tile data as CSV,
// Base64, or Base64 compressed with zlib or gzip (and in XML the old one-element-per-tile form);
// object `type` or `class`. An object placed as a tile (a picture from a tileset) with no type of
// its own takes its tile's type, and any of `point`, `enemy`, `tag` it lacks from the tile's
// properties, as Tiled shows it; an external tileset is read through `tilesets` only then. An
// object of class `Actor` (the Tiled project's class) has its kind in its `kind` property, `Player`
// when unset. Anything else (zstd compression, a map that is not isometric, a broken
// file) is refused with an error in words, and both formats refuse the same faults the same way.
engine::Result<LevelMap> ParseLevelMap(std::string_view text, const TilesetReader& tilesets = {});

// The XML reader on its own (ParseLevelMap sends XML here).
engine::Result<LevelMap> ParseTmxLevelMap(std::string_view text, const TilesetReader& tilesets = {});

}  // namespace core
