// What the two map formats share once their text is read: tile data decoding, painting tiles into
// board cells and placing actors. Internal to the level map readers (LevelMap.cpp for JSON,
// LevelMapTmx.cpp for XML), so both give the same board and the same errors for the same map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelMap.h"

namespace core::mapparts {

constexpr int kMaxMapSide = 256;  // far beyond any board; bounds memory for hostile files
constexpr size_t kMaxObjects = 4096;
constexpr int kMaxTileSize = 4096;

// Base64 text (white space allowed) to bytes; false on a character outside the alphabet.
bool DecodeBase64(std::string_view in, std::vector<std::uint8_t>& out);

// The `count` tile ids of Base64 layer data, decompressed first when `compression` is "zlib" or
// "gzip" (empty for none). An error in words for anything else.
std::string DecodeBase64Tiles(std::string_view text, std::string_view compression, size_t count,
                              std::vector<std::uint32_t>& gids);

// The error for a layer encoding the game does not read.
std::string UnknownEncoding(std::string_view encoding);

// Paints the non-empty tiles of a w×h block of ids placed at (x0, y0) in map tiles.
std::string Paint(LevelMap& map, const std::vector<std::uint32_t>& gids, int x0, int y0, int w, int h);

// How an object is named in messages: "object 4 ('hero')".
std::string DescribeObject(int id, const std::string& name);

// Sets the actor's position from the object's pixel position; an error when it is unusable.
std::string PlaceActor(const LevelMap& map, LevelMapActor& actor, double x, double y);

// A custom property as either format holds it: a number (int or float), or text.
struct MapProperty {
    std::string name;
    bool isNumber = false;
    double number = 0;
    std::string text;
};
using MapProperties = std::vector<MapProperty>;

// What a tileset's tile gives the objects placed as that tile: Tiled's tile type and properties.
struct TileTemplate {
    std::string type;
    MapProperties properties;
};
using TileTemplates = std::map<long long, TileTemplate>;  // by the tile's id in its tileset

// Reads a tileset file, .tsx (XML) or .tsj (JSON), into its tiles' templates; the XML one alone.
std::string ReadTilesetText(std::string_view text, TileTemplates& tiles);
std::string ReadTmxTilesetText(std::string_view text, TileTemplates& tiles);

// One tileset a map uses: embedded (its tiles read with the map) or external (read when needed).
struct TilesetRef {
    long long firstgid = 0;
    std::string source;  // empty when embedded
    bool read = false;
    std::string error;   // why the external file could not be read
    TileTemplates tiles;
};

constexpr size_t kMaxTilesets = 64;

// The tile templates of a map's objects, reading external tilesets once, on first need.
class TileLookup {
public:
    TileLookup(std::vector<TilesetRef> tilesets, const TilesetReader& reader)
        : tilesets_(std::move(tilesets)), reader_(reader) {}
    // The template of the tile `gid` (flip bits ignored) stands for; null when the tile has none.
    // `error` says why, when the tile's tileset could not be read.
    const TileTemplate* Find(std::uint32_t gid, std::string& error);

private:
    std::vector<TilesetRef> tilesets_;
    const TilesetReader& reader_;
};

// An object of an object layer, as either format holds it.
struct MapObject {
    int id = 0;
    std::string name;
    std::string type;  // `class`, else `type`; empty when neither is set
    bool hasPosition = false;
    double x = 0, y = 0;
    std::uint32_t gid = 0;  // 0 unless placed as a tile
    MapProperties properties;
};

// Makes the object an actor of the map: its kind and properties, its own or its tile's.
std::string AddActor(LevelMap& map, const MapObject& object, TileLookup& tiles);

}  // namespace core::mapparts
