// Anchors, pivots, offsets and the canvas fit across window shapes; scale, child order and the
// layout groups placing pooled children.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui_test {
namespace {

using engine::ui::RectTransform;
using engine::ui::SafeArea;
using engine::ui::UiBuilder;

// Rects are placed through anchors, pivots, offsets or a layout group, then compared with edges
// worked out by hand. The window table is checked in screen pixels; the later tests use canvas
// units on the default 1080×1920 window, where the two are equal. Y grows upwards, so a rect's top
// is its yMax and a downward offset is negative. Rects are read back directly after a change, with
// no frame run between, so layout has to be current whenever it is asked for.
struct WindowCase {
    const char* name;
    Vector2 screen;
    // In the notched row the second value, 50, lifts the bar's bottom from 20 to 70, and the
    // fourth, 100, lowers the corner's top from 2360 to 2260.
    SafeArea safe;
    UiRect corner, centre, bar, dimmer;  // screen pixels
};

// Corner: anchored top-left, 40 in and down, 200×100. Centre: 1000×600 in the middle. Bar: along the
// bottom, 10 in from the sides, 20..170 up. Dimmer: fillScreen, stretched over everything.
const WindowCase kWindows[] = {
    {"portrait 1080x1920", {1080, 1920}, {}, {40, 1780, 240, 1880}, {40, 660, 1040, 1260}, {10, 20, 1070, 170}, {0, 0, 1080, 1920}},
    {"phone 540x960", {540, 960}, {}, {20, 890, 120, 940}, {20, 330, 520, 630}, {5, 10, 535, 85}, {0, 0, 540, 960}},
    {"landscape 1280x720", {1280, 720}, {}, {15, 667.5f, 90, 705}, {452.5f, 247.5f, 827.5f, 472.5f},
     {3.75f, 7.5f, 1276.25f, 63.75f}, {0, 0, 1280, 720}},
    {"tiny 240x320", {240, 320}, {}, {6.6667f, 296.6667f, 40, 313.3333f}, {36.6667f, 110, 203.3333f, 210},
     {1.6667f, 3.3333f, 238.3333f, 28.3333f}, {0, 0, 240, 320}},
    {"notched 1080x2400", {1080, 2400}, {0, 50, 0, 100}, {40, 2160, 240, 2260}, {40, 875, 1040, 1475},
     {10, 70, 1070, 220}, {0, 0, 1080, 2400}},
};

// The scale in every row is the smaller of width / 1080 and height / 1920. For 1280×720 that is
// 720 / 1920 = 0.375, so the corner's 40 units become 15 pixels and its width of 200 becomes 75,
// giving 15..90.
TEST(RectLayout, AnchorsAndTheCanvasFitAcrossWindows) {
    for (const WindowCase& c : kWindows) {
        UiFixture f(c.screen);
        f.Ui().SetSafeArea(c.safe);
        RectTransform* corner = UiBuilder::CreateRect("corner", f.Root());
        // Place uses the anchor as the pivot too: the rect's own top-left corner is put 40 right
        // of and 40 below the canvas's top-left.
        corner->Place({0, 1}, {40, -40}, {200, 100});
        RectTransform* centre = UiBuilder::CreateRect("centre", f.Root());
        centre->Place({0.5f, 0.5f}, {0, 0}, {1000, 600});
        RectTransform* bar = UiBuilder::CreateRect("bar", f.Root());
        bar->anchorMin = {0, 0};
        bar->anchorMax = {1, 0};
        bar->pivot = {0.5f, 0};
        bar->SetOffsets({10, 20}, {-10, 170});
        RectTransform* dimmer = UiBuilder::CreateRect("dimmer", f.Root());
        // Takes the rect past the safe area: in the notched row it spans 0..2400, though the other
        // rects keep within 50..2300.
        dimmer->fillScreen = true;
        dimmer->Stretch();
        ExpectRect(corner->ScreenRect(), c.corner, std::string(c.name) + " corner");
        ExpectRect(centre->ScreenRect(), c.centre, std::string(c.name) + " centre");
        ExpectRect(bar->ScreenRect(), c.bar, std::string(c.name) + " bar");
        ExpectRect(dimmer->ScreenRect(), c.dimmer, std::string(c.name) + " dimmer");
        // Offsets are in canvas units, so they read back as set whatever the scale has made of
        // them in pixels.
        EXPECT_NEAR(bar->OffsetMin().x, 10, 1e-4) << c.name;
        EXPECT_NEAR(bar->OffsetMax().y, 170, 1e-4) << c.name;
    }
}

TEST(RectLayout, ChildrenFollowTheirParentsPlaceScaleAndPosition) {
    UiFixture f;
    RectTransform* panel = UiBuilder::CreateRect("panel", f.Root());
    panel->Place({0.5f, 0.5f}, {0, 0}, {400, 200});  // 340..740 × 860..1060
    RectTransform* badge = UiBuilder::CreateRect("badge", panel->OwnerPtr());
    // With anchors and pivot all at the top-right, the badge's corner sits at the panel's (740,
    // 1060) plus (-20, -20), which is (720, 1040); its size then reaches left and down.
    badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
    badge->sizeDelta = {100, 50};
    badge->SetAnchoredPosition({-20, -20});
    ExpectRect(badge->CanvasRect(), {620, 990, 720, 1040}, "badge in its panel's top-right");

    // The coin pulse scales a text about its pivot; its children scale with it.
    panel->Owner().SetLocalScale({1.5f, 1.5f, 1});
    ExpectRect(panel->CanvasRect(), {240, 810, 840, 1110}, "panel scaled about its centre");
    // Distances from the panel's pivot at (540, 960) grow by half: the badge's left edge was 80
    // away and is now 120, at 660, and its top went from 80 to 120, at 1080.
    ExpectRect(badge->CanvasRect(), {660, 1005, 810, 1080}, "badge scaled with it");

    // Moving the scene object moves the element: the anchored position is the local position.
    panel->Owner().SetLocalScale({1, 1, 1});
    panel->Owner().SetLocalPosition({10000, 10000, 0});
    EXPECT_GT(panel->CanvasRect().xMin, 5000);

    // Re-parenting with the place kept, and SetCanvasPosition.
    panel->SetAnchoredPosition({0, 0});
    RectTransform* frame = UiBuilder::CreateRect("frame", f.Root());
    frame->Place({0, 0}, {100, 100}, {80, 60});
    const UiRect before = frame->CanvasRect();
    frame->SetParentKeepingPlace(panel);
    ExpectRect(frame->CanvasRect(), before, "frame kept its place");
    // The point is given in canvas space, although the frame is now the panel's child.
    frame->SetCanvasPosition(panel->CanvasRect().Center());
    EXPECT_NEAR(frame->CanvasRect().xMin, 540, 1e-3) << "its pivot (bottom-left) is put there";
    EXPECT_NEAR(frame->CanvasRect().yMin, 960, 1e-3);
}

TEST(RectLayout, ChildOrderMovesFirstLastAndByIndex) {
    UiFixture f;
    RectTransform* a = UiBuilder::CreateRect("a", f.Root());
    RectTransform* b = UiBuilder::CreateRect("b", f.Root());
    RectTransform* c = UiBuilder::CreateRect("c", f.Root());
    auto names = [&] {
        std::string s;
        for (engine::SceneObject* o : f.Root()->Children()) s += o->Name();
        return s;
    };
    EXPECT_EQ(names(), "abc");
    c->Owner().SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    c->Owner().SetAsLastSibling();
    EXPECT_EQ(names(), "abc");
    a->Owner().SetSiblingIndex(1);
    EXPECT_EQ(names(), "bac");
    // An index past the end is clamped to the last place, here 2.
    b->Owner().SetSiblingIndex(99);
    EXPECT_EQ(names(), "acb");
    EXPECT_EQ(b->Owner().SiblingIndex(), 2u);
}

// Inactive rows take neither height nor spacing. Padding reads left, right, top, bottom: its 20s
// narrow the 600 wide list to rows of 560, 30 lies above the first row and 40 below the last.
TEST(RectLayout, AVerticalGroupStacksActiveChildrenAndFitsItsHeight) {
    UiFixture f;
    RectTransform* list = UiBuilder::CreateRect("list", f.Root());
    list->anchorMin = list->anchorMax = list->pivot = {0.5f, 1};
    // The height of 0 is only a start; fitContent replaces it with the content's 390.
    list->sizeDelta = {600, 0};
    list->SetAnchoredPosition({0, -100});
    auto* group = list->Owner().AddBehaviour<engine::ui::VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding = {20, 20, 30, 40};
    group->fitContent = true;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(UiBuilder::CreateRect("row" + std::to_string(i), list->OwnerPtr(), {50, 100}));
    }
    rows[1]->Owner().SetActive(false);  // a pooled item handed back: out of the list
    // Top of the list at 1920 - 100 = 1820; rows start 30 below, 100 tall, 10 apart.
    ExpectRect(rows[0]->CanvasRect(), {260, 1690, 820, 1790}, "row0");
    ExpectRect(rows[2]->CanvasRect(), {260, 1580, 820, 1680}, "row2 follows row0");
    ExpectRect(rows[3]->CanvasRect(), {260, 1470, 820, 1570}, "row3");
    EXPECT_NEAR(list->CanvasRect().Height(), 30 + 100 * 3 + 10 * 2 + 40, 1e-3);
}

