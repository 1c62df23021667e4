// The Tiled project and tilesets a level designer works with say what the game reads: every actor
// kind and enemy kind and theme the game knows, with the defaults the game itself uses, and a
// picture for every actor.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "actors/EnemyType.h"
#include "actors/EntityType.h"
#include "core/LevelTheme.h"
#include "engine/data/Json.h"
#include "engine/data/Xml.h"

namespace {

// Paths inside the tilesets are relative to this folder too, so their image sources also go
// through here.
std::string Levels(const std::string& name) { return std::string(QM_CONTENT_DIR) + "/levels/" + name; }

// A missing file gives an empty string, which the parsers' ok() checks below then turn into a
// failure.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names come from the game's own table and not from a list in the test, so a renamed kind
// shows up as a difference from the designer's files.
std::set<std::string> AllKinds() {
    std::set<std::string> kinds;
    // The values 1 to 9 are cast straight to the enum. A kind added after 9 needs a higher bound
    // here, or it goes unchecked.
    for (int i = 1; i <= 9; ++i) kinds.insert(actors::EntityTypeName(static_cast<actors::EntityType>(i)));
    return kinds;
}

TEST(TiledProjectTest, TheProjectsEnumsAndClassAreWhatTheGameReads) {
    const auto project = engine::ParseJson(ReadFile(Levels("quillmere.tiled-project")));
    ASSERT_TRUE(project.ok()) << project.error();
    // The pointers lead into `project`, which has to outlive this map.
    std::map<std::string, const engine::JsonValue*> types;
    for (const engine::JsonValue& t : (*project)["propertyTypes"].Items()) types[t["name"].AsString()] = &t;
    // Collects the values of one enum type and checks on the way that maps store its names and not
    // numbers.
    auto values = [&](const char* name) {
        std::set<std::string> out;
        // A missing type gives an empty set, which fails the comparison at the call. Without this
        // return, the lookups below would insert a null pointer and read through it.
        if (!types.count(name)) return out;
        EXPECT_EQ((*types[name])["type"].AsString(), "enum") << name;
        EXPECT_EQ((*types[name])["storageType"].AsString(), "string") << name << ": maps hold the names";
        for (const engine::JsonValue& v : (*types[name])["values"].Items()) out.insert(v.AsString());
        return out;
    };
    EXPECT_EQ(values("ActorKind"), AllKinds());
    const std::set<std::string> enemies = values("EnemyKind");
    EXPECT_EQ(enemies, (std::set<std::string>{"Lich", "MightyGorgon", "Sprite"}));
    // The list above pins what designers can pick; this checks that the game can turn each of
    // those names back into an enemy kind.
    for (const std::string& e : enemies) EXPECT_TRUE(actors::EnemyTypeFromName(e)) << e;
    const std::set<std::string> themes = values("Theme");
    // The count comes first because the loop below would pass on an empty set.
    EXPECT_EQ(themes.size(), 3u);
    for (const std::string& t : themes) EXPECT_TRUE(core::ThemeFromName(t)) << t;
    // The lookup below reads through the pointer, so the class must exist.
    ASSERT_TRUE(types.count("Actor"));
    std::set<std::string> members;
    for (const engine::JsonValue& m : (*types["Actor"])["members"].Items()) members.insert(m["name"].AsString());
    EXPECT_EQ(members, (std::set<std::string>{"kind", "point", "enemy", "tag"}));
    std::set<std::string> commands;
    for (const engine::JsonValue& c : (*project)["commands"].Items()) {
        commands.insert(c["name"].AsString());
        // %mapfile is Tiled's placeholder for the path of the map being edited.
        EXPECT_NE(c["arguments"].AsString().find("%mapfile"), std::string::npos) << "runs on the open map";
        EXPECT_TRUE(c["saveBeforeExecute"].AsBool()) << "the game reads what is saved";
    }
    EXPECT_EQ(commands, (std::set<std::string>{"Play in Quillmere", "Check in Quillmere"}));
}

TEST(TiledProjectTest, ObjectTypesCoverEveryKindWithTheGamesOwnDefaults) {
    const auto doc = engine::ParseXml(ReadFile(Levels("actortypes.xml")));
    ASSERT_TRUE(doc.ok()) << doc.error();
    std::set<std::string> kinds;
    // Each child is one object type, and its own children are the properties with their defaults.
    for (const auto& type : (*doc)->children) {
        const std::string kind = type->AttributeOr("name", "");
        kinds.insert(kind);
        for (const auto& p : type->children) {
            SCOPED_TRACE(kind + "." + p->AttributeOr("name", ""));
            const std::string name = p->AttributeOr("name", "");
            // A property left at its default is not saved in the map, so the default must be
            // what the game does without it: power 0, a Lich, no tag.
            if (name == "point") {
                EXPECT_TRUE(p->AttributeOr("type", "") == "int" || p->AttributeOr("type", "") == "float");
                EXPECT_EQ(p->AttributeOr("default", ""), "0");
            } else if (name == "enemy") {
                EXPECT_EQ(kind, "Enemy");
                EXPECT_EQ(p->AttributeOr("default", ""), "Lich");
            } else if (name == "tag") {
                // The fallback "x" tells a missing default from an empty one: the attribute must
                // be there and be empty.
                EXPECT_EQ(p->AttributeOr("default", "x"), "");
            } else {
                // Tiled would offer such a property to designers although setting it had no
                // effect.
                ADD_FAILURE() << "a property the game does not read";
            }
        }
    }
    EXPECT_EQ(kinds, AllKinds());
}

TEST(TiledProjectTest, TheTilesetsHoldTheBlocksOfEveryThemeAndAPictureOfEveryActor) {
    const auto blocks = engine::ParseXml(ReadFile(Levels("blocks.tsx")));
    ASSERT_TRUE(blocks.ok()) << blocks.error();
    EXPECT_EQ((*blocks)->AttributeOr("tilecount", ""), "3");
    // The image path is read from the tileset itself, so a moved or renamed picture is noticed.
    EXPECT_FALSE(ReadFile(Levels((*blocks)->Child("image")->AttributeOr("source", ""))).empty());

    const auto actorsTsx = engine::ParseXml(ReadFile(Levels("actors.tsx")));
    ASSERT_TRUE(actorsTsx.ok()) << actorsTsx.error();
    std::set<std::string> pictured;
    for (const auto& tile : (*actorsTsx)->children) {
        // A tileset has children of other kinds as well, which carry no actor.
        if (tile->name != "tile") continue;
        std::string kind = tile->AttributeOr("type", "");
        // The values of a tile's properties are added to its type, so an Enemy tile with the one
        // value Lich becomes "Enemy/Lich". A further property would lengthen the text and fail the
        // comparison at the end.
        if (const auto* props = tile->Child("properties"))
            for (const auto& p : props->children) kind += "/" + p->AttributeOr("value", "");
        pictured.insert(kind);
        const std::string png = ReadFile(Levels(tile->Child("image")->AttributeOr("source", "")));
        // A PNG file carries these letters in its second to fourth bytes, so the check looks at
        // the content and not at the file's ending.
        EXPECT_EQ(png.substr(1, 3), "PNG") << kind;
    }
    std::set<std::string> expected = AllKinds();
    // An enemy has a picture for each of its kinds, so the plain name gives way to the three
    // combined ones.
    expected.erase("Enemy");
    for (const char* e : {"Enemy/Lich", "Enemy/MightyGorgon", "Enemy/Sprite"}) expected.insert(e);
    EXPECT_EQ(pictured, expected);
}

}  // namespace
