// Tiled's XML maps: each shipped level as Tiled itself saves it (tests/fixtures/tiled/, written by
// scripts/export-tiled-fixtures.sh in all four tile layer formats) reads as the same map as its
// JSON file, and a fault is refused with the same words in either format.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/LevelMap.h"
#include "scenes/GameScene.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so callers have to test for emptiness themselves.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Floats are compared with EXPECT_EQ and not with a tolerance: both formats describe the same
// numbers and must end in identical values. The first argument is the expected map, here read from
// JSON.
void ExpectSameMap(const core::LevelMap& a, const core::LevelMap& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.tileWidth, b.tileWidth);
    EXPECT_EQ(a.tileHeight, b.tileHeight);
    // This compares vectors, so the order of the cells counts as well as their values.
    EXPECT_EQ(a.cells, b.cells);
    EXPECT_EQ(a.theme, b.theme);
    EXPECT_EQ(a.quest, b.quest);
    // The loop indexes both lists with one counter, so the sizes must agree first. ASSERT leaves
    // this helper only; the calling test goes on.
    ASSERT_EQ(a.actors.size(), b.actors.size());
    for (size_t i = 0; i < a.actors.size(); ++i) {
        SCOPED_TRACE("actor " + std::to_string(i));
        const core::LevelMapActor &x = a.actors[i], &y = b.actors[i];
        EXPECT_EQ(x.id, y.id);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.type, y.type);
        EXPECT_EQ(x.col, y.col);
        EXPECT_EQ(x.row, y.row);
        EXPECT_EQ(x.cellX, y.cellX);
        EXPECT_EQ(x.cellY, y.cellY);
        EXPECT_EQ(x.hasPoint, y.hasPoint);
        EXPECT_EQ(x.point, y.point);
        EXPECT_EQ(x.tag, y.tag);
        EXPECT_EQ(x.enemy, y.enemy);
    }
}

TEST(LevelMapTmxTest, EveryShippedLevelSavedByTiledAsTmxIsTheSameBoardAsItsJsonMap) {
    // The range is fixed at levels 1 to 40, so a level added after those is not covered until the
    // bound is raised.
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::string name = "Level" + std::to_string(n);
        const std::string tmx = ReadFile(std::string(QM_SOURCE_DIR) + "/tests/fixtures/tiled/" + name + ".tmx");
        // ReadFile gives an empty string for a missing fixture. Stopping here names that cause
        // instead of a parse error further on.
        ASSERT_FALSE(tmx.empty());
        // rfind with position 0 can match at the very start only, so this is a "starts with" test.
        // It makes sure that the fixture really is XML, as a JSON text here would compare the JSON
        // reader with itself.
        ASSERT_EQ(tmx.rfind("<?xml", 0), 0u) << "saved by Tiled as XML";
        // The JSON side is the shipped level and the XML side is the exported fixture. A level
        // whose board or actors change therefore fails here until its fixture is exported again.
        const auto json = core::ParseLevelMap(ReadFile(std::string(QM_CONTENT_DIR) + "/levels/" + name + ".tmj"));
        const auto xml = core::ParseLevelMap(tmx);
        ASSERT_TRUE(json.ok()) << json.error();
        ASSERT_TRUE(xml.ok()) << xml.error();
        ExpectSameMap(*json, *xml);
        // Reading alike is not enough: the text must also build into a level template, which has
        // stricter rules than the map reader, such as exactly one Player.
        const auto level = scenes::LevelTemplateFromText(name + ".tmx", tmx);
        EXPECT_TRUE(level.ok()) << level.error();
    }
}

// One small map in both formats: a 3×2 board with tiles at (0,0), (2,0) and (1,1), a hero and an enemy.
struct Pair {
    // Two whole map texts that are meant to say the same thing, one for each format.
    std::string json, tmx;
};