TEST(RectLayout, AGridOfFortyButtonsFillsRowsLeftToRight) {
    UiFixture f;
    RectTransform* grid = UiBuilder::CreateRect("container", f.Root());
    grid->anchorMin = grid->anchorMax = grid->pivot = {0.5f, 1};
    grid->sizeDelta = {1000, 0};
    grid->SetAnchoredPosition({0, 0});
    auto* g = grid->Owner().AddBehaviour<engine::ui::GridLayoutGroup>();
    g->cellSize = {200, 150};
    g->spacing = {50, 20};
    g->columns = 4;
    g->fitContent = true;
    g->childAlignment = engine::ui::TextAnchor::UpperCenter;
    std::vector<RectTransform*> cells;
    // The cells are given no size of their own, since the group sets it from cellSize.
    for (int i = 0; i < 40; ++i) cells.push_back(UiBuilder::CreateRect("Level" + std::to_string(i + 1), grid->OwnerPtr()));
    // Block width 4×200 + 3×50 = 950, centred in 1000: starts 25 in, at x 40 + 25 = 65.
    ExpectRect(cells[0]->CanvasRect(), {65, 1770, 265, 1920}, "first cell");
    // Index 5 is one step along and one down: x 65 + 200 + 50 = 315, top 1920 - 150 - 20 = 1750.
    ExpectRect(cells[5]->CanvasRect(), {315, 1600, 515, 1750}, "sixth: row 2, column 2");
    EXPECT_NEAR(grid->CanvasRect().Height(), 10 * 150 + 9 * 20, 1e-3);
    // Flexible column count: as many as fit.
    g->columns = 0;
    // Four columns need 950 and five would need 1200. A width of 100 holds not even one cell, but
    // the count does not fall below 1.
    EXPECT_EQ(g->ColumnsFor(1000, 40), 4);
    EXPECT_EQ(g->ColumnsFor(100, 40), 1);
}

}  // namespace
}  // namespace ui_test
