// Reading Tiled's JSON map format into a LevelMap, with an error in words for anything else.
#include "core/LevelMap.h"

#include <cmath>
#include <cstdint>

#include "engine/data/Json.h"

namespace core {

namespace {

constexpr int kMaxMapSide = 256;        // far beyond any board; bounds memory for hostile files
constexpr size_t kMaxObjects = 4096;
constexpr std::uint32_t kGidFlags = 0xF0000000u;  // Tiled's flip and rotation bits

using engine::JsonValue;

bool DecodeBase64(const std::string& in, std::vector<std::uint8_t>& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : in) {
        if (c == '=' ) break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        const int v = value(c);
        if (v < 0) return false;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

// The tile ids of one layer (or chunk) of `count` tiles, or an error.
std::string ReadTileData(const JsonValue& holder, size_t count, std::vector<std::uint32_t>& gids) {
    const JsonValue& data = holder["data"];
    const std::string encoding = holder["encoding"].AsString("csv");
    if (holder.Has("compression") && !holder["compression"].AsString().empty())
        return "tile data is compressed (" + holder["compression"].AsString() +
               "); save the map with CSV or uncompressed Base64 tile layer format";
    if (encoding == "csv") {
        if (!data.IsArray()) return "tile layer data is not an array of tile ids";
        if (data.Size() != count)
            return "tile layer has " + std::to_string(data.Size()) + " tiles, expected " + std::to_string(count);
        for (const JsonValue& v : data.Items()) {
            if (!v.IsNumber() || v.AsNumber() < 0 || v.AsNumber() > 4294967295.0 || std::floor(v.AsNumber()) != v.AsNumber())
                return "tile layer data holds something that is not a tile id";
            gids.push_back(static_cast<std::uint32_t>(v.AsNumber()));
        }
        return "";
    }
    if (encoding == "base64") {
        std::vector<std::uint8_t> bytes;
        if (!data.IsString() || !DecodeBase64(data.AsString(), bytes)) return "tile layer data is not valid Base64";
        if (bytes.size() != count * 4)
            return "tile layer has " + std::to_string(bytes.size() / 4) + " tiles, expected " + std::to_string(count);
        for (size_t i = 0; i < count; ++i)
            gids.push_back(static_cast<std::uint32_t>(bytes[i * 4]) | (static_cast<std::uint32_t>(bytes[i * 4 + 1]) << 8) |
                           (static_cast<std::uint32_t>(bytes[i * 4 + 2]) << 16) |
                           (static_cast<std::uint32_t>(bytes[i * 4 + 3]) << 24));
        return "";
    }
    return "tile layer encoding '" + encoding + "' is not supported";
}

bool ReadSize(const JsonValue& v, int min, int max, int& out) {
    const int n = v.AsInt(min - 1);
    if (n < min || n > max) return false;
    out = n;
    return true;
}

// Paints the non-empty tiles of a width×height block of ids placed at (x0, y0) in map tiles.
std::string Paint(LevelMap& map, const std::vector<std::uint32_t>& gids, int x0, int y0, int w, int h) {
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const std::uint32_t gid = gids[static_cast<size_t>(row * w + col)] & ~kGidFlags;
            if (gid == 0) continue;
            // Wide sums: a hostile chunk origin near the int limits must not overflow.
            const long long c = static_cast<long long>(x0) + col, r = static_cast<long long>(y0) + row;
            if (c < 0 || r < 0 || c >= map.width || r >= map.height)
                return "a painted tile at column " + std::to_string(c) + ", row " + std::to_string(r) +
                       " lies outside the map";
            map.cells.push_back(map.TileCell(static_cast<int>(c), static_cast<int>(r)));
        }
    return "";
}

std::string ReadTileLayer(LevelMap& map, const JsonValue& layer, bool infinite) {
    if (!infinite) {
        int w = 0, h = 0;
        if (!ReadSize(layer["width"], 1, kMaxMapSide, w) || !ReadSize(layer["height"], 1, kMaxMapSide, h))
            return "tile layer '" + layer["name"].AsString() + "' has no valid width and height";
        std::vector<std::uint32_t> gids;
        if (std::string e = ReadTileData(layer, static_cast<size_t>(w * h), gids); !e.empty()) return e;
        return Paint(map, gids, layer["x"].AsInt(0), layer["y"].AsInt(0), w, h);
    }
    const JsonValue& chunks = layer["chunks"];
    if (!chunks.IsArray()) return "infinite map layer '" + layer["name"].AsString() + "' has no chunks";
    for (const JsonValue& chunk : chunks.Items()) {
        int w = 0, h = 0;
        if (!ReadSize(chunk["width"], 1, kMaxMapSide, w) || !ReadSize(chunk["height"], 1, kMaxMapSide, h))
            return "a chunk has no valid width and height";
        std::vector<std::uint32_t> gids;
        if (std::string e = ReadTileData(chunk, static_cast<size_t>(w * h), gids); !e.empty()) return e;
        if (std::string e = Paint(map, gids, chunk["x"].AsInt(0), chunk["y"].AsInt(0), w, h); !e.empty()) return e;
    }
    return "";
}

// Custom properties: an array of {name, type, value} in Tiled 1.2 and later.
const JsonValue* Property(const JsonValue& holder, const char* name) {
    for (const JsonValue& p : holder["properties"].Items())
        if (p["name"].AsString() == name) return &p["value"];
    return nullptr;
}

std::string ReadObject(LevelMap& map, const JsonValue& object) {
    LevelMapActor a;
    a.id = object["id"].AsInt(0);
    a.name = object["name"].AsString();
    const std::string where = "object " + std::to_string(a.id) + (a.name.empty() ? "" : " ('" + a.name + "')");
    a.type = object["class"].AsString();
    if (a.type.empty()) a.type = object["type"].AsString();
    if (a.type.empty()) return where + " has no type (set its Class to an actor kind such as Player or Enemy)";
    if (!object["x"].IsNumber() || !object["y"].IsNumber()) return where + " has no position";
    const double x = object["x"].AsNumber(), y = object["y"].AsNumber();
    if (!std::isfinite(x) || !std::isfinite(y)) return where + " has no position";
    const double col = x / map.tileHeight, row = y / map.tileHeight;
    // Far beyond any board, a position would not even fit the float (and then an int) it becomes.
    constexpr double kFarOff = 4.0 * kMaxMapSide;
    if (!(std::fabs(col) <= kFarOff && std::fabs(row) <= kFarOff)) return where + " lies far outside the map";
    a.col = static_cast<float>(col);
    a.row = static_cast<float>(row);
    a.cellX = map.PointX(a.row);
    a.cellY = map.PointY(a.col);
    if (const JsonValue* p = Property(object, "point")) {
        if (!p->IsNumber() || !std::isfinite(p->AsNumber())) return where + " has a 'point' that is not a number";
        a.hasPoint = true;
        a.point = static_cast<float>(p->AsNumber());
    }
    if (const JsonValue* p = Property(object, "tag")) a.tag = p->AsString();
    if (const JsonValue* p = Property(object, "enemy")) a.enemy = p->AsString();
    map.actors.push_back(std::move(a));
    return "";
}

std::string Read(LevelMap& map, const JsonValue& doc) {
    if (!doc.IsObject()) return "the file is not a Tiled map (no JSON object at its top)";
    if (doc["type"].AsString() != "map") return "the file is not a Tiled map (its type is not \"map\")";
    if (doc["orientation"].AsString() != "isometric")
        return "the map's orientation is '" + doc["orientation"].AsString() + "'; levels are isometric maps";
    if (!ReadSize(doc["width"], 1, kMaxMapSide, map.width) || !ReadSize(doc["height"], 1, kMaxMapSide, map.height))
        return "the map's width and height must be whole numbers from 1 to " + std::to_string(kMaxMapSide);
    if (!ReadSize(doc["tilewidth"], 1, 4096, map.tileWidth) || !ReadSize(doc["tileheight"], 1, 4096, map.tileHeight))
        return "the map has no valid tile size";
    const bool infinite = doc["infinite"].AsBool(false);
    if (const JsonValue* p = Property(doc, "theme")) map.theme = p->AsString();
    if (const JsonValue* p = Property(doc, "quest")) map.quest = p->AsString();

    const JsonValue& layers = doc["layers"];
    if (!layers.IsArray()) return "the map has no layers";
    bool board = false, actors = false;
    for (const JsonValue& layer : layers.Items()) {
        const std::string type = layer["type"].AsString();
        if (type == "tilelayer") {
            if (board) return "the map has more than one tile layer; paint the whole board on one";
            board = true;
            if (std::string e = ReadTileLayer(map, layer, infinite); !e.empty()) return e;
        } else if (type == "objectgroup") {
            actors = true;
            const JsonValue& objects = layer["objects"];
            if (!objects.IsArray()) return "object layer '" + layer["name"].AsString() + "' has no objects array";
            if (map.actors.size() + objects.Size() > kMaxObjects) return "the map has too many objects";
            for (const JsonValue& o : objects.Items())
                if (std::string e = ReadObject(map, o); !e.empty()) return e;
        }
    }
    if (!board) return "the map has no tile layer (the board)";
    if (!actors) return "the map has no object layer (the actors)";
    return "";
}

}  // namespace

LevelMapResult ParseLevelMap(std::string_view text) {
    LevelMapResult r;
    engine::JsonLimits limits;
    limits.maxBytes = 4u << 20;
    limits.maxDepth = 16;
    const engine::JsonParseResult parsed = engine::ParseJson(text, limits);
    if (!parsed.ok()) {
        r.error = "the map is not valid JSON: " + parsed.error;
        return r;
    }
    r.error = Read(r.map, parsed.value);
    if (!r.ok()) r.map = LevelMap{};
    return r;
}

}  // namespace core
