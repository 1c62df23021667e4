// quillmere-cli play on the shipped boss level and on a level without the battle: the summary
// says whether the staging ran and what the battle scored.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli/PlayCommand.h"
#include "engine/data/Json.h"
#include "progress/Config.h"

namespace {

// The last line `play` prints for `args`: its summary.
engine::JsonValue Summary(const std::vector<std::string>& args) {
    progress::Config::Reset();
    const engine::Result<cli::PlayOptions> parsed = cli::ParsePlayOptions(args);
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    char* buf = nullptr;
    size_t len = 0;
    std::FILE* out = open_memstream(&buf, &len);
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(cli::RunPlay(parsed.ValueOr(cli::PlayOptions()), out, err), 0);
    std::fclose(out);
    std::fclose(err);
    std::string text(buf, len);
    std::free(buf);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const engine::Result<engine::JsonValue> r = engine::ParseJson(text.substr(text.rfind('\n') + 1));
    EXPECT_TRUE(r.ok()) << text;
    progress::Config::Reset();
    return r.ValueOr(engine::JsonValue());
}

TEST(BossPlayTest, TheSummaryTellsWhetherTheBattleRanAndWhatItScored) {
    struct Case {
        const char* level;
        const char* moves;
        bool bossBattle;
        int coinVsZeus;
    };
    // Level 5 is won with the hero at power 20 in a group of three: s = 20 + 2 * 3 + 2 = 28.
    const Case cases[] = {{"5", "0:0:u 1:1:u", true, 100 * 28 / 120}, {"4", "0:1:u 0:0:u", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("level ") + c.level);
        const engine::JsonValue s = Summary({"--level", c.level, "--moves", c.moves});
        EXPECT_EQ(s["result"].AsString(), "win");
        EXPECT_EQ(s["gameOver"].AsBool(false), true);
        EXPECT_EQ(s["bossBattle"].AsBool(!c.bossBattle), c.bossBattle);
        EXPECT_EQ(s["coinVsZeus"].AsNumber(-1), c.coinVsZeus);
    }
}

}  // namespace