// The data arguments are whole layers, not bare ids: a JSON object without a comma after it, and a
// <layer> element. Empty object arguments stand for the default hero and enemy, so this helper
// cannot make a map without actors by being passed an empty string.
Pair Maps(const std::string& jsonData, const std::string& tmxData, const std::string& jsonObjects = "",
          const std::string& tmxObjects = "") {
    const std::string jo = jsonObjects.empty() ? R"({"id":1,"name":"hero","type":"Player","x":16,"y":16,
        "properties":[{"name":"point","type":"int","value":5}]},
        {"id":2,"class":"Enemy","x":80,"y":16,"properties":[{"name":"point","type":"float","value":3},
        {"name":"enemy","type":"string","value":"Lich"},{"name":"tag","type":"string","value":"BigBoss"}]})"
                                               : jsonObjects;
    // The same two actors as the JSON default. The `enemy` and `tag` properties leave out their
    // type here while the JSON says "string", and the two must still read alike.
    const std::string to = tmxObjects.empty() ? R"(<object id="1" name="hero" type="Player" x="16" y="16">
      <properties><property name="point" type="int" value="5"/></properties><point/></object>
      <object id="2" class="Enemy" x="80" y="16"><properties><property name="point" type="float" value="3"/>
      <property name="enemy" value="Lich"/><property name="tag" value="BigBoss"/></properties><point/></object>)"
                                              : tmxObjects;
    // Both halves are always built, even when a test reads one of them. The theme is written into
    // both, so that ExpectSameMap has a map property to compare.
    return {R"({"type":"map","orientation":"isometric","width":3,"height":2,"tilewidth":64,"tileheight":32,
               "properties":[{"name":"theme","type":"string","value":"Theme2"}],"layers":[)" +
                jsonData + R"(,{"type":"objectgroup","name":"actors","objects":[)" + jo + "]}]}",
            R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="isometric" width="3" height="2" tilewidth="64" tileheight="32" infinite="0">
 <properties><property name="theme" value="Theme2"/></properties>
 )" + tmxData + R"(
 <objectgroup id="2" name="actors">)" + to + "</objectgroup>\n</map>\n"};
}

// The flipped tile is in the board shared by the format tests, so a format that lost the top bit
// or failed on a large id would show up.
const std::string kJsonBoard = R"({"type":"tilelayer","name":"board","width":3,"height":2,"data":[1,0,1,0,2147483649,0]})";

TEST(LevelMapTmxTest, EveryTileLayerFormatReadsAsTheSameMap) {
    // The JSON reading is the yardstick for the XML forms below. With an empty second argument the
    // XML half has no tile layer, which is fine because it is not read here.
    const auto expected = core::ParseLevelMap(Maps(kJsonBoard, "").json);
    ASSERT_TRUE(expected.ok()) << expected.error();
    // Pins the yardstick down, so that the forms are not merely compared with an empty board.
    ASSERT_EQ(expected->cells.size(), 3u);
    const std::string layer = R"(<layer id="1" name="board" width="3" height="2">)";
    // Each form is a complete layer holding the same six ids. The line breaks and spaces around
    // the CSV and the plain Base64 text belong to the test: the reader has to ignore them. In the
    // last form a <tile/> without a gid stands for 0, an empty place.
    const std::string forms[] = {
        layer + "<data encoding=\"csv\">\n1,0,1,\n0,2147483649,0\n</data></layer>",
        layer + "<data encoding=\"base64\">\n   AQAAAAAAAAABAAAAAAAAAAEAAIAAAAAA\n  </data></layer>",
        // zlib and gzip as Tiled writes them (zlib.compress and gzip.compress of the ids above).
        layer + "<data encoding=\"base64\" compression=\"zlib\">eJxjZIAARgTdAKIBAsgAhA==</data></layer>",
        layer + "<data encoding=\"base64\" compression=\"gzip\">H4sIAAAAAAACA2NkgABGBN0AogGajsDxGAAAAA==</data></layer>",
        layer + "<data><tile gid=\"1\"/><tile/><tile gid=\"1\"/><tile/><tile gid=\"2147483649\"/><tile/></data></layer>",
    };
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        // Only the XML half changes from form to form; the JSON half is filler here.
        const auto r = core::ParseLevelMap(Maps(kJsonBoard, form).tmx);
        ASSERT_TRUE(r.ok()) << r.error();
        ExpectSameMap(*expected, *r);
    }
    // An infinite map's chunks land where they say.
    const std::string infinite = R"(<?xml version="1.0"?><map orientation="isometric" width="3" height="2" tilewidth="64"
        tileheight="32" infinite="1"><layer name="b" width="3" height="2"><data encoding="csv">
        <chunk x="1" y="0" width="2" height="1">1,1</chunk></data></layer>
        <objectgroup><object id="1" type="Player" x="48" y="16"/></objectgroup></map>)";
    const auto r = core::ParseLevelMap(infinite);
    ASSERT_TRUE(r.ok()) << r.error();
    // The chunk starts at column 1 of row 0. Its tiles (1,0) and (2,0) become (2-1-0, 3-1-1) = (1,
    // 1) and (2-1-0, 3-1-2) = (1, 0), in that order.
    EXPECT_EQ(r->cells, (std::vector<engine::Vector3Int>{{1, 1, 0}, {1, 0, 0}}));
}

