// The small scene behaviours: the debug panel collecting while parked (and after the game's log is
// switched off), the run's one fade, the position measured once, and a button's click sound.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "services/DebugLogPanel.h"
#include "services/FadeOut.h"
#include "services/FixPos.h"
#include "services/SrollBg.h"
#include "support/TestWorld.h"

using engine::ui::UiBuilder;

namespace {

// The panel stays active while parked out of view, so it goes on collecting; the text objects are
// made only once it is shown.
TEST(DebugLogPanel, CollectsWhileParkedAndAfterTheLogIsOffShowsAllScrolledToTheEnd) {
    testing_support::TestWorld t;
    services::DebugLogPanel* panel = nullptr;
    t.BuildScene([&](engine::World& w) {
        engine::SceneObject* canvas = UiBuilder::CreateCanvas(w, "Canvas")->OwnerPtr();
        engine::ui::Image* box = UiBuilder::CreateImage("debugLogPanel", canvas, nullptr, {1000, 1500});
        // An authored position other than the origin, so that Show can be seen to bring the panel
        // back to this place: y is 20 again below.
        UiBuilder::RectOf(box->OwnerPtr())->SetAnchoredPosition({0, 20});
        panel = box->Owner().AddBehaviour<services::DebugLogPanel>();
        engine::ui::ScrollRect* scroll = UiBuilder::CreateScrollView("scrollRect", box->OwnerPtr(), {900, 600});
        scroll->content->Owner().AddBehaviour<engine::ui::VerticalLayoutGroup>()->fitContent = true;
        // Becomes the container's first child. It is hidden, not deleted, when the lines are
        // shown, and so still counts as a child.
        UiBuilder::CreateText("authored", scroll->content->OwnerPtr(), "sample", 30, {900, 40});
        // Sits under the panel's box and not in the container, which keeps it out of the child
        // counts below.
        panel->pref = UiBuilder::CreateText("pref", box->OwnerPtr(), "", 30, {900, 40});
        panel->container = scroll->content;
        panel->scrollRect = scroll;
    });
    t.Frame();
    EXPECT_EQ(panel->Owner().LocalPosition().x, services::DebugLogPanel::kParked.x);
    engine::Log::Info("one");
    // Switching the log off must not cut off the panel: all thirty lines written meanwhile are
    // expected in it.
    engine::Log::SetEnabled(false);
    for (int i = 0; i < 30; ++i) engine::Log::Info("line " + std::to_string(i));
    engine::Log::SetEnabled(true);
    // 1 line before the switch and 30 after it.
    EXPECT_EQ(panel->Lines().size(), 31u);
    EXPECT_EQ(panel->container->Owner().ChildCount(), 1u) << "no line objects while parked";
    panel->Show();
    t.Frame();
    EXPECT_EQ(panel->Owner().LocalPosition().y, 20);
    // 31 line objects and the authored sample.
    EXPECT_EQ(panel->container->Owner().ChildCount(), 32u);
    EXPECT_FALSE(panel->container->Owner().Child(0)->ActiveSelf()) << "the authored sample line is hidden";
    EXPECT_NEAR(panel->scrollRect->NormalizedPosition().y, 0, 1e-4) << "scrolled to the end";
    // Writes more than the limit by itself, so the bound is reached whatever was collected before.
    for (size_t i = 0; i < services::DebugLogPanel::kMaxLines + 50; ++i) engine::Log::Info("more");
    t.Frame();
    EXPECT_EQ(panel->Lines().size(), services::DebugLogPanel::kMaxLines) << "kept lines are bounded";
    panel->Hide();
    EXPECT_EQ(panel->Owner().LocalPosition().x, services::DebugLogPanel::kParked.x);
}

// The flag is static and outlives the world, which is how a later scene knows that the fade has
// been played. The test resets it before and after, so that neither other tests nor a repeated run
// are affected.
TEST(FadeOut, PlaysOnceARunOnTheFirstSceneThatHoldsOne) {
    services::FadeOut::first = false;
    testing_support::TestWorld t;
    auto scene = [](engine::World& w) {
        engine::SceneObject* canvas = UiBuilder::CreateCanvas(w, "Canvas")->OwnerPtr();
        engine::ui::Image* image = UiBuilder::CreateImage("fade", canvas, nullptr, {1080, 1920});
        w.CreateObject("FadeOut")->AddBehaviour<services::FadeOut>()->image = image;
    };
    t.BuildScene(scene, "Menu");
    t.Frame();
    engine::ui::Image* image = t.world.FindObjectByName("fade")->GetBehaviour<engine::ui::Image>();
    // About halfway the image is near full opacity. A further 0.6 s brings the total to 1.3 s, by
    // which time the fade is over and the image switched off.
    t.Advance(0.7);
    EXPECT_NEAR(image->color.a, 1, 0.05);
    t.Advance(0.6);
    EXPECT_TRUE(services::FadeOut::first);
    EXPECT_FALSE(image->Owner().ActiveSelf());
    t.world.LoadScene("Menu");
    t.Frames(2);
    // The load built new objects, so both the behaviour and its image are looked up again; the
    // earlier image pointer belongs to the scene that has ended.
    services::FadeOut* again = t.world.FindObjectOfType<services::FadeOut>(true);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->image);
    EXPECT_FALSE(again->image->Owner().ActiveSelf()) << "no second fade in the run";
    services::FadeOut::first = false;
}

