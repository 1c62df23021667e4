// Script steps on a UI: taps resolve names and paths, report hits and misses, and wait for screens.
#include <gtest/gtest.h>

#include "app/script/StepRunner.h"
#include "app/script/StepScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiScreen.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "scenes/TutorialBuilder.h"
#include "support/TestWorld.h"

namespace {

using engine::ui::UiBuilder;

TEST(StepRunner, TapsResolveNamesAndReportWhatTheyHit) {
    std::vector<std::string> lines;  // outlives the world, which hides its screens as it goes
    testing_support::TestWorld t;
    engine::ui::Button* play = nullptr;
    engine::ui::Button* next = nullptr;
    engine::SceneObject* winScreen = nullptr;
    int plays = 0, nexts = 0;
    t.BuildScene([&](engine::World& w) {
        engine::ui::Canvas* canvas = UiBuilder::CreateCanvas(w, "Canvas");
        play = UiBuilder::CreateButton("playBtn", canvas->OwnerPtr(), nullptr, {300, 120}, "Play");
        // Stretched over the canvas and given a modal blocker, this screen catches the taps meant
        // for whatever lies beneath it. That is why later taps on the play button report winScreen
        // as their control.
        winScreen = UiBuilder::CreateRect("winScreen", canvas->OwnerPtr())->OwnerPtr();
        winScreen->GetBehaviour<engine::ui::RectTransform>()->Stretch();
        winScreen->AddBehaviour<engine::ui::UiScreen>();
        winScreen->AddBehaviour<engine::ui::ModalBlocker>();
        next = UiBuilder::CreateButton("btnNext", winScreen, nullptr, {300, 120});
        next->Owner().GetBehaviour<engine::ui::RectTransform>()->SetAnchoredPosition({0, -400});
        // Starts hidden, so the script's first tap finds no visible btnNext and has to report an
        // error instead of a hit.
        winScreen->SetActive(false);
    });
    play->AddListener([&] {
        ++plays;
        winScreen->SetActive(true);
    });
    next->AddListener([&] { ++nexts; });
    // Keeps three kinds of report in one list, in the order they were raised, so the final
    // comparison checks the sequence as well as the content.
    t.world.Happenings().Listen([&](const std::string& kind, const engine::JsonValue& f) {
        if (kind == "tap" || kind == "screen" || kind == "until") lines.push_back(kind + " " + f.Dump());
    });
    // The first tap on playBtn opens the screen, so the second one is blocked, the tap on btnNext
    // then lands, and the last one finds the play label but is stopped by the screen over it.
    const auto parsed = script::StepScript::Parse(
        "tap winScreen/btnNext; tap playBtn; until screen:winScreen 1; tap playBtn; tap winScreen/btnNext; tap Text", false);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    script::StepRunner runner(t.world, parsed.steps);
    // Each turn asks the runner for a pointer command, hands it to the platform, runs a frame and
    // then lets the runner look at the result. The command has to be delivered before the frame,
    // or that frame would not see it.
    while (!runner.Done()) {
        const script::PointerCommand c = runner.BeforeFrame();
        if (c.kind == script::PointerCommand::Kind::Down) t.platform.PointerDownScreen(c.screen);
        if (c.kind == script::PointerCommand::Kind::Move) t.platform.PointerMoveScreen(c.screen);
        if (c.kind == script::PointerCommand::Kind::Up) t.platform.PointerUp();
        // The last step can finish in BeforeFrame, and then no further frame is needed.
        if (runner.Done()) break;
        t.Frame();
        runner.AfterFrame();
    }
    // Two taps were aimed at the play button but only the first reached it, so its listener ran
    // once.
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(nexts, 1);
    const std::vector<std::string> want = {
        R"(tap {"name":"winScreen/btnNext","hit":false,"error":"no active, visible control named 'winScreen/btnNext'"})",
        R"(screen {"name":"winScreen","shown":true})",
        R"(tap {"name":"playBtn","hit":true,"control":"playBtn"})",
        R"(until {"what":"screen:winScreen","reached":true})",
        R"(tap {"name":"playBtn","hit":false,"control":"winScreen"})",  // the modal screen covers it
        R"(tap {"name":"winScreen/btnNext","hit":true,"control":"btnNext"})",
        R"(tap {"name":"Text","hit":false,"control":"winScreen"})",  // the play label, under the screen
    };
    EXPECT_EQ(lines, want);
}

}  // namespace

namespace {

TEST(StepRunner, ADragPlaysLevelOneAndUntilSeesItsGameOver) {
    std::vector<std::string> lines;
    testing_support::TestWorld t;
    progress::Config::Reset();
    // The level is chosen after the reset, which would otherwise undo it, and before the scene is
    // loaded.
    progress::Config::LevelSelect = 1;
    const engine::Result<void> registered = scenes::RegisterScenes(t.world);
    ASSERT_TRUE(registered.ok()) << registered.error();
    // Marks the lessons as done before the level loads, so that no tutorial stands in the way of
    // the scripted drag.
    scenes::MarkLessonsDone(t.world);
    t.world.LoadSceneNow("Game");
    // Listening starts once the scene is loaded. Of the game's events only GameOver is kept; the
    // others would make the expected list depend on details of the turn.
    t.world.Happenings().Listen([&](const std::string& kind, const engine::JsonValue& f) {
        if (kind == "drag" || kind == "until" || (kind == "event" && f["name"].AsString() == "GameOver"))
            lines.push_back(kind + " " + f.Dump());
    });
    // The wait ends the moment GameOver is raised, at most 30 later by the script's limit. The
    // second drag repeats the first on purpose: the level is already won, so the same gesture must
    // now be refused as "not playing".
    const auto parsed = script::StepScript::Parse("drag 0:0:u; until GameOver 30; drag 0:0:u", false);
    ASSERT_TRUE(parsed.ok());
    script::StepRunner runner(t.world, parsed.steps);
    while (!runner.Done()) {
        const script::PointerCommand c = runner.BeforeFrame();
        if (c.kind == script::PointerCommand::Kind::Down) t.platform.PointerDownScreen(c.screen);
        if (c.kind == script::PointerCommand::Kind::Move) t.platform.PointerMoveScreen(c.screen);
        if (c.kind == script::PointerCommand::Kind::Up) t.platform.PointerUp();
        if (runner.Done()) break;
        t.Frame();
        runner.AfterFrame();
    }
    const std::vector<std::string> want = {
        R"(drag {"cell":[0,0],"dir":"u","accepted":true})",
        R"(event {"name":"GameOver","param":true})",
        R"(until {"what":"GameOver","reached":true})",
        R"(drag {"cell":[0,0],"dir":"u","accepted":false,"reason":"not playing"})",
    };
    // The order matters here as well: the event's own line must come before the line of the step
    // that waited for it.
    EXPECT_EQ(lines, want);
}

}  // namespace
