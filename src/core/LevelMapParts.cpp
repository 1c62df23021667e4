// Tile data, painting and actor placement shared by the JSON and XML map readers.
#include "core/LevelMapParts.h"

#include <cmath>

#include "engine/data/Inflate.h"

namespace core::mapparts {

namespace {
// These four top bits are cleared before an id is tested or looked up, so 0x80000005 is handled as
// tile 5.
constexpr std::uint32_t kGidFlags = 0xF0000000u;  // Tiled's flip and rotation bits
}

// Appends to `out` without clearing it, and after a false return the bytes decoded so far are
// still there. Decoding ends at the first '=' or at the end of the text, and leftover bits too few
// for a byte are dropped; padding itself is not checked.
bool DecodeBase64(std::string_view in, std::vector<std::uint8_t>& out) {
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
        if (c == '=') break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        const int v = value(c);
        if (v < 0) return false;
        // Six bits enter at the low end and a byte leaves once eight are waiting. For "TW" the
        // values 19 and 22 make 1238 in 12 bits; shifting right by 4 gives 77, the letter M, and 4
        // bits wait for the next character. Older bits run off the top of the unsigned buffer, and
        // the 0xFF mask hides those already written.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

// Returns an empty string on success, as the other readers here do. `gids` is appended to only
// after every check has passed, so an error leaves it as it was.
std::string DecodeBase64Tiles(std::string_view text, std::string_view compression, size_t count,
                              std::vector<std::uint32_t>& gids) {
    std::vector<std::uint8_t> bytes;
    if (!DecodeBase64(text, bytes)) return "tile layer data is not valid Base64";
    if (!compression.empty()) {
        engine::Compression wrapper;
        if (compression == "zlib") wrapper = engine::Compression::Zlib;
        else if (compression == "gzip") wrapper = engine::Compression::Gzip;
        else
            return "tile data is compressed with '" + std::string(compression) +
                   "', which the game does not read; save the map with CSV, Base64, or Base64 with zlib or gzip compression";
        std::vector<std::uint8_t> plain;
        std::string why;
        // One byte more than expected, so that too much data is told apart from the right amount.
        if (!engine::Inflate(bytes, wrapper, count * 4 + 1, plain, why))
            return "tile layer data does not decompress (" + std::string(compression) + "): " + why;
        bytes = std::move(plain);
    }
    // The loop below reads four bytes per tile with no bounds check of its own, so the size must
    // match first: a 10 by 10 layer needs exactly 400 bytes.
    if (bytes.size() != count * 4)
        return "tile layer has " + std::to_string(bytes.size() / 4) + " tiles, expected " + std::to_string(count);
    // Each id is little-endian: the bytes 5, 1, 0, 0 give 5 + 256 = 261. Widening to 32 unsigned
    // bits before the shift keeps a high byte of 128 or more out of an int's sign bit.
    for (size_t i = 0; i < count; ++i)
        gids.push_back(static_cast<std::uint32_t>(bytes[i * 4]) | (static_cast<std::uint32_t>(bytes[i * 4 + 1]) << 8) |
                       (static_cast<std::uint32_t>(bytes[i * 4 + 2]) << 16) |
                       (static_cast<std::uint32_t>(bytes[i * 4 + 3]) << 24));
    return "";
}

std::string UnknownEncoding(std::string_view encoding) {
    return "tile layer encoding '" + std::string(encoding) + "' is not supported; save the map with CSV or Base64";
}

// `gids` must hold at least w * h ids, row by row: in a block 16 wide, row 2, column 3 is index
// 35. Cells painted before an error stay in the map, so a caller has to drop the map when this
// fails.
std::string Paint(LevelMap& map, const std::vector<std::uint32_t>& gids, int x0, int y0, int w, int h) {
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const std::uint32_t gid = gids[static_cast<size_t>(row * w + col)] & ~kGidFlags;
            // Empty tiles are skipped before the bounds check, so a block may hang over the map's
            // edge as long as nothing is painted there.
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

std::string DescribeObject(int id, const std::string& name) {
    return "object " + std::to_string(id) + (name.empty() ? "" : " ('" + name + "')");
}

// Both axes are divided by the tile height, because Tiled measures object positions on isometric
// maps in that unit along either axis. With a tile height of 32, the pixel point (80, 48) becomes
// column 2.5, row 1.5. The height must already be known and not zero.
std::string PlaceActor(const LevelMap& map, LevelMapActor& a, double x, double y) {
    const std::string where = DescribeObject(a.id, a.name);
    if (!std::isfinite(x) || !std::isfinite(y)) return where + " has no position";
    const double col = x / map.tileHeight, row = y / map.tileHeight;
    // Far beyond any board, a position would not even fit the float (and then an int) it becomes.
    constexpr double kFarOff = 4.0 * kMaxMapSide;
    if (!(std::fabs(col) <= kFarOff && std::fabs(row) <= kFarOff)) return where + " lies far outside the map";
    a.col = static_cast<float>(col);
    a.row = static_cast<float>(row);
    // The row feeds the x cell and the column the y cell, so the axes trade places here.
    a.cellX = map.PointX(a.row);
    a.cellY = map.PointY(a.col);
    return "";
}

// The result points into this lookup's own tilesets, so it must not be used after the lookup is
// gone. Null with `error` untouched means that no tileset covers the id or that the tile has no
// entry.
const TileTemplate* TileLookup::Find(std::uint32_t gid, std::string& error) {
    const long long id = gid & ~kGidFlags;
    TilesetRef* owner = nullptr;
    // The owner is the tileset with the highest first id not above this one, whatever order they
    // are listed in. With first ids 1 and 101, id 105 belongs to the second, as its tile 4.
    for (TilesetRef& t : tilesets_)
        if (t.firstgid <= id && (!owner || t.firstgid > owner->firstgid)) owner = &t;
    if (!owner) return nullptr;
    if (!owner->source.empty() && !owner->read) {
        // Marked before the attempt, so a file that fails is not read again; the stored error
        // answers later lookups too.
        owner->read = true;
        const std::optional<std::string> text = reader_ ? reader_(owner->source) : std::nullopt;
        if (!text) owner->error = "it cannot be read";
        else if (std::string e = ReadTilesetText(*text, owner->tiles); !e.empty()) owner->error = e;
    }
    if (!owner->error.empty()) {
        error = "its picture's tileset '" + owner->source + "' gives it no type: " + owner->error;
        return nullptr;
    }
    const auto found = owner->tiles.find(id - owner->firstgid);
    return found == owner->tiles.end() ? nullptr : &found->second;
}

// The actor joins the map only in the last step, so an object that fails any check adds nothing.
std::string AddActor(LevelMap& map, const MapObject& o, TileLookup& tiles) {
    LevelMapActor a;
    a.id = o.id;
    a.name = o.name;
    const std::string where = DescribeObject(a.id, a.name);
    const TileTemplate* tile = nullptr;
    std::string tileError;
    // A tileset error is only kept for now. It is reported if the object ends up without a type,
    // so an object with its own type still loads when its picture's tileset cannot be read.
    if (o.gid != 0) tile = tiles.Find(o.gid, tileError);
    // The object's own property, else its tile's, as Tiled shows them.
    auto property = [&](const char* name) -> const MapProperty* {
        for (const MapProperty& p : o.properties)
            if (p.name == name) return &p;
        if (tile)
            for (const MapProperty& p : tile->properties)
                if (p.name == name) return &p;
        return nullptr;
    };
    a.type = !o.type.empty() ? o.type : tile ? tile->type : std::string();
    // The type "Actor" is a placeholder that defers to the 'kind' property, with Player as the
    // default when there is none.
    if (a.type == "Actor") {
        const MapProperty* kind = property("kind");
        a.type = kind ? kind->text : "Player";
        if (a.type.empty()) return where + " is an Actor with an empty 'kind'";
    }
    if (a.type.empty()) {
        if (!tileError.empty()) return where + " has no type of its own, and " + tileError;
        return where + " has no type (set its Class to an actor kind such as Player or Enemy)";
    }
    if (!o.hasPosition) return where + " has no position";
    if (std::string e = PlaceActor(map, a, o.x, o.y); !e.empty()) return e;
    if (const MapProperty* p = property("point")) {
        if (!p->isNumber || !std::isfinite(p->number)) return where + " has a 'point' that is not a number";
        a.hasPoint = true;
        a.point = static_cast<float>(p->number);
    }
    if (const MapProperty* p = property("tag")) a.tag = p->text;
    if (const MapProperty* p = property("enemy")) a.enemy = p->text;
    map.actors.push_back(std::move(a));
    return "";
}

}  // namespace core::mapparts
