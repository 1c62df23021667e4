// A skeleton figure in the UI: it plays like a world figure, stands in its rect (root at the rect's
// origin point, `unitsHigh` units filling its height), is drawn with the canvas and never in the world.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/UiSkeletonFigure.h"
#include "platform/shared/SceneCollector.h"
#include "platform/shared/UiCollector.h"
#include "UiFixture.h"

namespace ui_test {
namespace {

TEST(UiSkeletonFigure, StandsInItsRectAndDrawsWithTheCanvasOnly) {
    UiFixture f({540, 960});
    engine::SceneObject* o = f.t.world.CreateObject("skeletonGraphic", f.Root());
    auto* rt = o->AddBehaviour<engine::ui::RectTransform>();
    rt->Place({0.5f, 0.5f}, {0, 0}, {400, 600});  // 200 × 300 pixels around the middle
    auto* figure = o->AddBehaviour<engine::ui::UiSkeletonFigure>();
    figure->skeletonDataPath = "skeletons/test_figure.json";
    figure->loop = true;
    figure->SetAnimationName("idle");
    figure->Initialize(true);
    ASSERT_TRUE(figure->Valid());
    figure->origin = {0.5f, 0};
    figure->unitsHigh = 2;

    const engine::ui::UiRect px = rt->ScreenRect();
    const auto parts = figure->PoseInRect(px);
    ASSERT_FALSE(parts.empty());
    // The root stands at the bottom middle; a unit is 150 pixels.
    EXPECT_NEAR(parts.front().position.x, 270, 1e-3);
    EXPECT_NEAR(parts.front().position.y, 330, 1e-3);
    EXPECT_NEAR(parts.front().scale.x, 150, 1e-3);

    f.t.Frames(3);  // stepped as a world figure is
    EXPECT_EQ(figure->AnimationName(), "idle");

    platform::DrawList ui;
    platform::UiCollector collector;
    collector.Collect(f.t.world, ui);
    EXPECT_FALSE(ui.Vertices().empty()) << "drawn with the canvas";
    platform::SceneCollector world;
    platform::DrawList worldList;
    world.Collect(f.t.world, platform::SceneCollector::ViewOf(f.t.world, {540, 960}), {}, worldList);
    EXPECT_TRUE(worldList.Vertices().empty()) << "and not in the world";
}

}  // namespace
}  // namespace ui_test
