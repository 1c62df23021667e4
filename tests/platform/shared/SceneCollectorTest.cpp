// The renderer's reading of the drawing model: every kind of drawable in the sorting-layer order,
// figures drawn from their parts, hidden things left out, extras behind and above.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/draw/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRenderer.h"
#include "platform/shared/DrawList.h"
#include "platform/shared/SceneCollector.h"
#include "support/TestWorld.h"

namespace {

using platform::DrawList;
using platform::ImageRequest;

const char* kFigure = R"({"name": "t", "parts": [
  {"name": "body", "shape": "rect", "size": [1, 2], "colour": "3366ccff"},
  {"name": "head", "parent": "body", "shape": "ellipse", "size": [1, 1], "position": [0, 1.5]},
  {"name": "hat", "parent": "head", "shape": "polygon", "points": [[0, 0], [1, 0], [0, 1]]},
  {"name": "ghost", "shape": "rect", "size": [1, 1], "colour": "ffffff00"}],
  "animations": {"idle": {"duration": 1}}})";

class DesktopSceneCollector : public ::testing::Test {
protected:
    void SetUp() override { engine::SpriteRenderer::SetSortingLayers({"Background", "Board", "Actors", "Effects", "UI"}); }
    void TearDown() override { engine::SpriteRenderer::SetSortingLayers({"Default"}); }

    engine::SpriteRenderer* AddSprite(engine::World& w, const std::string& name, const std::string& layer, int order,
                                      engine::Vector3 at = {}) {
        engine::SceneObject* o = w.CreateObject(name);
        o->SetPosition(at);
        auto* r = o->AddBehaviour<engine::SpriteRenderer>();
        r->sprite = engine::Sprite::Create(name, {1, 1});
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }

    // The sequence of pictures the runs sample ("white" for flat shapes), in draw order.
    static std::vector<std::string> RunNames(const DrawList& list) {
        std::vector<std::string> names;
        for (const platform::DrawRun& r : list.Runs())
            names.push_back(r.image.kind == ImageRequest::Kind::White ? "white" : r.image.name);
        return names;
    }

    testing_support::TestWorld t;
    platform::SceneCollector collector;
};

TEST_F(DesktopSceneCollector, EveryKindOfDrawableFollowsTheSortingLayerRule) {
    const auto figureData = engine::SkeletonData::Parse(kFigure);
    ASSERT_TRUE(figureData.ok()) << figureData.error();
    t.BuildScene([&](engine::World& w) {
        t.AddMainCamera(4.5f);
        // Made in an order unlike the draw order, so only the rule can put them right.
        AddSprite(w, "spark", "Effects", 0);
        AddSprite(w, "front", "Board", 2);
        auto* figure = w.CreateObject("Hero")->AddBehaviour<engine::SkeletonAnimation>();
        figure->skeletonData = *figureData;
        figure->sortingLayerName = "Actors";
        AddSprite(w, "back", "Board", 1);
        AddSprite(w, "sky", "Background", 5);
        AddSprite(w, "hidden", "UI", 0)->Owner().SetActive(false);
        AddSprite(w, "clear", "UI", 0)->color = {1, 1, 1, 0};
        auto* burst = w.CreateObject("Burst")->AddBehaviour<engine::ParticleSystem>();
        burst->burstCount = 5;
        burst->emissionRate = 0;
    });
    t.Frame();
    DrawList list;
    collector.Collect(t.world, platform::SceneCollector::ViewOf(t.world), {}, list);
    EXPECT_EQ(RunNames(list), (std::vector<std::string>{"sky", "back", "front", "white", "spark", "particle_soft"}));
    EXPECT_EQ(collector.LastCounts().sprites, 4u);
    EXPECT_EQ(collector.LastCounts().figures, 1u);
    EXPECT_EQ(collector.LastCounts().particles, 5u);
    // The figure: a rect (2 triangles), an ellipse fan (12+ triangles), a triangle; the clear part
    // draws nothing.
    const platform::DrawRun& shapes = list.Runs()[3];
    EXPECT_GE(shapes.vertexCount, (2u + 12u + 1u) * 3u);
    EXPECT_EQ(shapes.vertexCount % 3, 0u);
    // The body is its authored colour, premultiplied.
    const platform::DrawVertex& body = list.Vertices()[shapes.firstVertex];
    EXPECT_EQ(body.r, 0x33);
    EXPECT_EQ(body.b, 0xcc);
}

