// The portrait view fitted into windows of every shape, and window pixels landing on the right
// world point through the engine's own camera conversion.
#include <gtest/gtest.h>

#include "engine/draw/Camera.h"
#include "platform/shared/Letterbox.h"
#include "support/TestWorld.h"

namespace {

using platform::Letterbox;

TEST(DesktopLetterbox, FitsTheDesignAspectCentredInAnyWindow) {
    struct Case {
        float w, h;
        Letterbox expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // the design size maps one to one
        {1080, 1920, {0, 0, 1080, 1920}},  // a phone: scaled up, same shape
        {1920, 1080, {656, 0, 608, 1080}},  // landscape: full height, sky at the sides
        {540, 1200, {0, 120, 540, 960}},   // taller than the design: full width
        {100, 100, {22, 0, 56, 100}},
        {0, 960, {0, 0, 0, 0}},            // a minimised window
    };
    for (const Case& c : cases) {
        const Letterbox b = Letterbox::Fit({c.w, c.h}, {540, 960});
        EXPECT_FLOAT_EQ(b.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST(DesktopLetterbox, WindowPointsReachTheSameWorldPointAtEveryWindowShape) {
    testing_support::TestWorld t;
    engine::Camera* camera = nullptr;
    t.BuildScene([&](engine::World&) { camera = t.AddMainCamera(4.5f); });
    // A world point on the board, and where a window of each shape draws it.
    const engine::Vector3 target{1.25f, -2.0f, 0};
    for (const engine::Vector2 window : {engine::Vector2{540, 960}, engine::Vector2{1920, 1080}, engine::Vector2{300, 1000}}) {
        const Letterbox box = Letterbox::Fit(window, {540, 960});
        t.world.SetScreenSize(box.Size());
        const engine::Vector2 screen = camera->WorldToScreenPoint(target);
        // The same point as the windowing system reports it: origin top-left, y down.
        const engine::Vector2 windowTopDown{box.x + screen.x, window.y - (box.y + screen.y)};
        const engine::Vector3 back = camera->ScreenToWorldPoint(box.WindowToScreen(windowTopDown, window.y));
        EXPECT_NEAR(back.x, target.x, 1e-3f) << window.x << "x" << window.y;
        EXPECT_NEAR(back.y, target.y, 1e-3f) << window.x << "x" << window.y;
    }
    // The top-left corner of the 540x960 window is the top-left of the camera's view.
    t.world.SetScreenSize({540, 960});
    const Letterbox box = Letterbox::Fit({540, 960}, {540, 960});
    const engine::Vector3 corner = camera->ScreenToWorldPoint(box.WindowToScreen({0, 0}, 960));
    EXPECT_NEAR(corner.x, -4.5f * 540 / 960, 1e-4f);
    EXPECT_NEAR(corner.y, 4.5f, 1e-4f);
}

}  // namespace
