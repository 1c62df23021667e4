// What the two map formats share once their text is read: tile data decoding, painting tiles into
// board cells and placing actors. Internal to the level map readers (LevelMap.cpp for JSON,
// LevelMapTmx.cpp for XML), so both give the same board and the same errors for the same map.
#pragma once

#include <cstddef>
#include <cstdint>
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

}  // namespace core::mapparts