TEST_F(DesktopSceneCollector, SpritesLandAtTheirPivotScaleAndFlip) {
    engine::SpriteRenderer* r = nullptr;
    t.BuildScene([&](engine::World& w) {
        t.AddMainCamera(4.5f);
        r = AddSprite(w, "block", "Board", 0, {2, 3, 0});
        r->sprite = engine::Sprite::Create("block", {1, 1.5f}, {0.5f, 1});  // hangs from its top corner
        r->Owner().SetLocalScale({2, 2, 1});
    });
    t.Frame();
    DrawList list;
    collector.Collect(t.world, platform::SceneCollector::ViewOf(t.world), {}, list);
    ASSERT_EQ(list.Vertices().size(), 6u);
    // Top-left, top-right, bottom-right corners of the quad.
    EXPECT_FLOAT_EQ(list.Vertices()[0].x, 1);
    EXPECT_FLOAT_EQ(list.Vertices()[0].y, 3);
    EXPECT_FLOAT_EQ(list.Vertices()[1].x, 3);
    EXPECT_FLOAT_EQ(list.Vertices()[2].y, 0);
    EXPECT_FLOAT_EQ(list.Runs()[0].image.size.y, 1.5f);  // painted at the sprite's own size
    r->flipX = true;
    collector.Collect(t.world, platform::SceneCollector::ViewOf(t.world), {}, list);
    EXPECT_FLOAT_EQ(list.Vertices()[0].x, 3);  // the left edge of the picture is now on the right
    EXPECT_FLOAT_EQ(list.Vertices()[0].u, 0);
}

TEST_F(DesktopSceneCollector, BackdropsGoBehindAndLabelsOnTopWithTheirPill) {
    t.BuildScene([&](engine::World& w) {
        t.AddMainCamera(4.5f);
        AddSprite(w, "block", "Board", 0);
    });
    t.Frame();
    platform::SceneExtras extras;
    extras.sprites.push_back({engine::Sprite::Create("theme1_bg1", {12, 20}), {0, 0, 0}, engine::Color::White(), 0.5f, -1, 0});
    platform::TextLabel badge;
    badge.text = "x2";
    badge.position = {0, 1, 0};
    extras.labels.push_back(badge);
    std::vector<ImageRequest> measured;
    collector.imageSize = [&](const ImageRequest& r) {
        measured.push_back(r);
        return engine::Vector2{40, 30};
    };
    DrawList list;
    const platform::DrawView view = platform::SceneCollector::ViewOf(t.world);
    collector.Collect(t.world, view, extras, list);
    EXPECT_EQ(RunNames(list), (std::vector<std::string>{"theme1_bg1", "block", "white", "x2"}));
    // The backdrop is painted at half the screen's density, the text at its height in pixels.
    const float density = platform::SceneCollector::PaintDensity(1 / view.unitsPerPixel);
    EXPECT_FLOAT_EQ(list.Runs()[0].image.pixelsPerUnit, platform::SceneCollector::PaintDensity(density * 0.5f));
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_FLOAT_EQ(measured[0].pixelHeight, std::round(badge.heightWorld / view.unitsPerPixel));
    EXPECT_GT(measured[0].outlinePixels, 0);
    // The text quad is as large as its picture, centred on the label.
    const platform::DrawRun& text = list.Runs()[3];
    const platform::DrawVertex& topLeft = list.Vertices()[text.firstVertex];
    EXPECT_NEAR(topLeft.x, -20 * view.unitsPerPixel, 1e-5f);
    EXPECT_NEAR(topLeft.y, 1 + 15 * view.unitsPerPixel, 1e-5f);
}

