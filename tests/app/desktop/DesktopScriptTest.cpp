// Timed scripts: steps in time order, a drag unfolded into its three moments, faults named.
#include <gtest/gtest.h>

#include <string>

#include "app/desktop/DesktopScript.h"

namespace {

using desktop::DesktopScript;
using Verb = desktop::ScriptStep::Verb;

// Four written steps give six: the drag at 1.5 becomes a press at 1.5, a move at 1.6 and a release
// at 1.7, and all are then ordered by time, with ties left in written order.
TEST(DesktopScript, StepsComeOutInTimeOrderWithDragsUnfolded) {
    // Spaces around a semicolon and the empty pieces after the last one are accepted and add no
    // step.
    const auto r = DesktopScript::Parse("3 quit; 1.5 drag 2:-1:d ;0.5 shot out/start.png; 1.6 shot held.png;;");
    ASSERT_TRUE(r.ok()) << r.error();
    // Must stop the test on a wrong count, since the lines below index up to steps[5].
    ASSERT_EQ(r->steps.size(), 6u);
    EXPECT_EQ(r->steps[0].verb, Verb::Shot);
    EXPECT_EQ(r->steps[0].path, "out/start.png");
    EXPECT_EQ(r->steps[1].verb, Verb::Press);
    EXPECT_EQ(r->steps[1].x, 2);
    EXPECT_EQ(r->steps[1].y, -1);
    EXPECT_EQ(r->steps[2].verb, Verb::Move);  // 0.1 s after the press
    EXPECT_DOUBLE_EQ(r->steps[2].time, 1.6);
    EXPECT_FALSE(r->steps[2].up);
    EXPECT_EQ(r->steps[3].verb, Verb::Shot);  // written after the drag, so it keeps its place at 1.6
    EXPECT_EQ(r->steps[4].verb, Verb::Release);
    EXPECT_DOUBLE_EQ(r->steps[4].time, 1.7);
    EXPECT_EQ(r->steps[5].verb, Verb::Quit);
}

// Written apart, each verb gives one step: the press carries the cell, the move only a direction,
// the release nothing.
TEST(DesktopScript, PressMoveAndReleaseCanBeWrittenApart) {
    const auto r = DesktopScript::Parse("1 press 0:0; 1.2 move u; 2 release");
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(r->steps.size(), 3u);
    EXPECT_EQ(r->steps[0].verb, Verb::Press);
    EXPECT_TRUE(r->steps[1].up);
    EXPECT_EQ(r->steps[2].verb, Verb::Release);
}

TEST(DesktopScript, BadStepsAreNamed) {
    struct Case {
        const char* text;
        const char* words;
    };
    // Steps are numbered from 1 and quoted without surrounding spaces, so "1 quit; 2 jump" blames
    // step 2 as '2 jump'. A drag with no direction and one with a wrong letter share a message.
    const Case cases[] = {
        {"soon quit", "step 1 ('soon quit'): a step starts with its time"},
        {"-1 quit", "its time in seconds"},
        {"1 quit; 2 jump", "step 2 ('2 jump'): unknown verb 'jump'"},
        {"1 press 0", "press needs a cell X:Y"},
        {"1 drag 0:0", "drag needs X:Y:u or X:Y:d"},
        {"1 drag 0:0:x", "drag needs"},
        {"1 move", "move needs u or d"},
        {"1 shot", "shot needs a file name"},
        {"1 release now", "release takes nothing"},
    };
    for (const Case& c : cases) {
        const auto r = DesktopScript::Parse(c.text);
        EXPECT_NE(r.error().find(c.words), std::string::npos) << c.text << " -> " << r.error();
    }
}

}  // namespace
