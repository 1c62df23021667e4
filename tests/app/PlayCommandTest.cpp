// quillmere-cli play end to end, in process: the JSON lines a caller reads, and its exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/PlayCommand.h"
#include "engine/data/Json.h"
#include "progress/Config.h"

namespace {

struct Played {
    int exitCode = 0;
    std::vector<engine::JsonValue> lines;
    std::string err;
    const engine::JsonValue& Summary() const { return lines.back(); }
};

Played Play(const std::vector<std::string>& args) {
    Played p;
    progress::Config::Reset();
    const engine::Result<cli::PlayOptions> parsed = cli::ParsePlayOptions(args);
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    char* outBuf = nullptr;
    char* errBuf = nullptr;
    size_t outLen = 0, errLen = 0;
    std::FILE* out = open_memstream(&outBuf, &outLen);
    std::FILE* err = open_memstream(&errBuf, &errLen);
    p.exitCode = cli::RunPlay(parsed.ValueOr(cli::PlayOptions()), out, err);
    std::fclose(out);
    std::fclose(err);
    const std::string text(outBuf, outLen);
    p.err.assign(errBuf, errLen);
    std::free(outBuf);
    std::free(errBuf);
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        const engine::Result<engine::JsonValue> r = engine::ParseJson(line);
        EXPECT_TRUE(r.ok()) << line;
        p.lines.push_back(r.ValueOr(engine::JsonValue()));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return p;
}

std::string Fixture(const std::string& name) { return std::string(QM_SOURCE_DIR) + "/tests/fixtures/levels/" + name; }

TEST(PlayCommandTest, WinningMoveOnLevelOneEndsWithGameOver) {
    const Played p = Play({"--level", "1", "--moves", "0:0:u"});
    ASSERT_EQ(p.exitCode, 0) << p.err;
    ASSERT_GE(p.lines.size(), 3u);
    EXPECT_EQ(p.lines[0]["accepted"].AsBool(), true);
    // The move's line tells the turn: the enemy fought, the hero's power after it.
    ASSERT_EQ(p.lines[0]["took"].Size(), 1u);
    EXPECT_EQ(p.lines[0]["took"][0]["kind"].AsString(), "Enemy");
    EXPECT_EQ(p.lines[0]["took"][0]["point"].AsNumber(), 2);
    EXPECT_EQ(p.lines[0]["hero"]["point"].AsNumber(), 7);
    EXPECT_EQ(p.lines[0]["state"].AsString(), "Win");
    const auto& s = p.Summary();
    EXPECT_EQ(s["result"].AsString(), "win");
    EXPECT_EQ(s["state"].AsString(), "Win");
    EXPECT_EQ(s["gameOver"].AsBool(false), true);
    EXPECT_EQ(s["enemies"].AsInt(-1), 0);
    EXPECT_EQ(s["hero"]["point"].AsNumber(), 7) << "5 plus the enemy's 2";
    EXPECT_EQ(s["moves"]["accepted"].AsInt(), 1);
    bool sawGameOver = false;
    for (const auto& l : p.lines) sawGameOver |= l["event"].AsString() == "GameOver";
    EXPECT_TRUE(sawGameOver);
}

TEST(PlayCommandTest, LosingFightEndsLose) {
    const Played p = Play({"--level-file", Fixture("lose.tmj"), "--moves", "0:0:u"});
    ASSERT_EQ(p.exitCode, 0) << p.err;
    const auto& s = p.Summary();
    EXPECT_EQ(s["result"].AsString(), "lose");
    EXPECT_EQ(s["gameOver"].AsBool(true), false);
    EXPECT_EQ(s["enemies"].AsInt(-1), 1);
}

TEST(PlayCommandTest, RejectedMovesSayWhyAndLeaveTheLevelUndecided) {
    const Played p = Play({"--level", "1", "--moves", "7:7:u 0:0:d"});
    ASSERT_EQ(p.exitCode, 0) << p.err;
    ASSERT_GE(p.lines.size(), 3u);
    EXPECT_EQ(p.lines[0]["accepted"].AsBool(true), false);
    EXPECT_EQ(p.lines[0]["reason"].AsString(), "no block");
    EXPECT_EQ(p.lines[1]["accepted"].AsBool(true), false) << "the hero's tower is on the lowest layer";
    EXPECT_EQ(p.lines[1]["reason"].AsString(), "out of bounds");
    const auto& s = p.Summary();
    EXPECT_EQ(s["result"].AsString(), "undecided");
    EXPECT_TRUE(s["gameOver"].IsNull());
    EXPECT_EQ(s["moves"]["rejected"].AsInt(), 2);
}

TEST(PlayCommandTest, DragsWhileTheHeroStillCheersOverFoodAreTaken) {
    // Food ends the hero's turn twice: after its short delay and again when "victory" ends. The
    // late repeat used to land while the next drag was held and unblock touch under it.
    const Played p = Play({"--level-file", Fixture("food-then-drags.tmj"), "--moves", "3:3:u 2:0:u 3:1:u"});
    ASSERT_EQ(p.exitCode, 0) << p.err;
    ASSERT_GE(p.lines.size(), 4u);
    EXPECT_EQ(p.lines[0]["took"][0]["kind"].AsString(), "Food");
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(p.lines[i]["accepted"].AsBool(false)) << "move " << i + 1;
    EXPECT_EQ(p.Summary()["moves"]["accepted"].AsInt(), 3);
}

TEST(PlayCommandTest, WhatLeavesTheBoardIsListedInTheOrderItLeft) {
    // The last drag brings the hero to both enemies at once; the weaker one (3) falls first.
    const Played p = Play({"--level-file", Fixture("two-at-once.tmj"), "--moves", "4:3:d 3:2:d 0:0:u"});
    ASSERT_EQ(p.exitCode, 0) << p.err;
    ASSERT_GE(p.lines.size(), 3u);
    const engine::JsonValue& took = p.lines[2]["took"];
    ASSERT_EQ(took.Size(), 2u);
    EXPECT_EQ(took[0]["point"].AsNumber(), 3);
    EXPECT_EQ(took[1]["point"].AsNumber(), 7);
    EXPECT_EQ(p.lines[2]["hero"]["point"].AsNumber(), 15);
    EXPECT_EQ(p.Summary()["result"].AsString(), "win");
}

TEST(PlayCommandTest, AWonLevelAlwaysEndsAsAWin) {
    // One drag brings the hero (10) a weaker enemy (3) with another actor already beside it. Once
    // that enemy falls the level is won, and nothing more is fought or taken: a "BigBoss" with an
    // enemy beside the hero used to start a fight no blow could end (no GameOver ever came), the
    // last enemy beside a trap of 20 used to have the hero take the trap and lose a won level.
    for (const char* board : {"bigboss-beside-enemy.tmj", "last-kill-beside-trap.tmj"}) {
        SCOPED_TRACE(board);
        const Played p = Play({"--level-file", Fixture(board), "--moves", "2:1:d"});
        EXPECT_EQ(p.exitCode, 0) << p.err;
        if (p.lines.empty()) continue;
        EXPECT_EQ(p.lines[0]["state"].AsString(), "Win");
        int gameOvers = 0;
        for (const auto& l : p.lines) {
            if (l["event"].AsString() != "GameOver") continue;
            ++gameOvers;
            EXPECT_EQ(l["win"].AsBool(false), true);
        }
        EXPECT_EQ(gameOvers, 1);
        const auto& s = p.Summary();
        EXPECT_EQ(s["result"].AsString(), "win");
        EXPECT_EQ(s["gameOver"].AsBool(false), true);
        EXPECT_EQ(s["hero"]["point"].AsNumber(), 13) << "10 plus the fallen enemy's 3, nothing else";
        EXPECT_EQ(s["hero"]["cell"][0].AsInt(), 1) << "the hero walks into the cleared block";
    }
}

TEST(PlayCommandTest, LevelsThatDoNotLoadExitTwoWithAMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--level-file", Fixture("missing.tmj")},
        {"--level-file", Fixture("truncated.tmj")},
        {"--level", "999"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[1]);
        const Played p = Play(args);
        EXPECT_EQ(p.exitCode, 2);
        EXPECT_NE(p.err, "");
    }
}

}  // namespace
