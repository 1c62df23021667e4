// The play command line: accepted forms and the errors a caller gets for everything else.
#include <gtest/gtest.h>

#include "app/cli/PlayOptions.h"

namespace {

// The moves text has two spaces between its entries and a negative column, so neither repeated
// blanks nor a leading minus may upset the split into x, y and direction.
TEST(PlayOptionsTest, ParsesTheFullContract) {
    const auto r = cli::ParsePlayOptions(
        {"--level", "7", "--moves", "1:2:u  -3:0:d", "--seed", "42", "--prefs", "p.txt", "--log"});
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->level, 7);
    ASSERT_EQ(r->moves.size(), 2u);
    EXPECT_EQ(r->moves[0].x, 1);
    EXPECT_EQ(r->moves[0].y, 2);
    EXPECT_TRUE(r->moves[0].up);
    EXPECT_EQ(r->moves[1].x, -3);
    EXPECT_FALSE(r->moves[1].up);
    EXPECT_EQ(r->seed, 42u);
    EXPECT_EQ(r->prefsFile, "p.txt");
    EXPECT_TRUE(r->log);
}

TEST(PlayOptionsTest, RejectsMalformedArguments) {
    // The empty list fails because a level must be named, and giving both a number and a file
    // fails because only one may be.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--level"},
        {"--level", "0"},
        {"--level", "x"},
        {"--level", "3abc"},
        {"--level", "1", "--level-file", "a.tmj"},
        {"--level", "1", "--moves", "1:2"},
        {"--level", "1", "--moves", "1:2:x"},
        {"--level", "1", "--moves", "a:2:u"},
        {"--level", "1", "--seed", "-1"},
        {"--level", "1", "--frobnicate"},
    };
    for (const auto& args : bad) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        // Labels a failure with the arguments behind it; the label is blank for the empty case.
        SCOPED_TRACE(joined);
        EXPECT_FALSE(cli::ParsePlayOptions(args).ok());
    }
}

}  // namespace