TEST(LevelMapTmxTest, AFaultIsRefusedWithTheSameWordsInBothFormats) {
    // `what` labels the case in a failure, and `expected` is how the message has to begin.
    struct Case {
        const char* what;
        Pair maps;
        std::string expected;
    };
    // The element is left open, so text built on it has to add its own </layer>.
    const std::string layer = R"(<layer id="1" name="board" width="3" height="2">)";
    // A sound layer for the cases whose fault lies elsewhere. Its ids need not match kJsonBoard
    // bit for bit, because both maps are to be refused before any cells are compared.
    const std::string csv = layer + R"(<data encoding="csv">1,0,1,0,1,0</data></layer>)";
    // Each case makes one mistake in both formats. The damaged zlib text is the beginning of the
    // good one used in the test above, so it starts properly and then breaks off. Two boards are
    // made by repeating a sound layer.
    const Case cases[] = {
        {"short data", Maps(R"({"type":"tilelayer","name":"b","width":3,"height":2,"data":[1,0]})",
                            layer + R"(<data encoding="csv">1,0</data></layer>)"),
         "tile layer has 2 tiles, expected 6"},
        {"not a tile id", Maps(R"({"type":"tilelayer","name":"b","width":3,"height":2,"data":[1,0,1,0,-1,0]})",
                               layer + R"(<data encoding="csv">1,0,1,0,-1,0</data></layer>)"),
         "tile layer data holds something that is not a tile id"},
        {"zstd", Maps(R"({"type":"tilelayer","name":"b","width":3,"height":2,"encoding":"base64","compression":"zstd","data":"KLUv/WAYAA=="})",
                      layer + R"(<data encoding="base64" compression="zstd">KLUv/WAYAA==</data></layer>)"),
         "tile data is compressed with 'zstd', which the game does not read; save the map with CSV, Base64, or Base64 "
         "with zlib or gzip compression"},
        {"damaged zlib", Maps(R"({"type":"tilelayer","name":"b","width":3,"height":2,"encoding":"base64","compression":"zlib","data":"eJxjZIAARgTd"})",
                              layer + R"(<data encoding="base64" compression="zlib">eJxjZIAARgTd</data></layer>)"),
         "tile layer data does not decompress (zlib): the compressed data"},
        {"no type", Maps(kJsonBoard, csv, R"({"id":4,"x":16,"y":16})", R"(<object id="4" x="16" y="16"/>)"),
         "object 4 has no type (set its Class to an actor kind such as Player or Enemy)"},
        {"point in words",
         Maps(kJsonBoard, csv, R"({"id":5,"type":"Enemy","x":1,"y":1,"properties":[{"name":"point","value":"ten"}]})",
              R"(<object id="5" type="Enemy" x="1" y="1"><properties><property name="point" value="ten"/></properties></object>)"),
         "object 5 has a 'point' that is not a number"},
        {"two boards", Maps(kJsonBoard + "," + kJsonBoard, csv + csv), "the map has more than one tile layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto json = core::ParseLevelMap(c.maps.json);
        const auto xml = core::ParseLevelMap(c.maps.tmx);
        // Both refusals are asserted before a message is read, as an accepted map has none to
        // compare.
        ASSERT_FALSE(json.ok());
        ASSERT_FALSE(xml.ok());
        // Only the beginning is fixed, which leaves room for detail after it, as in the zlib case.
        EXPECT_EQ(json.error().rfind(c.expected, 0), 0u) << json.error();
        // Here the whole text must agree. A message that named its format or its kind of syntax
        // would pass the check above and fail this one.
        EXPECT_EQ(xml.error(), json.error());
    }
    // What only XML can get wrong.
    const auto cut = core::ParseLevelMap(Maps(kJsonBoard, csv).tmx.substr(0, 300));
    // The first 300 characters end before </map>, so the root element is still open when the text
    // runs out.
    ASSERT_FALSE(cut.ok());
    // The expected text stops just before the line number, which is not fixed here.
    EXPECT_EQ(cut.error().rfind("the map is not valid XML: line ", 0), 0u) << cut.error();
    // This text is well-formed XML, so the refusal has to come from the name of the root element
    // and not from the XML parser.
    const auto tileset = core::ParseLevelMap("<?xml version=\"1.0\"?>\n<tileset name=\"blocks\"/>");
    EXPECT_EQ(tileset.error(), "the file is not a Tiled map (its root element is <tileset>, not <map>)");
}

}  // namespace

