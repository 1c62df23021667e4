// The canvas as the renderer gets it: scroll views become scissor boxes, letters sit on whole
// pixels at whole pixel sizes at any window scale, a nine-slice panel is nine quads sampling its
// borders, and a slightly resized window reuses the painted pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "platform/shared/UiCollector.h"
#include "support/TestWorld.h"

namespace {

using engine::ui::UiBuilder;
using platform::DrawList;
using platform::ImageRequest;

struct Screen {
    testing_support::TestWorld t;
    engine::ui::Canvas* canvas = nullptr;
    explicit Screen(engine::Vector2 window) {
        t.world.SetScreenSize(window);
        t.BuildScene([this](engine::World& w) { canvas = UiBuilder::CreateCanvas(w, "Canvas"); });
    }
    DrawList Collect() {
        DrawList list;
        platform::UiCollector collector;
        collector.Collect(t.world, list);
        return list;
    }
};

TEST(UiCollector, AScrollViewClipsWhatItHoldsToItsViewport) {
    Screen s({540, 960});  // half the reference: the 600×400 view is 300×200 pixels
    engine::ui::ScrollRect* view = UiBuilder::CreateScrollView("list", s.canvas->OwnerPtr(), {600, 400});
    auto* group = view->content->Owner().AddBehaviour<engine::ui::VerticalLayoutGroup>();
    group->fitContent = true;
    for (int i = 0; i < 8; ++i) UiBuilder::CreateImage("row", view->content->OwnerPtr(), nullptr, {600, 100});
    UiBuilder::CreateImage("after", s.canvas->OwnerPtr(), nullptr, {100, 100});
    const DrawList list = s.Collect();
    ASSERT_GE(list.Runs().size(), 2u);
    const platform::DrawClip& clip = list.Runs().front().clip;
    EXPECT_TRUE(clip.on);
    EXPECT_FLOAT_EQ(clip.x0, 120);
    EXPECT_FLOAT_EQ(clip.x1, 420);
    EXPECT_FLOAT_EQ(clip.y0, 380);
    EXPECT_FLOAT_EQ(clip.y1, 580);
    EXPECT_EQ(list.Runs().front().vertexCount, 4u * 6u) << "rows wholly outside the view are not drawn";
    EXPECT_FALSE(list.Runs().back().clip.on) << "what follows the view is not clipped";
}

TEST(UiCollector, LettersSitOnWholePixelsAtWholeSizesAtAnyScale) {
    for (engine::Vector2 window : {engine::Vector2{540, 960}, engine::Vector2{777, 1333}, engine::Vector2{1280, 720}}) {
        Screen s(window);
        engine::ui::Text* text = UiBuilder::CreateText("label", s.canvas->OwnerPtr(), "Level 17", 45, {600, 100});
        engine::ui::UiBuilder::RectOf(text->OwnerPtr())->SetAnchoredPosition({3.3f, -7.7f});
        const DrawList list = s.Collect();
        int glyphs = 0;
        for (const auto& run : list.Runs()) {
            if (run.image.kind != ImageRequest::Kind::Glyph) continue;
            ++glyphs;
            EXPECT_EQ(run.image.pixelHeight, std::round(run.image.pixelHeight));
            const auto& v = list.Vertices()[run.firstVertex];
            EXPECT_EQ(v.x, std::round(v.x)) << window.x;
            EXPECT_EQ(v.y, std::round(v.y)) << window.x;
        }
        EXPECT_EQ(glyphs, 7) << "one run per letter, spaces left out";
    }
}

TEST(UiCollector, ANineSlicePanelIsNineQuadsOnItsBorders) {
    Screen s({1080, 1920});
    auto sprite = engine::Sprite::Create("ui/panel", {2.4f, 2.4f});  // 240 × 240 native
    engine::ui::Image* panel = UiBuilder::CreateImage("panel", s.canvas->OwnerPtr(), sprite, {800, 500});
    panel->SetSliced({72, 80, 72, 72});
    const DrawList list = s.Collect();
    ASSERT_EQ(list.Runs().size(), 1u);
    ASSERT_EQ(list.Vertices().size(), 9u * 6u);
    // The bottom-left corner: 72 × 80 pixels, sampling u 0..0.3 and v 1 - 80/240 .. 1.
    const auto& tl = list.Vertices()[0];
    const auto& br = list.Vertices()[2];
    EXPECT_FLOAT_EQ(br.x - tl.x, 72);
    EXPECT_FLOAT_EQ(tl.y - br.y, 80);
    EXPECT_FLOAT_EQ(tl.u, 0);
    EXPECT_NEAR(br.u, 0.3f, 1e-6);
    EXPECT_NEAR(tl.v, 1 - 80.0f / 240.0f, 1e-6);
    EXPECT_FLOAT_EQ(br.v, 1);
}

TEST(UiCollector, ASlightlyResizedWindowReusesItsPictures) {
    std::set<std::string> keys[2];
    int i = 0;
    for (engine::Vector2 window : {engine::Vector2{540, 960}, engine::Vector2{548, 975}}) {
        Screen s(window);
        auto sprite = engine::Sprite::Create("ui/button_green_large", {5.6f, 1.76f});
        UiBuilder::CreateImage("b", s.canvas->OwnerPtr(), sprite, {560, 176})->SetSliced({80, 96, 80, 72});
        const DrawList list = s.Collect();
        for (const auto& run : list.Runs()) keys[i].insert(run.image.Key());
        ++i;
    }
    EXPECT_EQ(keys[0], keys[1]);
}

// A repeating image: the tile coordinates its rect spans, the offset wrapped into one tile (so
// they stay small after hours of scrolling) and counted as a material counts it, from the rect's
// bottom-left corner, a growing offset moving the pattern left and down.
TEST(UiCollector, ARepeatingImageSpansItsTilesFromTheWrappedOffset) {
    struct Case {
        const char* what;
        engine::Vector2 tiling, offset;
        engine::ui::UiRect uv;  // left u, top v, right u, bottom v
    };
    const Case cases[] = {
        {"an offset alone repeats the sprite", {1, 1}, {0.25f, 0}, {0.25f, 0, 1.25f, 1}},
        {"tiles stack from the bottom", {2, 3}, {0, 0}, {0, 0, 2, 3}},
        {"a growing y samples further up the tile", {1, 1}, {0, 0.25f}, {0, 0.75f, 1, 1.75f}},
        {"whole tiles of offset change nothing", {9, 16}, {7, 3}, {0, 0, 9, 16}},
        {"a part tile tall leaves the bottom row on the tile's bottom", {1, 2.5f}, {0, 0}, {0, 0.5f, 1, 3}},
        {"negative offsets wrap too", {1, 1}, {-0.25f, -1.5f}, {0.75f, 0.5f, 1.75f, 1.5f}},
        {"an hour of scrolling at half a tile a second", {9, 16}, {1800.75f, 720.5f}, {0.75f, 0.5f, 9.75f, 16.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s({540, 960});
        engine::ui::Image* sky = UiBuilder::CreateImage("sky", s.canvas->OwnerPtr(), engine::Sprite::Create("tile", {1.2f, 1.2f}), {1080, 1920});
        sky->textureTiling = c.tiling;
        sky->textureOffset = c.offset;
        const DrawList list = s.Collect();
        ASSERT_EQ(list.Runs().size(), 1u);
        const platform::DrawRun& run = list.Runs().front();
        ASSERT_EQ(run.vertexCount, 6u);
        EXPECT_TRUE(run.image.repeat);
        const auto& tl = list.Vertices()[run.firstVertex];
        const auto& br = list.Vertices()[run.firstVertex + 2];
        EXPECT_NEAR(tl.u, c.uv.xMin, 1e-4);
        EXPECT_NEAR(tl.v, c.uv.yMin, 1e-4);
        EXPECT_NEAR(br.u, c.uv.xMax, 1e-4);
        EXPECT_NEAR(br.v, c.uv.yMax, 1e-4);
        // The rect covers the 540 x 960 screen: one tile is painted as densely as one tile is drawn.
        const float density = std::max(540 / (1.2f * c.tiling.x), 960 / (1.2f * c.tiling.y));
        EXPECT_NEAR(run.image.pixelsPerUnit, platform::UiCollector::PaintDensity(density), 1e-3);
    }
    // The same sprite drawn once is another picture: it is trimmed, the tile never is.
    Screen s({540, 960});
    auto sprite = engine::Sprite::Create("tile", {1.2f, 1.2f});
    UiBuilder::CreateImage("once", s.canvas->OwnerPtr(), sprite, {120, 120});
    UiBuilder::CreateImage("tiled", s.canvas->OwnerPtr(), sprite, {120, 120})->textureOffset = {0.5f, 0};
    const DrawList list = s.Collect();
    ASSERT_EQ(list.Runs().size(), 2u);
    EXPECT_FALSE(list.Runs()[0].image.repeat);
    EXPECT_NE(list.Runs()[0].image.Key(), list.Runs()[1].image.Key());
    EXPECT_EQ(list.Vertices()[list.Runs()[0].firstVertex].u, 0) << "an image that does not repeat samples the sprite once";
}

}  // namespace
