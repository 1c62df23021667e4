// What the window adds to the game scene: the theme's backdrops behind everything and a badge in
// the right colour over every actor that shows one.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "actors/Entity.h"
#include "actors/PlayerController.h"
#include "app/desktop/GameOverlay.h"
#include "boss/BattleZeus.h"
#include "core/ThemeController.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "platform/shared/SceneCollector.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "support/TestWorld.h"

namespace {

using desktop::GameOverlay;

class DesktopGameOverlay : public ::testing::Test {
protected:
    void Open(int level) {
        progress::Config::Reset();
        progress::Config::LevelSelect = level;
        ASSERT_TRUE(scenes::RegisterScenes(t.world));
        t.world.LoadSceneNow("Game");
        t.Frames(3);
    }
    void TearDown() override { progress::Config::Reset(); }

    static size_t CountFilled(const platform::SceneExtras& e, engine::Color fill) {
        size_t n = 0;
        for (const auto& l : e.labels)
            if (l.fillColor == fill) ++n;
        return n;
    }

    testing_support::TestWorld t;
};

TEST_F(DesktopGameOverlay, BackdropsOfTheLevelsThemeDrawBehindEveryLayer) {
    Open(1);
    const platform::SceneExtras e = GameOverlay::Collect(t.world, platform::SceneCollector::ViewOf(t.world));
    ASSERT_EQ(e.sprites.size(), 2u);
    const core::Theme theme = core::ThemeController::instance->GetTheme();
    EXPECT_EQ(e.sprites[0].sprite, theme.BgLayer1);
    EXPECT_EQ(e.sprites[1].sprite, theme.BgLayer2);
    EXPECT_LT(e.sprites[0].layer, 0);
    EXPECT_LT(e.sprites[0].order, e.sprites[1].order);  // far layer first
}

TEST_F(DesktopGameOverlay, AWindowWiderThanTheBackdropsGetsMirroredCopiesToItsEdges) {
    Open(1);
    platform::DrawView view = platform::SceneCollector::ViewOf(t.world, {1920, 1080});
    view.unitsPerPixel = 9.0f / 1080;  // a 16:9 window 16 units wide; the backdrops are 12
    const platform::SceneExtras e = GameOverlay::Collect(t.world, view);
    // Each layer: itself and a mirrored copy on either side.
    ASSERT_EQ(e.sprites.size(), 6u);
    for (const platform::ExtraSprite& s : e.sprites) {
        const float offset = s.position.x - view.centre.x;
        EXPECT_EQ(s.flipX, std::fabs(offset) > 1) << offset;
        EXPECT_TRUE(std::fabs(offset) < 1e-4f || std::fabs(std::fabs(offset) - 12) < 1e-4f) << offset;
        EXPECT_LT(s.layer, 0);
    }
}

TEST_F(DesktopGameOverlay, EveryShownBadgeIsDrawnInItsActorsColour) {
    Open(2);
    const platform::SceneExtras e = GameOverlay::Collect(t.world, platform::SceneCollector::ViewOf(t.world));
    ASSERT_FALSE(e.labels.empty());
    EXPECT_EQ(CountFilled(e, GameOverlay::BadgeFill(GameOverlay::BadgeKind::Hero)), 1u);
    size_t shown = 0;
    for (const actors::Entity* a : t.world.FindObjectsOfType<actors::Entity>())
        if (a->pointTxt && a->pointTxt->IsActiveAndEnabled() && !a->pointTxt->text.empty()) ++shown;
    EXPECT_EQ(e.labels.size(), shown);
    // The hero's badge carries the hero's number, above the hero.
    const actors::PlayerController* hero = actors::PlayerController::instance;
    ASSERT_NE(hero, nullptr);
    bool found = false;
    for (const auto& l : e.labels) {
        if (!(l.fillColor == GameOverlay::BadgeFill(GameOverlay::BadgeKind::Hero))) continue;
        found = true;
        EXPECT_EQ(l.text, hero->pointTxt->text);
        EXPECT_GT(l.position.y, hero->Position().y);
        EXPECT_GE(l.heightWorld / platform::SceneCollector::ViewOf(t.world).unitsPerPixel, 18.0f);  // readable at 540x960
    }
    EXPECT_TRUE(found);
    // A hidden badge is not drawn.
    hero->pointTxt->Owner().Parent()->SetActive(false);
    EXPECT_EQ(GameOverlay::Collect(t.world, platform::SceneCollector::ViewOf(t.world)).labels.size(), shown - 1);
}

// A trap costs what a sword gives and both badges hold a bare number: the pill alone says which
// way it goes, and must say it in greyscale too (what red-green colour-blind eyes lean on).
TEST_F(DesktopGameOverlay, HelpfulAndHarmfulItemsWearPillsThatDifferInLightness) {
    Open(14);
    const platform::SceneExtras e = GameOverlay::Collect(t.world, platform::SceneCollector::ViewOf(t.world));
    std::map<actors::EntityType, const platform::TextLabel*> byKind;
    for (const actors::Entity* a : t.world.FindObjectsOfType<actors::Entity>()) {
        if (!a->pointTxt) continue;
        for (const auto& l : e.labels)
            if (std::fabs(l.position.x - a->pointTxt->Owner().Position().x) < 1e-4f &&
                std::fabs(l.position.y - a->pointTxt->Owner().Position().y) < 1e-4f)
                byKind[a->entityType] = &l;
    }
    ASSERT_TRUE(byKind.count(actors::EntityType::Trap) && byKind.count(actors::EntityType::Sword));
    auto luma = [](engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const platform::TextLabel& trap = *byKind[actors::EntityType::Trap];
    const platform::TextLabel& sword = *byKind[actors::EntityType::Sword];
    EXPECT_EQ(trap.fillColor, GameOverlay::BadgeFill(GameOverlay::BadgeKind::HarmfulItem));
    EXPECT_EQ(sword.fillColor, GameOverlay::BadgeFill(GameOverlay::BadgeKind::Item));
    EXPECT_GT(luma(sword.fillColor) - luma(trap.fillColor), 0.35f);
    // The harmful pill's rim is light where every other rim is dark.
    EXPECT_GT(luma(trap.borderColor) - luma(sword.borderColor), 0.5f);
}

TEST_F(DesktopGameOverlay, TheBossArenaFillsWindowsOfAnyShape) {
    // The arena used to be a portrait panel with the level's backdrop in bars beside it.
    Open(5);
    ASSERT_EQ(GameOverlay::ShownArena(t.world), nullptr) << "no arena before the battle";
    ASSERT_NE(boss::BattleZeus::instance, nullptr);
    boss::BattleZeus::instance->Init();
    t.Advance(0.6);
    const engine::SpriteRenderer* arena = GameOverlay::ShownArena(t.world);
    ASSERT_NE(arena, nullptr);
    const float width = arena->sprite->Size().x;
    const engine::Vector3 at = arena->Owner().Position();
    const int arenaLayer = engine::SpriteRenderer::SortingLayerIndex(arena->sortingLayerName);
    const std::pair<const char*, engine::Vector2> windows[] = {
        {"portrait", {540, 960}}, {"16:9", {1707, 960}}, {"21:9", {2240, 960}}, {"3:1", {2880, 960}}};
    for (const auto& [name, size] : windows) {
        SCOPED_TRACE(name);
        const platform::DrawView view = platform::SceneCollector::ViewOf(t.world, size);
        const platform::SceneExtras e = GameOverlay::Collect(t.world, view);
        // What is seen from side to side is arena: the scene's own picture and the copies beside it.
        const float seenHalf = view.SeenSize().x * view.unitsPerPixel * 0.5f;
        float left = at.x - width / 2, right = at.x + width / 2;
        for (const platform::ExtraSprite& s : e.sprites) {
            EXPECT_EQ(s.sprite, arena->sprite) << "the level's backdrops are hidden behind the arena";
            EXPECT_EQ(s.layer, arenaLayer);
            const float k = std::round((s.position.x - at.x) / width);
            EXPECT_NEAR(s.position.x - at.x, k * width, 1e-4f);
            EXPECT_EQ(s.flipX, static_cast<int>(std::fabs(k)) % 2 == 1) << "a mirror meets the picture it mirrors";
            left = std::fmin(left, s.position.x - width / 2);
            right = std::fmax(right, s.position.x + width / 2);
        }
        EXPECT_LE(left, view.centre.x - seenHalf);
        EXPECT_GE(right, view.centre.x + seenHalf);
        EXPECT_EQ(e.sprites.size(), static_cast<size_t>(2 * std::ceil(std::fmax(0.0f, seenHalf - width / 2) / width)));
    }
}

}  // namespace
