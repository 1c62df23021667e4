// A headless world with one canvas, and the pointer verbs UI tests need (in screen pixels).
#pragma once

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace ui_test {

using engine::Vector2;
using engine::ui::UiRect;

// Builds a test world with one canvas and turns pointer gestures into platform events. Each event
// is followed by a frame, so the UI has handled it when the verb returns. Press, MoveTo and
// Release are the single steps, from which Tap and Drag are made.
class UiFixture {
public:
    testing_support::TestWorld t;
    engine::ui::Canvas* canvas = nullptr;

    explicit UiFixture(Vector2 screen = {1080, 1920}) {
        t.world.SetScreenSize(screen);
        t.BuildScene([this](engine::World& w) { canvas = engine::ui::UiBuilder::CreateCanvas(w, "Canvas"); });
    }
    engine::SceneObject* Root() const { return canvas->OwnerPtr(); }
    engine::ui::UiSystem& Ui() { return t.world.Ui(); }

    // A button with a flat image; `clicks` counts its clicks.
    engine::ui::Button* AddButton(const std::string& name, engine::SceneObject* parent, Vector2 center, Vector2 size,
                                  int* clicks) {
        engine::ui::Button* b = engine::ui::UiBuilder::CreateButton(name, parent, nullptr, size);
        auto* rt = b->Owner().GetBehaviour<engine::ui::RectTransform>();
        rt->Place({0, 0}, center, size);
        // Place left the pivot at the bottom-left, like the anchor; moving it to the middle makes
        // `center` the button's centre.
        rt->pivot = {0.5f, 0.5f};
        // Keeps the bare pointer, so the counter must live as long as the button can be clicked.
        // Null adds no listener.
        if (clicks) b->AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Press(Vector2 px) {
        t.platform.PointerDownScreen(px);
        t.Frame();
    }
    void MoveTo(Vector2 px) {
        t.platform.PointerMoveScreen(px);
        t.Frame();
    }
    void Release() {
        t.platform.PointerUp();
        t.Frame();
    }
    void Tap(Vector2 px) {
        Press(px);
        Release();
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(Vector2 from, Vector2 to, int steps = 10) {
        Press(from);
        // The last step has k = 1 and lands on `to`. With no steps the release happens at `from`.
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
        }
        Release();
    }
};

inline void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    // Wide enough for expected values rounded to four decimals, such as 6.6667.
    constexpr float eps = 0.02f;
    EXPECT_NEAR(actual.xMin, expected.xMin, eps) << what;
    EXPECT_NEAR(actual.yMin, expected.yMin, eps) << what;
    EXPECT_NEAR(actual.xMax, expected.xMax, eps) << what;
    EXPECT_NEAR(actual.yMax, expected.yMax, eps) << what;
}

}  // namespace ui_test
