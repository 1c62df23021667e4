// Reading Tiled's JSON map format into a LevelMap, with an error in words for anything else.
#include "core/LevelMap.h"

#include <cmath>
#include <cstdint>

#include "core/LevelMapParts.h"
#include "engine/data/Json.h"

namespace core {

namespace {

using engine::JsonValue;
using mapparts::kMaxMapSide;
using mapparts::kMaxObjects;

// The tile ids of one layer (or chunk) of `count` tiles, or an error.
std::string ReadTileData(const JsonValue& holder, size_t count, std::vector<std::uint32_t>& gids) {
    // An empty string means success, here and in the other readers that return one. On an error
    // gids may already hold the ids read so far.
    const JsonValue& data = holder["data"];
    // A layer that names no encoding is read as CSV, the plain array of ids.
    const std::string encoding = holder["encoding"].AsString("csv");
    const std::string compression = holder["compression"].AsString();
    if (encoding == "csv") {
        if (!compression.empty()) return "CSV tile data cannot be compressed ('" + compression + "')";
        if (!data.IsArray()) return "tile layer data is not an array of tile ids";
        if (data.Size() != count)
            return "tile layer has " + std::to_string(data.Size()) + " tiles, expected " + std::to_string(count);
        for (const JsonValue& v : data.Items()) {
            // The range is tested on the double before the cast, since converting a value that
            // does not fit 32 bits is undefined in C++. The floor comparison refuses fractions
            // such as 2.5.
            if (!v.IsNumber() || v.AsNumber() < 0 || v.AsNumber() > 4294967295.0 || std::floor(v.AsNumber()) != v.AsNumber())
                return "tile layer data holds something that is not a tile id";
            gids.push_back(static_cast<std::uint32_t>(v.AsNumber()));
        }
        return "";
    }
    if (encoding == "base64") {
        if (!data.IsString()) return "tile layer data is not valid Base64";
        return mapparts::DecodeBase64Tiles(data.AsString(), compression, count, gids);
    }
    return mapparts::UnknownEncoding(encoding);
}

bool ReadSize(const JsonValue& v, int min, int max, int& out) {
    // The fallback min - 1 is a value the range test refuses, so with min 1 a fallback of 0 counts
    // as invalid. out is written only on success.
    const int n = v.AsInt(min - 1);
    if (n < min || n > max) return false;
    out = n;
    return true;
}

std::string ReadTileLayer(LevelMap& map, const JsonValue& layer, bool infinite) {
    // A finite layer is one block of tiles; an infinite one is a list of chunks, each with its own
    // size and position. Both end in mapparts::Paint.
    if (!infinite) {
        int w = 0, h = 0;
        if (!ReadSize(layer["width"], 1, kMaxMapSide, w) || !ReadSize(layer["height"], 1, kMaxMapSide, h))
            return "tile layer '" + layer["name"].AsString() + "' has no valid width and height";
        std::vector<std::uint32_t> gids;
        // Both sides have been bounded by kMaxMapSide before they are multiplied. The product is
        // the exact number of ids the data must hold: a 10 by 8 layer needs 80.
        if (std::string e = ReadTileData(layer, static_cast<size_t>(w * h), gids); !e.empty()) return e;
        return mapparts::Paint(map, gids, layer["x"].AsInt(0), layer["y"].AsInt(0), w, h);
    }
    const JsonValue& chunks = layer["chunks"];
    if (!chunks.IsArray()) return "infinite map layer '" + layer["name"].AsString() + "' has no chunks";
    for (const JsonValue& chunk : chunks.Items()) {
        int w = 0, h = 0;
        if (!ReadSize(chunk["width"], 1, kMaxMapSide, w) || !ReadSize(chunk["height"], 1, kMaxMapSide, h))
            return "a chunk has no valid width and height";
        std::vector<std::uint32_t> gids;
        if (std::string e = ReadTileData(chunk, static_cast<size_t>(w * h), gids); !e.empty()) return e;
        // A failure here leaves the earlier chunks painted in map; ParseLevelMap then returns the
        // error and drops the whole map.
        if (std::string e = mapparts::Paint(map, gids, chunk["x"].AsInt(0), chunk["y"].AsInt(0), w, h); !e.empty()) return e;
    }
    return "";
}

// Custom properties: an array of {name, type, value} in Tiled 1.2 and later.
const JsonValue* Property(const JsonValue& holder, const char* name) {
    // The first property of that name wins. The pointer leads into the parsed document, so it must
    // not outlive it.
    for (const JsonValue& p : holder["properties"].Items())
        if (p["name"].AsString() == name) return &p["value"];
    return nullptr;
}

// Copies the properties into the form mapparts works with, so the code there needs no JSON. Number
// and text are both filled, and isNumber tells a real 0 from a value that is no number.
mapparts::MapProperties Properties(const JsonValue& holder) {
    mapparts::MapProperties out;
    for (const JsonValue& p : holder["properties"].Items()) {
        mapparts::MapProperty m;
        m.name = p["name"].AsString();
        m.isNumber = p["value"].IsNumber();
        m.number = p["value"].AsNumber();
        m.text = p["value"].AsString();
        out.push_back(std::move(m));
    }
    return out;
}

// The tiles of a tileset ("tiles": [{"id", "type" or "class", "properties"}]).
std::string ReadJsonTiles(const JsonValue& tileset, mapparts::TileTemplates& tiles) {
    for (const JsonValue& t : tileset["tiles"].Items()) {
        if (!t["id"].IsNumber()) return "a tile of the tileset has no id";
        // An id listed twice ends with the type and properties of its later entry, as both are
        // assigned afresh.
        mapparts::TileTemplate& tile = tiles[static_cast<long long>(t["id"].AsNumber())];
        tile.type = t["class"].AsString();
        // class is tried first and type fills in when it is empty, so files with either naming
        // read alike.
        if (tile.type.empty()) tile.type = t["type"].AsString();
        tile.properties = Properties(t);
    }
    return "";
}

// Only gathers the fields; turning them into an actor, or refusing them, is left to
// mapparts::AddActor.
std::string ReadObject(LevelMap& map, const JsonValue& object, mapparts::TileLookup& tiles) {
    mapparts::MapObject o;
    o.id = object["id"].AsInt(0);
    o.name = object["name"].AsString();
    o.type = object["class"].AsString();
    if (o.type.empty()) o.type = object["type"].AsString();
    // Keeps a missing coordinate apart from a real 0, which the numbers alone could not do.
    o.hasPosition = object["x"].IsNumber() && object["y"].IsNumber();
    o.x = object["x"].AsNumber();
    o.y = object["y"].AsNumber();
    const double gid = object["gid"].AsNumber(0);
    // A gid that is 0, fractional or wider than 32 bits is no error: o.gid just keeps its default.
    if (gid >= 1 && gid <= 4294967295.0 && std::floor(gid) == gid) o.gid = static_cast<std::uint32_t>(gid);
    o.properties = Properties(object);
    return mapparts::AddActor(map, o, tiles);
}

std::string ReadTilesets(const JsonValue& doc, std::vector<mapparts::TilesetRef>& out) {
    const JsonValue& tilesets = doc["tilesets"];
    // Refused before any tileset is read.
    if (tilesets.Size() > mapparts::kMaxTilesets) return "the map has more than " + std::to_string(mapparts::kMaxTilesets) + " tilesets";
    for (const JsonValue& t : tilesets.Items()) {
        mapparts::TilesetRef ref;
        // As the XML reader reads it: a first id outside 0 to 2^32 - 1 stays 0 (no tile is its).
        const double firstgid = t["firstgid"].AsNumber(0);
        ref.firstgid = firstgid >= 0 && firstgid <= 4294967295.0 ? static_cast<long long>(firstgid) : 0;
        ref.source = t["source"].AsString();
        // Only a tileset embedded in the map has its tiles read here. An external one keeps just
        // its source and first id, for the lookup to use when an object needs it.
        if (ref.source.empty())
            if (std::string e = ReadJsonTiles(t, ref.tiles); !e.empty()) return e;
        out.push_back(std::move(ref));
    }
    return "";
}

// Stops at the first fault. The order matters: width and height must be set before the layers are
// read, because board coordinates are counted back from them, and the tile lookup must exist
// before the first object.
std::string Read(LevelMap& map, const JsonValue& doc, const TilesetReader& reader) {
    if (!doc.IsObject()) return "the file is not a Tiled map (no JSON object at its top)";
    if (doc["type"].AsString() != "map") return "the file is not a Tiled map (its type is not \"map\")";
    if (doc["orientation"].AsString() != "isometric")
        return "the map's orientation is '" + doc["orientation"].AsString() + "'; levels are isometric maps";
    if (!ReadSize(doc["width"], 1, kMaxMapSide, map.width) || !ReadSize(doc["height"], 1, kMaxMapSide, map.height))
        return "the map's width and height must be whole numbers from 1 to " + std::to_string(kMaxMapSide);
    if (!ReadSize(doc["tilewidth"], 1, mapparts::kMaxTileSize, map.tileWidth) ||
        !ReadSize(doc["tileheight"], 1, mapparts::kMaxTileSize, map.tileHeight))
        return "the map has no valid tile size";
    const bool infinite = doc["infinite"].AsBool(false);
    if (const JsonValue* p = Property(doc, "theme")) map.theme = p->AsString();
    if (const JsonValue* p = Property(doc, "quest")) map.quest = p->AsString();

    std::vector<mapparts::TilesetRef> tilesets;
    if (std::string e = ReadTilesets(doc, tilesets); !e.empty()) return e;
    // The lookup takes over the list, so tilesets must not be used after this line.
    mapparts::TileLookup tiles(std::move(tilesets), reader);
    const JsonValue& layers = doc["layers"];
    if (!layers.IsArray()) return "the map has no layers";
    bool board = false, actors = false;
    // Layers of other types are passed over without an error, and a group layer is not opened.
    for (const JsonValue& layer : layers.Items()) {
        const std::string type = layer["type"].AsString();
        if (type == "tilelayer") {
            // Only one tile layer is accepted, while object layers may be several and add to the
            // same actor list.
            if (board) return "the map has more than one tile layer; paint the whole board on one";
            board = true;
            if (std::string e = ReadTileLayer(map, layer, infinite); !e.empty()) return e;
        } else if (type == "objectgroup") {
            actors = true;
            const JsonValue& objects = layer["objects"];
            if (!objects.IsArray()) return "object layer '" + layer["name"].AsString() + "' has no objects array";
            // Counts the actors from earlier object layers too, so the limit holds for the map and
            // not per layer, and it is tested before this layer's objects are read.
            if (map.actors.size() + objects.Size() > kMaxObjects) return "the map has too many objects";
            for (const JsonValue& o : objects.Items())
                if (std::string e = ReadObject(map, o, tiles); !e.empty()) return e;
        }
    }
    if (!board) return "the map has no tile layer (the board)";
    if (!actors) return "the map has no object layer (the actors)";
    return "";
}

// Tiled's XML maps start with a declaration or the <map> element; its JSON maps with '{'.
bool LooksLikeXml(std::string_view text) {
    // Steps over a UTF-8 byte order mark, which would otherwise hide the first character. substr
    // copes with text shorter than three bytes, and empty or blank text yields false and goes on
    // to the JSON parser.
    size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    return i < text.size() && text[i] == '<';
}

}  // namespace

namespace mapparts {

std::string ReadTilesetText(std::string_view text, TileTemplates& tiles) {
    // The format is told from the tileset's own text, so a JSON map may name an XML tileset and
    // the other way round.
    if (LooksLikeXml(text)) return ReadTmxTilesetText(text, tiles);
    engine::JsonLimits limits;
    // 1u << 20 is 1048576 bytes, a quarter of what ParseLevelMap allows a map. The limits bound
    // the size and nesting the parser will take on.
    limits.maxBytes = 1u << 20;
    limits.maxDepth = 16;
    const engine::Result<engine::JsonValue> parsed = engine::ParseJson(text, limits);
    if (!parsed) return "the tileset is not valid JSON: " + parsed.error();
    if ((*parsed)["type"].AsString() != "tileset") return "the file is not a Tiled tileset";
    return ReadJsonTiles(*parsed, tiles);
}

}  // namespace mapparts

engine::Result<LevelMap> ParseLevelMap(std::string_view text, const TilesetReader& tilesets) {
    if (LooksLikeXml(text)) return ParseTmxLevelMap(text, tilesets);
    engine::JsonLimits limits;
    limits.maxBytes = 4u << 20;
    limits.maxDepth = 16;
    const engine::Result<engine::JsonValue> parsed = engine::ParseJson(text, limits);
    if (!parsed) return engine::Error{"the map is not valid JSON: " + parsed.error()};
    LevelMap map;
    // Read fills map in place and may leave it half done, so it is handed out only when the error
    // is empty.
    const std::string error = Read(map, *parsed, tilesets);
    if (!error.empty()) return engine::Error{error};
    return map;
}

}  // namespace core