TEST_F(DesktopSceneCollector, BackdropsKeepOnlyTheirPartInViewAndPickUpsSparkle) {
    t.BuildScene([&](engine::World& w) {
        t.AddMainCamera(4.5f);
        // A pick-up's sparkles and a soul's soft dots: the look is the system's data, whatever
        // its object is called.
        for (const bool sparkles : {true, false}) {
            auto* burst = w.CreateObject("Burst")->AddBehaviour<engine::ParticleSystem>();
            burst->burstCount = 3;
            burst->emissionRate = 0;
            burst->startSize = 0.01f;
            if (sparkles) burst->look = {"particle_glint", 2.6f, 14};
        }
    });
    t.Frame();
    platform::SceneExtras extras;
    extras.sprites.push_back({engine::Sprite::Create("theme1_bg1", {12, 20}), {0, 0, 0}, engine::Color::White(), 0.5f, -1, 0});
    extras.sprites.push_back({engine::Sprite::Create("small", {1, 1}), {0, 0, 0}, engine::Color::White(), 1, -1, 1});
    DrawList list;
    const platform::DrawView view = platform::SceneCollector::ViewOf(t.world);
    collector.Collect(t.world, view, extras, list);
    ASSERT_EQ(RunNames(list), (std::vector<std::string>{"theme1_bg1", "small", "particle_glint", "particle_soft"}));
    // The backdrop, centred on the camera, keeps the view's middle of it, rounded outwards.
    const ImageRequest& backdrop = list.Runs()[0].image;
    const float halfWide = view.screenSize.x * view.unitsPerPixel * 0.5f / 12, halfHigh = 4.5f / 20;
    EXPECT_LE(backdrop.shownMin.x, 0.5f - halfWide);
    EXPECT_GT(backdrop.shownMin.x, 0.5f - halfWide - 1 / 32.0f);
    EXPECT_GE(backdrop.shownMax.x, 0.5f + halfWide);
    EXPECT_LE(backdrop.shownMin.y, 0.5f - halfHigh);
    EXPECT_GE(backdrop.shownMax.y, 0.5f + halfHigh);
    EXPECT_NE(backdrop.Key(), ImageRequest::Sprite("theme1_bg1", {12, 20}, backdrop.pixelsPerUnit).Key());
    // A picture wholly in view keeps all of it.
    EXPECT_EQ(list.Runs()[1].image.shownMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(list.Runs()[1].image.shownMax, (engine::Vector2{1, 1}));
    // However small a sparkle is made, it is drawn big enough to read on a phone; a soft dot is not.
    const auto wide = [&](const platform::DrawRun& run) {
        const platform::DrawVertex* v = &list.Vertices()[run.firstVertex];
        return std::hypot(v[1].x - v[0].x, v[1].y - v[0].y) / view.unitsPerPixel;
    };
    EXPECT_GE(wide(list.Runs()[2]), 8.0f);
    EXPECT_LT(wide(list.Runs()[3]), 2.0f);
}

TEST_F(DesktopSceneCollector, AWideWindowKeepsMoreOfABackdropAndAMirroredCopyItsOtherSide) {
    t.BuildScene([&](engine::World&) { t.AddMainCamera(4.5f); });
    t.Frame();
    const engine::SpritePtr sky = engine::Sprite::Create("theme1_bg1", {12, 20});
    platform::SceneExtras extras;
    extras.sprites.push_back({sky, {0, 0, 0}, engine::Color::White(), 0.5f, -1, 0});
    // A copy mirrored beside it, its left edge meeting the picture's right edge at x = 6.
    extras.sprites.push_back({sky, {12, 0, 0}, engine::Color::White(), 0.5f, -1, 1, true});
    auto collect = [&](engine::Vector2 window) {
        DrawList list;
        collector.Collect(t.world, platform::SceneCollector::ViewOf(t.world, window), extras, list);
        EXPECT_EQ(list.Runs().size(), 2u);
        return list;
    };
    const float upp = platform::SceneCollector::ViewOf(t.world).unitsPerPixel;
    // Twice the screen's width: x from -5.06 to 5.06 is seen, not just the screen's middle half.
    const DrawList twice = collect({1080, 960});
    const ImageRequest& centre = twice.Runs()[0].image;
    const float halfWide = 1080 * upp * 0.5f / 12;
    EXPECT_LE(centre.shownMin.x, 0.5f - halfWide);
    EXPECT_GT(centre.shownMin.x, 0.5f - halfWide - 1 / 32.0f);
    EXPECT_GE(centre.shownMax.x, 0.5f + halfWide);
    // Four times: x up to 10.125 is seen, 4.125 units into the copy. Mirrored, that is the right
    // end of the picture: u from 1 - 4.125 / 12 = 0.65625 to 1.
    const DrawList wide = collect({2160, 960});
    EXPECT_EQ(wide.Runs()[1].image.shownMin.x, 0.65625f);
    EXPECT_EQ(wide.Runs()[1].image.shownMax.x, 1.0f);
    EXPECT_LT(wide.Runs()[0].image.shownMin.y, wide.Runs()[0].image.shownMax.y);
}

TEST_F(DesktopSceneCollector, TheViewFollowsTheMainCamera) {
    t.BuildScene([&](engine::World&) { t.AddMainCamera(4.5f)->Owner().SetPosition({1, 2, -10}); });
    t.world.SetScreenSize({1080, 1920});
    const platform::DrawView view = platform::SceneCollector::ViewOf(t.world);
    EXPECT_FLOAT_EQ(view.centre.x, 1);
    EXPECT_FLOAT_EQ(view.centre.y, 2);
    EXPECT_FLOAT_EQ(view.unitsPerPixel, 9.0f / 1920);
    EXPECT_FLOAT_EQ(platform::SceneCollector::PaintDensity(1920 / 9.0f), 224);
    EXPECT_FLOAT_EQ(platform::SceneCollector::PaintDensity(0), 16);
}

}  // namespace
