// Maps that read as Tiled maps but are not playable levels are refused, in words.
#include <gtest/gtest.h>

#include <string>

#include "scenes/GameScene.h"

namespace {

// `props` must be empty or end in a comma, because "layers" follows it directly. The 2×2 board is
// painted at (col 0, row 0) and (col 1, row 1) only.
std::string Map(const std::string& objects, const std::string& props = "") {
    return R"({"type":"map","orientation":"isometric","width":2,"height":2,"tilewidth":64,"tileheight":32,)" + props +
           R"("layers":[{"type":"tilelayer","name":"b","width":2,"height":2,"data":[1,0,0,1]},
             {"type":"objectgroup","name":"a","objects":[)" + objects + "]}]}";
}
// 16 / 32 = 0.5 on both axes, the middle of the painted tile (0, 0).
const std::string kHero = R"({"id":1,"name":"hero","type":"Player","x":16,"y":16})";

TEST(LevelTemplateBuilderTest, UnplayableMapsAreRefusedWithAReason) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The added actors at (48, 48) stand at 1.5, 1.5, on the painted tile (1, 1), so that their
    // kind is the fault found and not their place.
    const Case cases[] = {
        {Map(""), "exactly one Player"},
        {Map(kHero + "," + kHero), "exactly one Player"},
        {Map(R"({"id":2,"type":"Player","x":48,"y":16})"), "off the board"},  // tile (1,0) is not painted
        {Map(kHero + R"(,{"id":3,"type":"Dragon","x":48,"y":48})"), "kind 'Dragon'"},
        {Map(kHero + R"(,{"id":4,"type":"Enemy","x":48,"y":48,"properties":[{"name":"enemy","value":"Troll"}]})"),
         "enemy kind 'Troll'"},
        {Map(kHero, R"("properties":[{"name":"theme","value":"Theme9"}],)"), "theme 'Theme9'"},
        {Map(kHero).substr(0, 40), "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The name is passed in with the text and serves here as the start of the message.
        const auto level = scenes::LevelTemplateFromText("fixture.tmj", c.text);
        ASSERT_FALSE(level.ok());
        EXPECT_NE(level.error().find(c.expected), std::string::npos) << level.error();
        EXPECT_EQ(level.error().rfind("fixture.tmj: ", 0), 0u) << "the message names the file";
    }
    // The unchanged base map must build, which shows that the refusals above come from what each
    // case adds.
    const auto level = scenes::LevelTemplateFromText("fixture.tmj", Map(kHero));
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_NE(*level, nullptr);
}

}  // namespace
