// Every input the fuzzers ever crashed on, and every seed they start from, fed again to its loader;
// plus the hostile shapes the loaders' caps exist for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/Log.h"
#include "fuzz/FuzzFeeds.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class FuzzRegressionTest : public ::testing::TestWithParam<fuzz::FuzzTarget> {
protected:
    void SetUp() override { engine::Log::SetEnabled(false); }
    void TearDown() override { engine::Log::SetEnabled(true); }

    // Feeds every file under fuzz/<kind>/<target>/; returns how many there were.
    int FeedFolder(const char* kind) const {
        const fs::path folder = fs::path(QM_SOURCE_DIR) / "fuzz" / kind / GetParam().name;
        int fed = 0;
        if (!fs::is_directory(folder)) return fed;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().string());
            GetParam().feed(ReadBytes(entry.path()));
            ++fed;
        }
        return fed;
    }
};

// A crash here aborts the run with the file's name in the trace.
TEST_P(FuzzRegressionTest, KeptCrashInputsLoadOrAreRefused) { FeedFolder("regressions"); }

TEST_P(FuzzRegressionTest, SeedsFromTheShippedContentLoad) { EXPECT_GT(FeedFolder("corpus"), 0) << "no seeds"; }

TEST_P(FuzzRegressionTest, HostileShapesAreRefusedInBoundedTime) {
    const fuzz::Feed feed = GetParam().feed;
    const std::string deepArrays = std::string(200000, '[') + std::string(200000, ']');
    std::string deepObjects;
    for (int i = 0; i < 50000; ++i) deepObjects += "{\"a\":";
    deepObjects += "1" + std::string(50000, '}');
    const std::string hugeString = "{\"x\":\"" + std::string(20u << 20, 'a') + "\"}";
    std::string manyMembers = "{";
    for (int i = 0; i < 200000; ++i) manyMembers += "\"k" + std::to_string(i) + "\":[],";
    manyMembers += "\"end\":0}";
    const std::string* inputs[] = {&deepArrays, &deepObjects, &hugeString, &manyMembers};
    for (const std::string* input : inputs) feed(*input);
    feed(std::string(1, '\0'));
    feed("");
}

INSTANTIATE_TEST_SUITE_P(Loaders, FuzzRegressionTest, ::testing::ValuesIn(fuzz::Targets()),
                         [](const ::testing::TestParamInfo<fuzz::FuzzTarget>& p) { return std::string(p.param.name); });

}  // namespace
