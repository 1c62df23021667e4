// The desktop game's command line: every option, and a clear word for every bad one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/DesktopOptions.h"

namespace {

using desktop::ParseDesktopOptions;

// The parse result holds either options or an error, so ok() is asserted before any field is read
// through it; a failed assertion ends the test there and prints the error.
TEST(DesktopOptions, GoodCommandLines) {
    const auto none = ParseDesktopOptions({});
    ASSERT_TRUE(none.ok()) << none.error();
    EXPECT_EQ(none->level, 0);
    EXPECT_EQ(none->width, 540);
    EXPECT_EQ(none->height, 960);
    // -1 stands for no frame count given, a value distinct from any positive count that --frames
    // accepts.
    EXPECT_EQ(none->frames, -1);

    const auto all = ParseDesktopOptions({"--level", "5", "--window", "1080x1920", "--fullscreen", "--mute", "--log",
                                          "--frames", "90", "--screenshot", "a.png", "--stats"});
    ASSERT_TRUE(all.ok()) << all.error();
    EXPECT_EQ(all->level, 5);
    EXPECT_EQ(all->width, 1080);
    EXPECT_EQ(all->height, 1920);
    EXPECT_TRUE(all->fullscreen && all->mute && all->log && all->stats);
    EXPECT_EQ(all->frames, 90);
    EXPECT_EQ(all->screenshot, "a.png");

    // A screenshot alone is taken after a second of play.
    EXPECT_EQ(ParseDesktopOptions({"--screenshot", "s.png"})->frames, 60);
    // ... but a script decides its own shots and end.
    EXPECT_EQ(ParseDesktopOptions({"--screenshot", "s.png", "--script", "1 quit"})->frames, -1);
}

TEST(DesktopOptions, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // A fragment of the expected message, so the wording around it can change without breaking
        // the case.
        const char* words;
    };
    // "540" has too few parts and "540x960x2" too many, so both get the format message; "10x10" is
    // well formed and fails on range instead.
    const Case cases[] = {
        {{"--level"}, "--level needs a value"},
        {{"--level", "0"}, "level number"},
        {{"--level", "two"}, "'two'"},
        {{"--window", "540"}, "WIDTHxHEIGHT"},
        {{"--window", "10x10"}, "64 to 16384"},
        {{"--window", "540x960x2"}, "WIDTHxHEIGHT"},
        {{"--frames", "-3"}, "positive number"},
        {{"--screenshot", ""}, "file name"},
        {{"--bogus"}, "unknown option '--bogus'"},
    };
    // args[0] labels a failure, so each case needs at least one argument.
    for (const Case& c : cases) {
        const auto r = ParseDesktopOptions(c.args);
        EXPECT_NE(r.error().find(c.words), std::string::npos) << c.args[0] << ": " << r.error();
    }
}

}  // namespace
