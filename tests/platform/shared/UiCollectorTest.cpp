// The canvas as the renderer gets it: scroll views become scissor boxes, letters sit on whole
// pixels at whole pixel sizes at any window scale, a nine-slice panel is nine quads sampling its
// borders, and a slightly resized window reuses the painted pictures.
#include <gtest/gtest.h>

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

}  // namespace
