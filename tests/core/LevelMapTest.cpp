// Reading Tiled maps: cells and actors where the editor draws them, and errors in words.
#include <gtest/gtest.h>

#include <string>

#include "core/LevelMap.h"

namespace {

// A 3×2 isometric map (tiles 64×32) with tiles at (col 0,row 0), (col 2,row 0) and (col 1,row 1).
std::string Map(const std::string& layers, const std::string& extra = "") {
    // `extra` goes in ahead of "layers", so it must be empty or hold whole members that end in a
    // comma. `layers` is a comma-separated list with no comma at the end.
    return R"({"type":"map","orientation":"isometric","width":3,"height":2,"tilewidth":64,"tileheight":32,)" + extra +
           R"("layers":[)" + layers + "]}";
}
// The ids run row by row, three to a row, so index 4 is row 1, column 1. Its id, 2147483649, is
// 2^31 + 1: tile 1 with the top bit set, a value too big for a signed 32-bit integer.
const std::string kBoard = R"({"type":"tilelayer","name":"board","width":3,"height":2,"data":[1,0,1, 0,2147483649,0]})";
// The two actors are written differently on purpose of coverage: the hero gives its kind as `type`
// and its power as an int, the enemy uses `class` and a float and has no name.
const std::string kActors = R"({"type":"objectgroup","name":"actors","objects":[
  {"id":1,"name":"hero","type":"Player","x":16,"y":16,"properties":[{"name":"point","type":"int","value":5}]},
  {"id":2,"class":"Enemy","x":80,"y":16,"properties":[{"name":"point","type":"float","value":3},
      {"name":"enemy","type":"string","value":"Lich"},{"name":"tag","type":"string","value":"BigBoss"}]}]})";

TEST(LevelMapTest, PaintedTilesBecomeCellsThatKeepTheEditorsLayout) {
    const auto r = core::ParseLevelMap(Map(kBoard + "," + kActors, R"("properties":[{"name":"theme","type":"string","value":"Theme2"}],)"));
    // The checks below read through `r`, so a refused map has to end the test here.
    ASSERT_TRUE(r.ok()) << r.error();
    // cell = (height-1-row, width-1-col); the flipped gid still counts as painted.
    ASSERT_EQ(r->cells.size(), 3u);
    // Tile (col 0, row 0) on the 3×2 board gives (2-1-0, 3-1-0) = (1, 2).
    EXPECT_EQ(r->cells[0], (engine::Vector3Int{1, 2, 0}));
    // Tile (col 2, row 0) gives (2-1-0, 3-1-2) = (1, 0).
    EXPECT_EQ(r->cells[1], (engine::Vector3Int{1, 0, 0}));
    // Tile (col 1, row 1), the flipped one, gives (2-1-1, 3-1-1) = (0, 1).
    EXPECT_EQ(r->cells[2], (engine::Vector3Int{0, 1, 0}));
    // Height x + y falls as Tiled's col + row grows (lower on screen).
    EXPECT_GT(r->cells[0].x + r->cells[0].y, r->cells[2].x + r->cells[2].y);
    EXPECT_EQ(r->theme, "Theme2");

    ASSERT_EQ(r->actors.size(), 2u);
    const auto& hero = r->actors[0];
    EXPECT_EQ(hero.type, "Player");
    EXPECT_TRUE(hero.hasPoint);
    EXPECT_EQ(hero.point, 5);
    // (16,16) px in tile-height units is the middle of tile (col 0, row 0).
    EXPECT_FLOAT_EQ(hero.col, 0.5f);
    EXPECT_FLOAT_EQ(hero.row, 0.5f);
    // ...which is the middle of the cell that tile became, (1, 2).
    EXPECT_FLOAT_EQ(hero.cellX, 1.5f);
    // The numbers follow the cell rule without its -1, since these are points and not whole cells:
    // 2 - 0.5 = 1.5 from the row and 3 - 0.5 = 2.5 from the column.
    EXPECT_FLOAT_EQ(hero.cellY, 2.5f);
    const auto& enemy = r->actors[1];
    EXPECT_EQ(enemy.type, "Enemy") << "Tiled 1.9 writes `class`";
    EXPECT_EQ(enemy.enemy, "Lich");
    EXPECT_EQ(enemy.tag, "BigBoss");
}

TEST(LevelMapTest, Base64AndInfiniteMapsRead) {
    // 1,0,1,0,1,0 as little-endian 32-bit ids.
    const std::string b64 = R"({"type":"tilelayer","name":"b","width":3,"height":2,"encoding":"base64",
        "data":"AQAAAAAAAAABAAAAAAAAAAEAAAAAAAAA"})";
    auto r = core::ParseLevelMap(Map(b64 + "," + kActors));
    ASSERT_TRUE(r.ok()) << r.error();
    // Three of the six ids are not 0, and 0 means an empty place.
    EXPECT_EQ(r->cells.size(), 3u);
    // This layer has no width, height or data of its own; size, place and ids come from the chunk.
    const std::string chunked = R"({"type":"tilelayer","name":"b","chunks":[{"x":1,"y":0,"width":2,"height":1,"data":[1,1]}]})";
    r = core::ParseLevelMap(Map(chunked + "," + kActors, R"("infinite":true,)"));
    ASSERT_TRUE(r.ok()) << r.error();
    // The chunk covers columns 1 and 2 of row 0, and both places are painted.
    EXPECT_EQ(r->cells.size(), 2u);
}

TEST(LevelMapTest, BrokenMapsAreReportedInWords) {
    struct Case {
        std::string text;
        std::string expected;  // a part of the message
    };
    // Apart from its one fault a map is kept as whole as the case allows, so that the message can
    // be tied to that fault. The orthogonal map has no layers either, yet the orientation is what
    // must be reported. The first text is cut inside the map's header, which leaves the JSON
    // object open.
    const Case cases[] = {
        {Map(kBoard + "," + kActors).substr(0, 60), "not valid JSON"},
        {"[1,2]", "not a Tiled map"},
        {R"({"type":"map","orientation":"orthogonal","width":3,"height":2,"tilewidth":64,"tileheight":32,"layers":[]})",
         "isometric"},
        {R"({"type":"map","orientation":"isometric","width":"3","height":2,"tilewidth":64,"tileheight":32,"layers":[]})",
         "width and height"},
        {Map(kActors), "no tile layer"},
        {Map(kBoard), "no object layer"},
        {Map(R"({"type":"tilelayer","name":"b","width":3,"height":2,"data":[1,0]},)" + kActors), "expected 6"},
        {Map(R"({"type":"tilelayer","name":"b","width":3,"height":2,"data":[1,0,1,0,"x",0]},)" + kActors),
         "not a tile id"},
        {Map(R"({"type":"tilelayer","name":"b","width":3,"height":2,"encoding":"base64","compression":"zlib","data":""},)" + kActors),
         "compressed"},
        {Map(kBoard + R"(,{"type":"objectgroup","objects":[{"id":4,"x":1,"y":1}]})"), "object 4 has no type"},
        {Map(kBoard + R"(,{"type":"objectgroup","objects":[{"id":5,"type":"Enemy","x":1,"y":1,"properties":[{"name":"point","value":"ten"}]}]})"),
         "'point' that is not a number"},
        {Map(kBoard + "," + kBoard + "," + kActors), "more than one tile layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = core::ParseLevelMap(c.text);
        // A map that reads has no message to search, so the test stops here.
        ASSERT_FALSE(r.ok());
        // A part of the message is enough, which leaves the words around it free to change.
        EXPECT_NE(r.error().find(c.expected), std::string::npos) << r.error();
    }
}

}  // namespace
