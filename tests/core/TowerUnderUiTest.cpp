// A control lying over a tower takes the press: the tower is not picked, the button is clicked,
// and the same drag without the control moves the tower.
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "engine/draw/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiBuilder.h"

namespace {

using board_test::BoardScene;
using engine::Vector3Int;

const std::vector<Vector3Int> kTall = {{-3, -3, 0}, {0, 0, 0}, {3, 3, 0}};

TEST(TowerUnderUi, APressOnAButtonOverATowerPicksNoTower) {
    for (bool withButton : {true, false}) {
        BoardScene s;
        s.Build(kTall);
        s.game->StartGame();
        core::TileBlock* b = s.At(0, 0);
        int clicks = 0;
        if (withButton) {
            engine::ui::Canvas* canvas = engine::ui::UiBuilder::CreateCanvas(s.t.world, "Canvas");
            engine::ui::Button* button =
                engine::ui::UiBuilder::CreateButton("skipBtn", canvas->OwnerPtr(), nullptr, {150, 150});
            button->AddListener([&] { ++clicks; });
            // Centred on the tower's screen point.
            const engine::Vector2 px = engine::Camera::Main()->WorldToScreenPoint(b->Position());
            auto* rt = button->Owner().GetBehaviour<engine::ui::RectTransform>();
            rt->Place({0, 0}, canvas->ScreenToCanvas(px), {150, 150});
            rt->pivot = {0.5f, 0.5f};
            ASSERT_EQ(s.t.world.Ui().HitTest(px).click, button);
        }
        s.DragBlock(b, 0.05f);  // a tap-like press, then a drag that would move it:
        s.DragBlock(b, 1);
        s.Settle();
        if (withButton) {
            EXPECT_FALSE(s.game->touchingTileBlock);
            EXPECT_FLOAT_EQ(b->Position().y, 0.5f) << "the tower stayed";
            EXPECT_EQ(clicks, 1) << "the short press clicked, the long drag ended off the button";
        } else {
            EXPECT_FLOAT_EQ(b->Position().y, 1.0f) << "without the button the drag moves it";
        }
    }
}

}  // namespace
