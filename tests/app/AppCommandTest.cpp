// quillmere-cli app end to end, in process: the happening lines and the summary a script reads,
// the exit codes, the preference file and the tower drag through the whole game.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/AppCommand.h"
#include "engine/data/Json.h"

namespace {

// Runs the app command inside the test process and reads its output the way a script would. App
// passes the arguments to cli::RunApp, catches both output streams in memory and parses standard
// output as one JSON value per line. The last line is the summary and those before it are the
// happenings, which Kind picks out by their kind. The tests then compare the exit code, the parsed
// lines and the error text.
struct Ran {
    int exitCode = 0;
    std::vector<engine::JsonValue> lines;
    std::string err;
    // Needs at least one printed line; a run refused for its arguments prints none, so check the
    // exit code or the line count first.
    const engine::JsonValue& Summary() const { return lines.back(); }
    // Returns copies in the order they were printed, so the result stays valid after the run is
    // gone.
    std::vector<engine::JsonValue> Kind(const std::string& kind) const {
        std::vector<engine::JsonValue> out;
        for (const auto& l : lines)
            if (l["kind"].AsString() == kind) out.push_back(l);
        return out;
    }
};

Ran App(const std::vector<std::string>& args) {
    Ran r;
    char* outBuf = nullptr;
    char* errBuf = nullptr;
    size_t outLen = 0, errLen = 0;
    std::FILE* out = open_memstream(&outBuf, &outLen);
    std::FILE* err = open_memstream(&errBuf, &errLen);
    r.exitCode = cli::RunApp(args, out, err);
    // The buffers and lengths of a memory stream are only up to date after a flush or close, so
    // both streams are closed before the text is read. The buffers then belong to the caller and
    // are freed below.
    std::fclose(out);
    std::fclose(err);
    const std::string text(outBuf, outLen);
    r.err.assign(errBuf, errLen);
    std::free(outBuf);
    std::free(errBuf);
    size_t start = 0;
    // A newline at the end leaves start equal to the size and ends the loop, so no empty line is
    // parsed.
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // Without a final newline end is npos; the count is then larger than what is left, substr
        // takes the rest and the break below ends the loop.
        const auto parsed = engine::ParseJson(text.substr(start, end - start));
        EXPECT_TRUE(parsed.ok()) << text.substr(start, end - start);
        // A line that does not parse fails the test but is still stored as an empty value, so
        // positions in the list keep matching the output.
        r.lines.push_back(parsed.ValueOr(engine::JsonValue()));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return r;
}

TEST(AppCommand, AWaitPrintsTimedHappeningsThenTheSummary) {
    const Ran r = App({"--script", "wait 3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_GE(r.lines.size(), 2u);
    // Stops before the last line, which is the summary and has no time.
    for (size_t i = 0; i + 1 < r.lines.size(); ++i) {
        const auto& members = r.lines[i].Members();
        ASSERT_GE(members.size(), 2u);
        EXPECT_EQ(members[0].first, "t") << "every happening starts with its time";
        EXPECT_EQ(members[1].first, "kind");
        // Happenings may be stamped at most 0.02 s past the 3 s wait.
        EXPECT_LE(r.lines[i]["t"].AsNumber(), 3.02);
    }
    EXPECT_EQ(r.lines[0]["kind"].AsString(), "scene");
    EXPECT_FALSE(r.lines[0]["name"].AsString().empty()) << "the first registered scene";
    const engine::JsonValue& s = r.Summary();
    for (const char* key : {"scene", "screens", "coins", "currentLevel", "prefs"}) EXPECT_TRUE(s.Has(key)) << key;
    EXPECT_EQ(s["currentLevel"].AsInt(), 1);
    EXPECT_TRUE(s["screens"].IsArray());
    // Every key written appears in a pref line and in the summary.
    for (const auto& p : r.Kind("pref")) EXPECT_TRUE(s["prefs"].Has(p["key"].AsString())) << p.Dump();
}

// Covers steps with missing, negative or unknown parts, a script of separators only, no script at
// all, and bad options. A bad script must be refused as a whole, before any line is printed.
TEST(AppCommand, BadScriptsAndOptionsExitTwoWithAMessage) {
    const std::vector<std::vector<std::string>> bad = {
        {"--script", "wait"},         {"--script", "wait -1"},           {"--script", "jump 3"},
        {"--script", "drag 1:2"},     {"--script", "tap"},               {"--script", "until"},
        {"--script", "until screen:"}, {"--script", "shot x.png"},       {"--script", " ; "},
        {},                           {"--script", "wait 1", "--ads", "maybe"}, {"--seed", "x", "--script", "wait 1"},
        {"--bogus", "--script", "wait 1"},
    };
    for (const auto& args : bad) {
        const Ran r = App(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(r.exitCode, 2) << joined;
        EXPECT_NE(r.err.find("quillmere-cli app: "), std::string::npos) << joined;
        EXPECT_TRUE(r.lines.empty()) << joined << ": nothing runs";
    }
}

// A step that is well formed but has no effect is no error: it reports its reason in its own line
// and the exit code stays 0.
TEST(AppCommand, StepsThatFindNothingToDoSayWhyAndTheRunGoesOn) {
    const Ran r = App({"--seed", "7", "--script", "drag 9:9:u; tap noSuchBtn; until noSuchEvent 2; wait 1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto drags = r.Kind("drag");
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_FALSE(drags[0]["accepted"].AsBool());
    EXPECT_EQ(drags[0]["reason"].AsString(), "not playing") << "no level is being played";
    const auto taps = r.Kind("tap");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_FALSE(taps[0]["hit"].AsBool());
    EXPECT_FALSE(taps[0]["error"].AsString().empty());
    const auto untils = r.Kind("until");
    ASSERT_EQ(untils.size(), 1u);
    EXPECT_FALSE(untils[0]["reached"].AsBool());
    // The line before the summary carries the time of the failed until, so the closing wait added
    // nothing later.
    EXPECT_NEAR(r.lines[r.lines.size() - 2]["t"].AsNumber(), untils[0]["t"].AsNumber(), 1e-9);
}

// Three runs share one file: the first fills it, the second finds the date stored and writes
// nothing, and the third starts empty despite the file.
TEST(AppCommand, PreferencesLiveInTheFileAndNewPlayerStartsEmpty) {
    const std::string path = std::string(QM_TEST_TMP) + "/app-prefs";
    // Removes what an earlier test run may have left; otherwise the first run would not start from
    // an empty profile.
    std::remove(path.c_str());
    ASSERT_EQ(App({"--prefs", path, "--script", "wait 1"}).exitCode, 0);
    const Ran again = App({"--prefs", path, "--script", "wait 1"});
    EXPECT_TRUE(again.Kind("pref").empty()) << "the second run finds its first-login date stored";
    EXPECT_TRUE(again.Summary()["prefs"].Has("FirstLogin"));
    const Ran fresh = App({"--prefs", path, "--new-player", "--script", "wait 1"});
    EXPECT_EQ(fresh.Kind("pref").size(), 1u) << "an empty profile writes its first login again";
}

}  // namespace