// The measured position is kept in a static, so it passes from scene to scene. As with the fade,
// the test clears it at both ends.
TEST(FixPos, MeasuresTheTargetOnceAndPlacesLaterLoadsAtOnce) {
    services::FixPos::cachePos = services::FixPos::kUnmeasured;
    testing_support::TestWorld t;
    // Captured by reference, so the scene builder reads the current value on each load and the
    // target can move between them.
    float targetX = 3;
    auto scene = [&](engine::World& w) {
        engine::SceneObject* target = w.CreateObject("target");
        target->SetPosition({targetX, 2, 0});
        engine::SceneObject* moved = w.CreateObject("moved");
        auto* fix = w.CreateObject("FixPos")->AddBehaviour<services::FixPos>();
        fix->target = target;
        fix->needFixPosOb = moved;
    };
    t.BuildScene(scene, "Menu");
    t.Frame();
    EXPECT_EQ(t.world.FindObjectByName("moved")->Position().x, 0) << "not before 0.1 s";
    // Goes past the 0.1 s wait, after which the target is measured and the object moved to x = 3.
    t.Advance(0.2);
    EXPECT_EQ(t.world.FindObjectByName("moved")->Position().x, 3);
    targetX = 8;  // the next load's target has moved: the first measure holds for the run
    t.world.LoadScene("Menu");
    // Too short for another wait, so the object can be in place only by way of the cached
    // position: 3, not the new target's 8.
    t.Frames(2);
    EXPECT_EQ(t.world.FindObjectByName("moved")->Position().x, 3);
    services::FixPos::cachePos = services::FixPos::kUnmeasured;
}

// The background's offset is the run's time times the behaviour's speeds, so its drift does not
// depend on the frame rate; an object without an image gives nothing to scroll.
TEST(SrollBg, TheBackgroundsOffsetIsTheRunsTimeTimesItsSpeeds) {
    testing_support::TestWorld t;
    engine::ui::Image* sky = nullptr;
    services::SrollBg* scroll = nullptr;
    t.BuildScene([&](engine::World& w) {
        engine::SceneObject* canvas = UiBuilder::CreateCanvas(w, "Canvas")->OwnerPtr();
        sky = UiBuilder::CreateImage("sky", canvas, engine::Sprite::Create("tile", {1, 1}), {1080, 1920});
        sky->textureTiling = {9, 16};
        scroll = canvas->AddBehaviour<services::SrollBg>();
        scroll->background = engine::Ref<engine::SceneObject>(sky->OwnerPtr());
        // A second scroller on a background without an image. It is updated through the whole run
        // and has to find nothing to move.
        canvas->AddBehaviour<services::SrollBg>()->background =
            engine::Ref<engine::SceneObject>(UiBuilder::CreateRect("bare", canvas, {10, 10})->OwnerPtr());
    });
    EXPECT_FLOAT_EQ(scroll->ScrollSpeedX(), 0.5f);
    EXPECT_FLOAT_EQ(scroll->ScrollSpeedY(), 0.2f);
    // Uneven steps from half a second to almost a minute. An offset added up per frame could drift
    // apart from the clock; after about 61 s the x offset should be near 30.5 and y near 12.2.
    for (const double seconds : {0.5, 1.5, 59.0}) {
        t.Advance(seconds);
        // Compares with the world's own clock, so frames already run while the scene was built do
        // not matter.
        const double now = t.world.Time().time;
        EXPECT_NEAR(sky->textureOffset.x, now * 0.5, 1e-3) << now;
        EXPECT_NEAR(sky->textureOffset.y, now * 0.2, 1e-3) << now;
    }
    // Makes sure the long steps really passed; with a clock that hardly moved, the comparisons
    // above would say little.
    EXPECT_GT(t.world.Time().time, 60.9);
}

}  // namespace
