// The first run of the game as `quillmere-cli app --new-player` plays it, from the menu's Play:
// lesson 1 typed while the board refuses a drag, closed with its next button, the ring on the
// hero's tower with the hand sweeping up, the upward drag that marks lesson 1, lesson 2 after the
// hero's step, then level 2 from the win screen, whose first upward drag marks lesson 2.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/AppCommand.h"
#include "engine/data/Json.h"

namespace {

// The lines of one app run that tell the tutorial's story, as "kind k=v ...", in order.
std::vector<std::string> Story(const std::vector<std::string>& args) {
    char* outBuf = nullptr;
    char* errBuf = nullptr;
    size_t outLen = 0, errLen = 0;
    std::FILE* out = open_memstream(&outBuf, &outLen);
    std::FILE* err = open_memstream(&errBuf, &errLen);
    EXPECT_EQ(cli::RunApp(args, out, err), 0);
    std::fclose(out);
    std::fclose(err);
    const std::string text(outBuf, outLen);
    std::free(outBuf);
    std::free(errBuf);
    std::vector<std::string> story;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto parsed = engine::ParseJson(line);
        if (!parsed.ok() || !parsed->IsObject()) continue;
        const engine::JsonValue& l = *parsed;
        const std::string kind = l["kind"].AsString();
        const bool tutorialPref = kind == "pref" && l["key"].AsString().rfind("TutComplete", 0) == 0;
        if (kind != "dialogue" && kind != "focus" && kind != "drag" && !tutorialPref &&
            !(kind == "tap" && l["name"].AsString() == "btnNext"))
            continue;
        std::string s = kind;
        for (const auto& [name, value] : l.Members()) {
            if (name == "t" || name == "kind") continue;
            s += " " + name + "=" + (value.IsString() ? value.AsString() : value.Dump());
        }
        story.push_back(s);
    }
    return story;
}

const std::string kLesson1 = "Hold and drag hero's tower up or down to move hero to enemy";
const std::string kLesson2 = "You also can move enemy's tower up or down to move enemy to hero";

TEST(TutorialApp, ANewPlayersFirstRunOfLevelOneAndTheFirstDragOfLevelTwo) {
    const std::vector<std::string> story = Story(
        {"--new-player", "--script",
         "tap playBtn; wait 1.8; drag 0:0:u; wait 1; tap btnNext; wait 0.2; drag 0:0:u; until screen:winScreen 30; "
         "wait 0.5; tap touchToContinue; wait 3; drag 0:1:u; wait 2"});
    const std::vector<std::string> expected = {
        // 1. The level starts: lesson 1 is typed; the board ignores a drag meanwhile.
        "dialogue shown=true text=" + kLesson1,
        "drag cell=[0,0] dir=u accepted=false reason=dialogue shown",
        // 2. Closed: the ring on the hero's tower, the hand sweeping upward.
        "dialogue shown=false",
        "focus shown=true cell=[0,0] hand=up",
        "tap name=btnNext hit=true control=btnNext",
        // 3. The upward drag: ring and hand hide, lesson 1 is done.
        "focus shown=false",
        "pref key=TutComplete1 value=1",
        "drag cell=[0,0] dir=u accepted=true",
        // 4. The hero's step ends: lesson 2 is typed (the level is won, so it waits behind the win
        // screen, and level 1's only enemy is gone: nothing to point at).
        "dialogue shown=true text=" + kLesson2,
        // 5. Level 2: the next accepted upward drag marks lesson 2; no lesson is offered any more.
        "pref key=TutComplete2 value=1",
        "drag cell=[0,1] dir=u accepted=true",
    };
    EXPECT_EQ(story, expected);
}

TEST(TutorialApp, WithoutNewPlayerTheAppPlaysASeasonedProfile) {
    const std::vector<std::string> story = Story({"--script", "tap playBtn; drag 0:0:u; until GameOver 30"});
    EXPECT_EQ(story, std::vector<std::string>{"drag cell=[0,0] dir=u accepted=true"});
}

}  // namespace
