// The analytics stand-in: its check completes on a later frame, and every event it is given is
// kept and written as one JSON line to the data folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/store/DataFolder.h"
#include "engine/data/Json.h"
#include "sdk/AnalyticsClient.h"
#include "support/TestWorld.h"

using namespace engine;
using sdk::AnalyticsClient;

namespace {

// Exercises the static AnalyticsClient against a test world. Its dependency check is started on
// behalf of a host behaviour and answers through a callback as frames pass, so these tests step
// the clock and look at what was reported. Its events take effect inside LogEvent: they are kept
// in Sent() and appended to the data folder of the current world, where Lines() reads them back.
// The client's state outlives a single test, so the fixture resets it at both ends.
class Host : public Behaviour {};

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsClient::Reset();
        t.BuildScene([this](World& w) { host = w.CreateObject("Host")->AddBehaviour<Host>(); });
    }
    void TearDown() override { AnalyticsClient::Reset(); }
    // Splits the log at its newlines and checks that nothing follows the last one. For "a\nb\n"
    // start moves 0, 2, 4 and ends at the size, 4; a half-written last line would leave start
    // short of it. A log that doesn't exist yet gives no lines.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        const std::string text = t.world.Data().ReadText(AnalyticsClient::kLogFileName).value_or("");
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "the file ends with a whole line";
        return lines;
    }

    testing_support::TestWorld t;
    Ref<Host> host;
};

TEST_F(AnalyticsClientTest, TheCheckReportsItsStatusOnceOnALaterFrame) {
    for (const auto status : {AnalyticsClient::DependencyStatus::Available,
                              AnalyticsClient::DependencyStatus::UnavailableMissing}) {
        // Set before the check starts, so the same call can be tried with a good and a bad
        // outcome.
        AnalyticsClient::SetCheckResult(status);
        std::vector<AnalyticsClient::DependencyStatus> reported;
        AnalyticsClient::CheckAndFixDependenciesAsync(*host, [&](auto s) { reported.push_back(s); });
        EXPECT_TRUE(reported.empty()) << "never inside the call";
        t.Frame();
        EXPECT_EQ(reported, (std::vector<AnalyticsClient::DependencyStatus>{status})) << "on the next frame";
        // Keeps running after the answer to show that no second report follows.
        t.Advance(0.5);
        EXPECT_EQ(reported, (std::vector<AnalyticsClient::DependencyStatus>{status})) << "once";
    }
}

TEST_F(AnalyticsClientTest, TheCheckCompletesInRealTimeEvenWhileTheGameIsPaused) {
    bool done = false;
    // A scale of 0 stops game time, so a check that waited on it would never finish.
    t.world.SetTimeScale(0);
    AnalyticsClient::CheckAndFixDependenciesAsync(*host, [&](auto) { done = true; });
    t.Advance(0.5);
    EXPECT_TRUE(done);
}

TEST_F(AnalyticsClientTest, AHostDestroyedBeforeTheCheckEndsHearsNothing) {
    bool done = false;
    AnalyticsClient::CheckAndFixDependenciesAsync(*host, [&](auto) { done = true; });
    // The check is bound to its host. Destroying the host first must drop the callback, which may
    // refer to things that went with it.
    host->Owner().Destroy();
    t.Advance(0.5);
    EXPECT_FALSE(done);
}

TEST_F(AnalyticsClientTest, EveryEventIsKeptAndWrittenAsOneJsonLineWithTheWallClock) {
    t.Advance(0.25);
    // No frame runs between this reading and the two events, so both must carry exactly this time.
    const std::int64_t now = t.world.Time().wallClockMs;
    AnalyticsClient::LogEvent("PlayLevel", {{"Level", "3"}, {"Skin", "01"}});
    AnalyticsClient::LogEvent("ClickBanner");
    ASSERT_EQ(AnalyticsClient::Sent().size(), 2u);
    EXPECT_EQ(AnalyticsClient::Sent()[0].name, "PlayLevel");
    EXPECT_EQ(AnalyticsClient::Sent()[0].parameters,
              (std::vector<AnalyticsClient::Parameter>{{"Level", "3"}, {"Skin", "01"}}));
    EXPECT_EQ(AnalyticsClient::Sent()[1].timeMs, now);
    const std::string time = std::to_string(now);
    // Pins the format byte for byte: the order event, params, time; parameter values as strings
    // even when they are digits; and an empty object when there are none.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"event":"PlayLevel","params":{"Level":"3","Skin":"01"},"time":)" + time + "}",
                           R"({"event":"ClickBanner","params":{},"time":)" + time + "}",
                       }));
}

TEST_F(AnalyticsClientTest, AwkwardTextsStayOnOneLineAndReadBack) {
    // A raw newline would split the record in two, so it has to be escaped. The last two bytes are
    // one UTF-8 character and must come back unchanged.
    const std::string awkward = "say \"hi\"\nthen\\leave\t\xC3\xA9";
    AnalyticsClient::LogEvent("Other", {{"event_name", awkward}});
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    const Result<JsonValue> parsed = ParseJson(lines[0]);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ((*parsed)["params"]["event_name"].AsString(), awkward);
}

TEST_F(AnalyticsClientTest, ADataFolderOnDiskOrMemoryGetsTheLinesOfItsWorld) {
    // A folder that just remembers what is appended, to show that the client writes through the
    // DataFolder interface and doesn't care what is behind it.
    class Capture : public DataFolder {
    public:
        bool AppendLine(const std::string& name, const std::string& line) override {
            lines.push_back(name + ": " + line);
            return true;
        }
        std::optional<std::string> ReadText(const std::string&) const override { return std::nullopt; }
        std::vector<std::string> lines;
    } capture;
    t.world.SetData(&capture);
    AnalyticsClient::LogEvent("GameWin", {{"Level", "2"}});
    // The capture is local while the world belongs to the fixture and lives longer, so the world
    // must let go of it first.
    t.world.SetData(nullptr);
    ASSERT_EQ(capture.lines.size(), 1u);
    // rfind with position 0 tests for a prefix; the rest of the line holds the time, which this
    // test leaves open.
    EXPECT_EQ(capture.lines[0].rfind("analytics.jsonl: {\"event\":\"GameWin\"", 0), 0u) << capture.lines[0];
}

}  // namespace
