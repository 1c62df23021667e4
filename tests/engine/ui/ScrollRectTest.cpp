// Scroll views: a drag scrolls and clicks nothing; inertia, the elastic edge, clamping and the
// normalised position.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui_test {
namespace {

using engine::ui::ScrollRect;
using engine::ui::UiBuilder;

// A 1000×800 view centred on the canvas (560..1360 high) over a list of 20 rows of 100: 2000 tall.
struct ListView {
    UiFixture f;
    ScrollRect* scroll = nullptr;
    std::vector<int> clicks = std::vector<int>(20, 0);

    explicit ListView(ScrollRect::MovementType type = ScrollRect::MovementType::Elastic) {
        scroll = UiBuilder::CreateScrollView("scroll", f.Root(), {1000, 800});
        scroll->Owner().GetBehaviour<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1000, 800});
        scroll->movementType = type;
        auto* group = scroll->content->Owner().AddBehaviour<engine::ui::VerticalLayoutGroup>();
        group->fitContent = true;
        for (int i = 0; i < 20; ++i) {
            engine::ui::Button* b =
                UiBuilder::CreateButton("row" + std::to_string(i), scroll->content->OwnerPtr(), nullptr, {1000, 100});
            b->AddListener([this, i] { ++clicks[static_cast<size_t>(i)]; });
        }
    }
    float ContentTop() const { return scroll->content->CanvasRect().yMax; }
    int TotalClicks() const {
        int n = 0;
        for (int c : clicks) n += c;
        return n;
    }
};

TEST(ScrollRectTest, ADragThatStartsOnAButtonScrollsAndClicksNothing) {
    ListView v;
    EXPECT_NEAR(v.ContentTop(), 1360, 1e-3);
    v.f.Tap({540, 1310});
    EXPECT_EQ(v.clicks[0], 1) << "a plain tap on a row clicks it";
    v.f.Drag({540, 1310}, {540, 1610});
    EXPECT_EQ(v.TotalClicks(), 1) << "the drag clicked nothing";
    EXPECT_TRUE(v.f.Ui().LastPress().dragged);
    EXPECT_GT(v.ContentTop(), 1360 + 250) << "the content followed the finger up";

    // A small wobble under the threshold is still a tap.
    ListView w;
    w.f.Drag({540, 1310}, {540, 1310 + ScrollRect::kDragThreshold * 0.5f}, 3);
    EXPECT_EQ(w.clicks[0], 1);
    EXPECT_NEAR(w.ContentTop(), 1360, 1e-3);
}

TEST(ScrollRectTest, AFlickGlidesOnAndSlowsToAStop) {
    ListView v;
    v.f.Drag({540, 700}, {540, 1000}, 5);  // 300 units in 5 frames: 3600 units/s
    const float atRelease = v.ContentTop();
    const float speed = v.scroll->Velocity().y;
    EXPECT_GT(speed, 1000);
    v.f.t.Frames(6);
    const float later = v.ContentTop();
    EXPECT_GT(later, atRelease + 50) << "it glides on after the finger lifts";
    EXPECT_LT(v.scroll->Velocity().y, speed) << "and slows down";
    v.f.t.Advance(4);
    EXPECT_EQ(v.scroll->Velocity().y, 0) << "and stops";
    const float stopped = v.ContentTop();
    v.f.t.Frames(10);
    EXPECT_FLOAT_EQ(v.ContentTop(), stopped);
    // Without inertia it stops at the release.
    ListView n;
    n.scroll->inertia = false;
    n.f.Drag({540, 700}, {540, 1000}, 5);
    const float release = n.ContentTop();
    n.f.t.Frames(10);
    EXPECT_FLOAT_EQ(n.ContentTop(), release);
}

TEST(ScrollRectTest, PastTheEdgeElasticResistsAndSpringsBackClampedStops) {
    // Pulling the list's top down by 400: elastic follows by less, then returns to the edge.
    ListView e;
    e.f.Drag({540, 900}, {540, 500}, 10);
    const float pulled = 1360 - e.ContentTop();
    EXPECT_GT(pulled, 50);
    EXPECT_LT(pulled, 400 - ScrollRect::kDragThreshold) << "rubber band: less than the finger moved";
    e.f.t.Advance(1);
    EXPECT_NEAR(e.ContentTop(), 1360, 0.5) << "sprung back to the edge";
    EXPECT_EQ(e.scroll->Velocity().y, 0);

    ListView c(ScrollRect::MovementType::Clamped);
    c.f.Press({540, 900});
    for (int i = 1; i <= 10; ++i) {
        c.f.MoveTo({540, 900 - 40.0f * i});
        EXPECT_NEAR(c.ContentTop(), 1360, 1e-3) << "clamped never passes the edge";
    }
    c.f.Release();
    // And at the far end: a hard flick far past the bottom stops at the list's end.
    c.f.Drag({540, 600}, {540, 1350}, 3);
    c.f.Drag({540, 600}, {540, 1350}, 3);
    c.f.t.Advance(3);
    EXPECT_NEAR(c.scroll->content->CanvasRect().yMin, 560, 1e-2) << "the last row rests on the view's bottom";
}

TEST(ScrollRectTest, TheNormalisedPositionReadsAndSetsTheScroll) {
    ListView v;
    EXPECT_NEAR(v.scroll->VerticalNormalizedPosition(), 1, 1e-5) << "a top-down list starts at 1";
    v.scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(v.scroll->content->CanvasRect().yMin, 560, 1e-3) << "(0, 0) shows the end";
    EXPECT_NEAR(v.scroll->VerticalNormalizedPosition(), 0, 1e-5);
    v.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(v.ContentTop(), 1360 + 600, 1e-3);
    v.f.t.Frames(5);
    EXPECT_NEAR(v.ContentTop(), 1360 + 600, 1e-3) << "setting it starts no motion";
    // Rows scrolled out of the view are not hit: row 0 now lies just above it (1360..1460).
    v.scroll->SetVerticalNormalizedPosition((560.0f + 540.0f) / 1200.0f);
    EXPECT_NEAR(v.ContentTop(), 1460, 1e-2);
    v.f.Tap({540, 1400});
    EXPECT_EQ(v.TotalClicks(), 0) << "row 0 is clipped by the viewport";
    v.f.Tap({540, 1350});
    EXPECT_EQ(v.clicks[1], 1) << "row 1 is shown";
}

}  // namespace
}  // namespace ui_test
