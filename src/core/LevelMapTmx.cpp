// Reading Tiled's XML map format (.tmx) into a LevelMap. It mirrors the JSON reader step for step
// (LevelMap.cpp) and shares its tile and actor code, so a map saved in either format gives the
// same board, and the same fault gives the same message.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/LevelMap.h"
#include "core/LevelMapParts.h"
#include "engine/data/Xml.h"

namespace core {

namespace {

using engine::XmlElement;
using mapparts::kMaxMapSide;
using mapparts::kMaxObjects;

// A whole decimal number from min to max; false for anything else (empty, a fraction, words).
bool ParseInt(const std::string& s, long long min, long long max, long long& out) {
    // The limit of 12 characters keeps the sum far from overflowing a long long, yet admits
    // 4294967295 and -2147483648. `out` is written only on success, so a caller's starting value
    // survives a failure. A leading plus sign or space is refused.
    if (s.empty() || s.size() > 12) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    if (s[0] == '-') v = -v;
    if (v < min || v > max) return false;
    out = v;
    return true;
}

// A missing, malformed or out-of-range attribute all give false and leave `out` alone; the caller
// words the error.
bool ReadSize(const XmlElement& e, const char* key, int min, int max, int& out) {
    const std::string* s = e.Attribute(key);
    long long v = 0;
    if (!s || !ParseInt(*s, min, max, v)) return false;
    out = static_cast<int>(v);
    return true;
}

// The fallback also stands in for a value that is malformed or does not fit an int, without any
// error.
int IntOr(const XmlElement& e, const char* key, int fallback) {
    const std::string* s = e.Attribute(key);
    long long v = 0;
    return s && ParseInt(*s, -2147483647LL - 1, 2147483647LL, v) ? static_cast<int>(v) : fallback;
}

// The text "inf" or "nan" passes, since strtod accepts both. That is why PlaceActor and AddActor
// test for finite values themselves.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty() || s.size() > 64) return false;
    // strtod sets errno on a range error but never clears it, so a value left by an earlier call
    // would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The end pointer must reach the end of the text, which refuses "12px"; the range test refuses
    // "1e999".
    if (end != s.c_str() + s.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

// A custom property of `holder` (its <properties> child): the value is the `value` attribute, or
// the element's text for Tiled's multi-line strings.
struct Property {
    std::string type;  // "string" when not given
    std::string value;
};

// The first property with the name wins, and `out` is left untouched when there is none.
bool FindProperty(const XmlElement& holder, const char* name, Property& out) {
    const XmlElement* properties = holder.Child("properties");
    if (!properties) return false;
    for (const auto& p : properties->children) {
        if (p->name != "property" || p->AttributeOr("name", "") != name) continue;
        out.type = p->AttributeOr("type", "string");
        const std::string* v = p->Attribute("value");
        out.value = v ? *v : p->text;
        return true;
    }
    return false;
}

// The ids of one layer's (or chunk's) <data>, or an error.
std::string ReadTileData(const XmlElement& data, const std::string& text, size_t count, std::vector<std::uint32_t>& gids) {
    // The encoding comes from `data` but the characters from `text`, because a chunk has text of
    // its own while its layer's <data> element carries the attributes. On success exactly `count`
    // ids have been appended to `gids`.
    const std::string encoding = data.AttributeOr("encoding", "");
    const std::string compression = data.AttributeOr("compression", "");
    if (encoding.empty()) {
        // The oldest form: one <tile gid="..."/> per tile.
        if (!compression.empty()) return "tile data in <tile> elements cannot be compressed ('" + compression + "')";
        size_t n = 0;
        for (const auto& t : data.children) {
            if (t->name != "tile") continue;
            long long gid = 0;
            const std::string* s = t->Attribute("gid");
            // A <tile> without a gid is an empty tile and counts as id 0; only a gid that is
            // present and malformed is an error.
            if (s && !ParseInt(*s, 0, 4294967295LL, gid)) return "tile layer data holds something that is not a tile id";
            // Stops at the first surplus tile, so `gids` never grows past `count`. That leaves n
            // one above `count`, which the check after the loop turns into the error.
            if (++n > count) break;
            gids.push_back(static_cast<std::uint32_t>(gid));
        }
        if (n != count) return "tile layer has " + std::to_string(n) + " tiles, expected " + std::to_string(count);
        return "";
    }
    if (encoding == "csv") {
        if (!compression.empty()) return "CSV tile data cannot be compressed ('" + compression + "')";
        size_t n = 0, at = 0;
        // The bound includes the text's size so that the field after a final comma is visited as
        // well. In "1,2," the third field is empty, lies at the end and follows other tiles, so it
        // is skipped and n stays 2. Empty text has no tile before it, so it goes to ParseInt and
        // fails, as does the gap in "1,,2".
        while (at <= text.size()) {
            size_t comma = text.find(',', at);
            if (comma == std::string::npos) comma = text.size();
            size_t b = at, e = comma;
            while (b < e && (text[b] == ' ' || text[b] == '\n' || text[b] == '\r' || text[b] == '\t')) ++b;
            while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\n' || text[e - 1] == '\r' || text[e - 1] == '\t')) --e;
            // Tiled ends every row with a comma but the last; an empty last field is not a tile.
            if (!(b == e && comma == text.size() && n > 0)) {
                long long gid = 0;
                if (!ParseInt(text.substr(b, e - b), 0, 4294967295LL, gid))
                    return "tile layer data holds something that is not a tile id";
                if (++n > count) break;
                gids.push_back(static_cast<std::uint32_t>(gid));
            }
            // After the last field `comma` equals the text's size, so this steps past it and ends
            // the loop.
            at = comma + 1;
        }
        if (n != count) return "tile layer has " + std::to_string(n) + " tiles, expected " + std::to_string(count);
        return "";
    }
    if (encoding == "base64") return mapparts::DecodeBase64Tiles(text, compression, count, gids);
    return mapparts::UnknownEncoding(encoding);
}

// A fixed-size map has one block of ids per layer, sized by the layer itself. An infinite map
// splits the layer into chunks, each with its own size and origin, and each is decoded and painted
// in turn.
std::string ReadTileLayer(LevelMap& map, const XmlElement& layer, bool infinite) {
    const std::string name = layer.AttributeOr("name", "");
    const XmlElement* data = layer.Child("data");
    if (!infinite) {
        int w = 0, h = 0;
        if (!ReadSize(layer, "width", 1, kMaxMapSide, w) || !ReadSize(layer, "height", 1, kMaxMapSide, h))
            return "tile layer '" + name + "' has no valid width and height";
        if (!data) return "tile layer '" + name + "' has no data";
        std::vector<std::uint32_t> gids;
        // Both sides are at most 256, so the product is at most 65536 and fits an int.
        if (std::string e = ReadTileData(*data, data->text, static_cast<size_t>(w * h), gids); !e.empty()) return e;
        return mapparts::Paint(map, gids, IntOr(layer, "x", 0), IntOr(layer, "y", 0), w, h);
    }
    if (!data) return "infinite map layer '" + name + "' has no chunks";
    // Chunk origins are in map tiles and may be negative: the first id of a chunk at x = 16 is
    // column 16. Paint rejects a painted tile that falls outside the map's stated width and
    // height. A <data> element with no chunks paints nothing and is not an error here;
    // BuildLevelTemplate turns down a board without tiles.
    for (const auto& chunk : data->children) {
        if (chunk->name != "chunk") continue;
        int w = 0, h = 0;
        if (!ReadSize(*chunk, "width", 1, kMaxMapSide, w) || !ReadSize(*chunk, "height", 1, kMaxMapSide, h))
            return "a chunk has no valid width and height";
        // Fresh for each chunk, because ReadTileData appends and Paint reads from index 0; a
        // shared vector would paint the first chunk's tiles again.
        std::vector<std::uint32_t> gids;
        // A chunk is read with its layer's encoding and compression; in the <tile> form it holds the tiles.
        const bool tileElements = data->AttributeOr("encoding", "").empty();
        if (std::string e = ReadTileData(tileElements ? *chunk : *data, chunk->text, static_cast<size_t>(w * h), gids);
            !e.empty())
            return e;
        if (std::string e = mapparts::Paint(map, gids, IntOr(*chunk, "x", 0), IntOr(*chunk, "y", 0), w, h); !e.empty())
            return e;
    }
    return "";
}

// Keeps properties in file order, repeated names included; AddActor takes the first match.
mapparts::MapProperties Properties(const XmlElement& holder) {
    mapparts::MapProperties out;
    const XmlElement* properties = holder.Child("properties");
    if (!properties) return out;
    for (const auto& p : properties->children) {
        if (p->name != "property") continue;
        mapparts::MapProperty m;
        m.name = p->AttributeOr("name", "");
        const std::string* v = p->Attribute("value");
        m.text = v ? *v : p->text;
        const std::string type = p->AttributeOr("type", "string");
        // A number needs both a numeric type and text that parses, so a string property holding
        // "5" stays text. When parsing fails the text is still kept, and AddActor can report a
        // 'point' that is not a number.
        m.isNumber = (type == "int" || type == "float") && ParseNumber(m.text, m.number);
        out.push_back(std::move(m));
    }
    return out;
}

// The <tile> elements of a tileset: their type (class from Tiled 1.9) and properties.
std::string ReadTmxTiles(const XmlElement& tileset, mapparts::TileTemplates& tiles) {
    // Only tiles that have an element of their own get a template. Templates stored before an
    // error remain in `tiles`, but TileLookup returns none from a tileset with an error.
    for (const auto& t : tileset.children) {
        if (t->name != "tile") continue;
        long long id = 0;
        const std::string* ids = t->Attribute("id");
        if (!ids || !ParseInt(*ids, 0, 4294967295LL, id)) return "a tile of the tileset has no id";
        // The key is the tile's id inside its tileset, counted from 0, which is why TileLookup
        // subtracts the first id before searching. A repeated id replaces the earlier type and
        // properties.
        mapparts::TileTemplate& tile = tiles[id];
        tile.type = t->AttributeOr("class", "");
        if (tile.type.empty()) tile.type = t->AttributeOr("type", "");
        tile.properties = Properties(*t);
    }
    return "";
}

// Only gathers the attributes into the form both formats share; whether they make a valid actor is
// decided in AddActor.
std::string ReadObject(LevelMap& map, const XmlElement& object, mapparts::TileLookup& tiles) {
    mapparts::MapObject o;
    o.id = IntOr(object, "id", 0);
    o.name = object.AttributeOr("name", "");
    o.type = object.AttributeOr("class", "");
    if (o.type.empty()) o.type = object.AttributeOr("type", "");
    const std::string* xs = object.Attribute("x");
    const std::string* ys = object.Attribute("y");
    // One flag covers both coordinates, so x may have been written when y fails to parse; AddActor
    // looks at the flag before it uses either.
    o.hasPosition = xs && ys && ParseNumber(*xs, o.x) && ParseNumber(*ys, o.y);
    long long gid = 0;
    // The range goes up to the full 32 bits because flipped tiles have high bits set. A gid that
    // is missing, zero or malformed leaves 0, and the object is treated as not placed as a tile.
    if (const std::string* g = object.Attribute("gid"); g && ParseInt(*g, 1, 4294967295LL, gid))
        o.gid = static_cast<std::uint32_t>(gid);
    o.properties = Properties(object);
    return mapparts::AddActor(map, o, tiles);
}

std::string ReadTilesets(const XmlElement& doc, std::vector<mapparts::TilesetRef>& out) {
    for (const auto& t : doc.children) {
        if (t->name != "tileset") continue;
        // Tested before adding, so 64 tilesets are accepted and the 65th is refused.
        if (out.size() == mapparts::kMaxTilesets)
            return "the map has more than " + std::to_string(mapparts::kMaxTilesets) + " tilesets";
        mapparts::TilesetRef ref;
        ParseInt(t->AttributeOr("firstgid", "0"), 0, 4294967295LL, ref.firstgid);
        ref.source = t->AttributeOr("source", "");
        // An external tileset is only noted here. TileLookup reads it when an object's tile falls
        // in it, so a missing file that no object needs does not stop the map from loading.
        if (ref.source.empty())
            if (std::string e = ReadTmxTiles(*t, ref.tiles); !e.empty()) return e;
        out.push_back(std::move(ref));
    }
    return "";
}

// The header comes first because later steps rely on it: Paint checks against the map's width and
// height, and PlaceActor divides by the tile height, which the minimum of 1 keeps from being zero.
std::string Read(LevelMap& map, const XmlElement& doc, const TilesetReader& reader) {
    if (doc.name != "map") return "the file is not a Tiled map (its root element is <" + doc.name + ">, not <map>)";
    const std::string orientation = doc.AttributeOr("orientation", "");
    if (orientation != "isometric") return "the map's orientation is '" + orientation + "'; levels are isometric maps";
    if (!ReadSize(doc, "width", 1, kMaxMapSide, map.width) || !ReadSize(doc, "height", 1, kMaxMapSide, map.height))
        return "the map's width and height must be whole numbers from 1 to " + std::to_string(kMaxMapSide);
    if (!ReadSize(doc, "tilewidth", 1, mapparts::kMaxTileSize, map.tileWidth) ||
        !ReadSize(doc, "tileheight", 1, mapparts::kMaxTileSize, map.tileHeight))
        return "the map has no valid tile size";
    // Any value other than "1", or none at all, means a map of fixed size.
    const bool infinite = doc.AttributeOr("infinite", "0") == "1";
    Property p;
    if (FindProperty(doc, "theme", p)) map.theme = p.value;
    if (FindProperty(doc, "quest", p)) map.quest = p.value;

    std::vector<mapparts::TilesetRef> tilesets;
    if (std::string e = ReadTilesets(doc, tilesets); !e.empty()) return e;
    // All tilesets are gathered before any layer is read, so an object can use one wherever it
    // stands in the file. The lookup holds `reader` by reference, so it must not outlive this
    // call's argument.
    mapparts::TileLookup tiles(std::move(tilesets), reader);
    bool board = false, actors = false;
    // Only direct children of the map element are looked at, and elements with other names are
    // passed over.
    for (const auto& layer : doc.children) {
        if (layer->name == "layer") {
            if (board) return "the map has more than one tile layer; paint the whole board on one";
            board = true;
            if (std::string e = ReadTileLayer(map, *layer, infinite); !e.empty()) return e;
        } else if (layer->name == "objectgroup") {
            actors = true;
            size_t objects = 0;
            for (const auto& o : layer->children) objects += o->name == "object";
            // Each object read so far has added one actor, so the sum covers all object layers
            // together: 4000 actors and a layer of 97 objects make 4097 and are refused before
            // that layer is read.
            if (map.actors.size() + objects > kMaxObjects) return "the map has too many objects";
            for (const auto& o : layer->children)
                if (o->name == "object")
                    if (std::string e = ReadObject(map, *o, tiles); !e.empty()) return e;
        }
    }
    // These two checks ask only whether the layers exist. An object layer without objects passes
    // here and fails later, when BuildLevelTemplate finds no Player.
    if (!board) return "the map has no tile layer (the board)";
    if (!actors) return "the map has no object layer (the actors)";
    return "";
}

}  // namespace

namespace mapparts {

// Reads the tiles of a separate tileset file of at most 1 MiB. The templates hold their own
// strings, so the parsed tree can go when this returns.
std::string ReadTmxTilesetText(std::string_view text, TileTemplates& tiles) {
    engine::XmlLimits limits;
    limits.maxBytes = 1u << 20;
    limits.maxDepth = 16;
    const engine::Result<std::unique_ptr<engine::XmlElement>> parsed = engine::ParseXml(text, limits);
    if (!parsed) return "the tileset is not valid XML: " + parsed.error();
    if ((*parsed)->name != "tileset") return "the file is not a Tiled tileset";
    return ReadTmxTiles(**parsed, tiles);
}

}  // namespace mapparts

// Accepts up to 4 MiB of text. Read may stop with the map half filled, so the map is handed out
// only when the error is empty; a caller gets a complete map or a message.
engine::Result<LevelMap> ParseTmxLevelMap(std::string_view text, const TilesetReader& tilesets) {
    engine::XmlLimits limits;
    limits.maxBytes = 4u << 20;
    limits.maxDepth = 16;
    const engine::Result<std::unique_ptr<engine::XmlElement>> parsed = engine::ParseXml(text, limits);
    if (!parsed) return engine::Error{"the map is not valid XML: " + parsed.error()};
    LevelMap map;
    const std::string error = Read(map, **parsed, tilesets);
    if (!error.empty()) return engine::Error{error};
    return map;
}

}  // namespace core