namespace {

// A missing fixture gives an empty string, as with ReadFile.
std::string Fixture(const std::string& name) { return ReadFile(std::string(QM_SOURCE_DIR) + "/tests/fixtures/tiled/" + name); }

// Reads the tilesets a fixture names, from tests/fixtures/tiled/ as Tiled would.
core::TilesetReader BesideFixtures() {
    // `source` is the path as the map writes it, taken from the fixture folder.
    // '../../../content/levels/actors.tsx' therefore climbs out of tests/fixtures/tiled/ and lands
    // on the game's own tileset.
    return [](const std::string& source) -> std::optional<std::string> {
        const std::string text = Fixture(source);
        // Emptiness is how ReadFile shows a missing file, so it is turned into "no tileset" here.
        // An empty file counts as missing too.
        if (text.empty()) return std::nullopt;
        return text;
    };
}

TEST(LevelMapTmxTest, AnActorPlacedAsItsPictureTakesItsKindFromTheTileAsTiledShowsIt) {
    // Made in Tiled: the hero and a Sprite placed from actors.tsx with Insert Tile, only their
    // power set; saved as TMX and as JSON.
    for (const char* file : {"placed-as-tiles.tmx", "placed-as-tiles.tmj"}) {
        SCOPED_TRACE(file);
        // The second argument is what lets the parser fetch tilesets kept outside the map; the
        // parser is given text and has no folder of its own to look in.
        const auto r = core::ParseLevelMap(Fixture(file), BesideFixtures());
        ASSERT_TRUE(r.ok()) << r.error();
        ASSERT_EQ(r->actors.size(), 2u);
        EXPECT_EQ(r->actors[0].type, "Player");
        // The power is set on the object itself, while the kind above comes from the tile, so one
        // actor is put together from two places.
        EXPECT_EQ(r->actors[0].point, 5);
        EXPECT_EQ(r->actors[1].type, "Enemy");
        EXPECT_EQ(r->actors[1].enemy, "Sprite") << "the tile's own property";
        EXPECT_EQ(r->actors[1].point, 2);
        // Without the tileset there is no kind to take, and the message says so.
        const auto blind = core::ParseLevelMap(Fixture(file));
        // The map text is the same as above, so the missing reader alone makes the difference. The
        // first object is the one named.
        EXPECT_EQ(blind.error(),
                  "object 1 has no type of its own, and its picture's tileset '../../../content/levels/actors.tsx' gives it "
                  "no type: it cannot be read");
    }
}

TEST(LevelMapTmxTest, EmbeddedTilesetsAndTheActorClassGiveKindsTheirOwnPropertiesOverride) {
    // Gids count from firstgid: gid 10 is tile 0, an Enemy with its own properties, and gid 11 is
    // tile 1, a Food.
    const std::string tileset = R"(<tileset firstgid="10" name="mine" tilewidth="64" tileheight="64" tilecount="2" columns="0">
        <tile id="0" type="Enemy"><properties><property name="enemy" value="MightyGorgon"/>
          <property name="point" type="int" value="9"/></properties></tile>
        <tile id="1" class="Food"/></tileset>)";
    // The five objects take their kind from different places: the Actor default, the `kind`
    // property, the tile, a flipped tile, and the object's own type over its tile's. The board's
    // gid 1 lies below the tileset's first gid of 10 and still counts as painted.
    const std::string text = R"(<?xml version="1.0"?><map orientation="isometric" width="3" height="2" tilewidth="64"
        tileheight="32" infinite="0">)" + tileset + R"(<layer name="b" width="3" height="2"><data encoding="csv">1,1,1,1,1,1</data></layer>
        <objectgroup>
          <object id="1" class="Actor" x="16" y="16"/>
          <object id="2" class="Actor" x="48" y="16"><properties><property name="kind" propertytype="ActorKind" value="Enemy"/>
            <property name="enemy" value="Sprite"/></properties></object>
          <object id="3" gid="10" x="80" y="16"/>
          <object id="4" gid="2147483658" x="16" y="48"><properties><property name="point" type="int" value="4"/></properties></object>
          <object id="5" type="Sword" gid="11" x="48" y="48"/>
        </objectgroup></map>)";
    // No tileset reader is passed, since the tileset is written inside the map.
    const auto r = core::ParseLevelMap(text);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(r->actors.size(), 5u);
    EXPECT_EQ(r->actors[0].type, "Player") << "an Actor's kind is Player when unset, as the class's default";
    EXPECT_EQ(r->actors[1].type, "Enemy");
    // The object has no picture, so the enemy kind can come from its own property alone.
    EXPECT_EQ(r->actors[1].enemy, "Sprite");
    EXPECT_EQ(r->actors[2].type, "Enemy");
    EXPECT_EQ(r->actors[2].enemy, "MightyGorgon");
    // Object 3 sets nothing itself: gid 10 - 10 = tile 0 supplies kind, enemy kind and power.
    EXPECT_EQ(r->actors[2].point, 9);
    // 2147483658 is 2^31 + 10, so without the top bit it is gid 10 again.
    EXPECT_EQ(r->actors[3].type, "Enemy") << "a flipped tile is the same tile";
    // Properties are merged one by one: the 4 replaces the tile's 9, while the kind still comes
    // from the tile.
    EXPECT_EQ(r->actors[3].point, 4) << "the object's own power, not the tile's";
    // Gid 11 is the Food tile, so a wrong order of preference would give Food here.
    EXPECT_EQ(r->actors[4].type, "Sword") << "the object's own type, not its picture's";
}

}  // namespace
