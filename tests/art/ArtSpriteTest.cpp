// The painted sprites: every name the game's scenes use has a real picture of the right shape,
// blocks keep their pivot rule, and the looks and themes can be told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "art/PaintSprite.h"
#include "engine/data/Resources.h"
#include "engine/draw/ParticleSystem.h"
#include "core/ThemeController.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "services/EffectTemplates.h"

namespace {

using engine::Vector2;

// Channels run from 0 to 1, scaled from the image's bytes by 1/255.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// Reads the single pixel at a fraction of the image, with fy counted down from the top. On a 100
// pixel wide image fx 0.5 is column 50, and fx 1 would be column 100, which the clamp brings back
// to 99. The image must not be empty, or the clamp's upper bound falls below its lower one.
Rgba At(const art::Image& img, float fx, float fy) {
    const int x = std::clamp(static_cast<int>(fx * static_cast<float>(img.width)), 0, img.width - 1);
    const int y = std::clamp(static_cast<int>(fy * static_cast<float>(img.height)), 0, img.height - 1);
    const std::uint8_t* p = img.Pixel(x, y);
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}

// Mean colour of the opaque pixels inside a box given in fractions of the image.
Rgba MeanOpaque(const art::Image& img, float x0 = 0, float y0 = 0, float x1 = 1, float y1 = 1) {
    Rgba sum;
    int n = 0;
    for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
        for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x) {
            const std::uint8_t* p = img.Pixel(x, y);
            // Soft edges and clear ground are left out, so the mean is the colour of the solid
            // paint and not a blend with what lies behind it.
            if (p[3] < 250) continue;
            sum.r += p[0] / 255.0;
            sum.g += p[1] / 255.0;
            sum.b += p[2] / 255.0;
            ++n;
        }
    // With no opaque pixel in the box the result stays all zero, alpha included, and nothing is
    // divided by zero.
    if (n) sum = {sum.r / n, sum.g / n, sum.b / n, 1};
    return sum;
}

// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored.
double Luma(const Rgba& c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }
// Straight-line distance in colour with alpha left out: 0 for equal colours, about 1.73 from black
// to white.
double Distance(const Rgba& p, const Rgba& q) { return std::sqrt((p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) + (p.b - q.b) * (p.b - q.b)); }

// How much the picture varies: the spread of its luminance weighted by coverage.
double Spread(const art::Image& img) {
    double sum = 0, sum2 = 0;
    const size_t n = static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
    for (size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = &img.rgba[i * 4];
        // Weighting by alpha makes a clear pixel count as 0 whatever colour its bytes hold. A
        // picture half solid white and half clear has mean 0.5 and mean square 0.5, hence a spread
        // of sqrt(0.5 - 0.25) = 0.5.
        const double v = (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) / 255.0 * p[3] / 255.0;
        sum += v;
        sum2 += v * v;
    }
    const double mean = sum / static_cast<double>(n);
    // Rounding can leave the variance of an even picture a hair below zero, and its square root
    // would then be NaN.
    return std::sqrt(std::max(0.0, sum2 / static_cast<double>(n) - mean * mean));
}

// The fatal checks return from this helper only, so a caller's loop goes on to the next name and
// one run reports every bad sprite.
void ExpectPainted(const std::string& name, Vector2 size) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(art::PaintsSprite(name)) << "falls back to the placeholder";
    const art::Image img = art::PaintSprite(name, size, 60);
    ASSERT_FALSE(img.Empty());
    ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    // Whole pixels cannot hold every ratio exactly, so the tolerance grows as the picture shrinks:
    // with a shorter side of 60 the ratio may be off by 2 / 60, about 0.033.
    EXPECT_NEAR(static_cast<double>(img.width) / img.height, size.x / size.y, 2.0 / std::min(img.width, img.height));
    EXPECT_GT(Spread(img), 0.03) << "flat picture";
}

// Every sprite the authored game scene hands its renderers, over every shipped level.
std::vector<engine::SpritePtr> SpritesOfTheGame() {
    std::vector<engine::SpritePtr> sprites;
    // The chosen level is global state. It is kept here and put back at the end, so tests that run
    // later do not inherit level 41.
    const int chosenLevel = progress::Config::LevelSelect;
    for (int level = 1; level <= 41; ++level) {
        // A fresh world for each level keeps one level's objects out of the next. The platform
        // refers to the world and is declared after it, so it is destroyed first.
        engine::World world;
        platform::HeadlessPlatform platform(world);
        if (!scenes::RegisterScenes(world)) continue;
        // The level has to be set before the load, so that the scene comes up on it.
        progress::Config::LevelSelect = level;
        world.LoadSceneNow("Game");
        // Thirty steps of 1/30 s run one second of play, so sprites set after loading are gathered
        // as well.
        for (int frame = 0; frame < 30; ++frame) platform.StepFixed(1.0 / 30.0);
        for (const engine::SpriteRenderer* r : world.FindObjectsOfType<engine::SpriteRenderer>(true))
            if (r->sprite) sprites.push_back(r->sprite);
        // Theme looks are read from the controller's table too, since a held or unlocked look need
        // not be on any renderer at this moment.
        if (const core::ThemeController* themes = core::ThemeController::instance)
            for (const auto& [type, theme] : themes->themes)
                for (const engine::SpritePtr& s : {theme.BgLayer1, theme.BgLayer2, theme.tileBlockNormalSp, theme.tileBlockUnlockSp,
                                                   theme.tileBlockNormalHoldSp, theme.tileBlockUnlockHoldSp})
                    if (s) sprites.push_back(s);
    }
    progress::Config::LevelSelect = chosenLevel;
    return sprites;
}

TEST(ArtSpriteTest, EverySpriteTheGameScenesUseIsPaintedAtItsAspect) {
    const std::vector<engine::SpritePtr> sprites = SpritesOfTheGame();
    std::set<std::string> seen;
    for (const engine::SpritePtr& s : sprites) {
        // A name is painted once, at the size it is first met with; later sprites of the same name
        // are skipped, whatever their size.
        if (!seen.insert(s->Name()).second) continue;
        ExpectPainted(s->Name(), s->Size());
    }
    // The board's looks of all three themes, the items and the arena are among them.
    for (const char* name : {"theme1_block_normal", "theme3_block_unlock_hold", "theme2_bg2", "item_food", "item_key", "arena_bg"})
        EXPECT_TRUE(seen.count(name)) << name << " not found in any scene";
}

TEST(ArtSpriteTest, EveryKnownSpritePaintsNonFlatAtItsAspect) {
    for (const art::SpriteEntry& e : art::KnownSprites()) {
        if (e.name == "battle_blur") continue;  // a deliberately even veil, checked below
        ExpectPainted(e.name, e.size);
    }
    const art::Image veil = art::PaintSprite("battle_blur", {60, 60}, 90);
    ASSERT_FALSE(veil.Empty());
    // Equal sides must give equal pixels, and the middle has to cover more than half of what is
    // behind it.
    EXPECT_EQ(veil.width, veil.height);
    EXPECT_GT(At(veil, 0.5f, 0.5f).a, 0.5);
}

TEST(ArtSpriteTest, BlockTopVertexIsTheTopCentreAndTheFaceFillsTheTopThird) {
    for (const char* look : {"normal", "unlock", "normal_hold", "unlock_hold"})
        for (int theme = 1; theme <= 3; ++theme) {
            const std::string name = "theme" + std::to_string(theme) + "_block_" + look;
            SCOPED_TRACE(name);
            // One unit by 1.5 at 100 pixels a unit gives 100 by 150 pixels, so the fractions below
            // turn easily into rows and columns.
            const art::Image img = art::PaintSprite(name, {1, 1.5f}, 100);
            ASSERT_EQ(img.width, 100);
            ASSERT_EQ(img.height, 150);
            // Opaque just below the top-centre; the top corners stay clear.
            EXPECT_GT(At(img, 0.5f, 0.02f).a, 0.9);
            // This is about row 3. A diamond with its top at row 0 and its side corners at row 25
            // is only some 12 columns wide there, round column 50, so columns 10 and 90 must be
            // clear.
            EXPECT_LT(At(img, 0.1f, 0.02f).a, 0.05);
            EXPECT_LT(At(img, 0.9f, 0.02f).a, 0.05);
            // The face's side corners are at a sixth of the height (0.25 of 1.5 units).
            EXPECT_GT(At(img, 0.04f, 1.0f / 6).a, 0.9);
            EXPECT_GT(At(img, 0.96f, 1.0f / 6).a, 0.9);
            // Row 7 at the left edge lies above the side corner at row 25, so a face drawn as a
            // rectangle would fail here.
            EXPECT_LT(At(img, 0.04f, 0.05f).a, 0.05);
            // The pillar fills the middle and ends in the diamond's lower point.
            EXPECT_GT(At(img, 0.25f, 0.6f).a, 0.9);
            EXPECT_GT(At(img, 0.5f, 0.97f).a, 0.9);
            EXPECT_LT(At(img, 0.03f, 0.98f).a, 0.05);
        }
}

TEST(ArtSpriteTest, UnlockedTopsTurnGoldAndHeldBlocksAreBrighter) {
    for (int theme = 1; theme <= 3; ++theme) {
        const std::string t = "theme" + std::to_string(theme) + "_block_";
        SCOPED_TRACE(t);
        const art::Image normal = art::PaintSprite(t + "normal", {1, 1.5f}, 100);
        const art::Image unlock = art::PaintSprite(t + "unlock", {1, 1.5f}, 100);
        const art::Image held = art::PaintSprite(t + "normal_hold", {1, 1.5f}, 100);
        const art::Image unlockHeld = art::PaintSprite(t + "unlock_hold", {1, 1.5f}, 100);
        // The top face: a box round the diamond's centre.
        const auto face = [](const art::Image& i) { return MeanOpaque(i, 0.35f, 0.1f, 0.65f, 0.24f); };
        // The box covers about rows 15 to 35 and columns 35 to 64, round the face's centre at row
        // 25, which keeps it clear of the outline.
        const Rgba gold = face(unlock);
        // Gold is red and green both well above blue; a top that merely got brighter would raise
        // all three and fail.
        EXPECT_GT(gold.r, gold.b + 0.3) << "warm gold";
        EXPECT_GT(gold.g, gold.b + 0.15);
        EXPECT_GT(Distance(gold, face(normal)), 0.25);
        EXPECT_GT(Distance(face(unlockHeld), face(normal)), 0.25) << "the held unlocked block keeps the gold";
        // Full-width rows from 0.35 to 0.9 of the height lie below the top face, so this shows
        // that the pillar brightens as well.
        EXPECT_GT(Luma(MeanOpaque(held, 0, 0.35f, 1, 0.9f)), Luma(MeanOpaque(normal, 0, 0.35f, 1, 0.9f)) + 0.05);
        // Held blocks wear a bright ring just inside the dark outline both keep at the very edge;
        // there the normal block shows its stone.
        EXPECT_GT(Luma(At(held, 0.06f, 0.5f)), 0.8);
        EXPECT_LT(Luma(At(normal, 0.06f, 0.5f)), 0.65);
        // About row 3 at the top vertex is the dark outline. It has to stay dark on the held block
        // too, so the ring may not reach the edge.
        EXPECT_LT(Luma(At(held, 0.5f, 0.02f)), 0.35);
        EXPECT_LT(Luma(At(normal, 0.5f, 0.02f)), 0.35);
    }
}

TEST(ArtSpriteTest, APartOfABackdropPaintsTheSamePixelsAsTheWholeOne) {
    for (const char* name : {"theme1_bg1", "theme2_bg2", "arena_bg", "theme3_block_unlock"}) {
        SCOPED_TRACE(name);
        // Each name is painted at its own shape: at 24 pixels a unit a block is 24 by 36 and a
        // backdrop 288 by 480.
        const engine::Vector2 size = std::string(name).find("block") != std::string::npos ? engine::Vector2{1, 1.5f} : engine::Vector2{12, 20};
        const art::Image whole = art::PaintSprite(name, size, 24);
        // The last two arguments are the part's opposite corners as fractions of the whole. The
        // result carries the full size and its own offset, which the loop below uses to line up
        // the two images.
        const art::PaintedPart part = art::PaintSpritePart(name, size, 24, {0.3f, 0.2f}, {0.7f, 0.9f});
        EXPECT_EQ(part.fullWidth, whole.width);
        EXPECT_EQ(part.fullHeight, whole.height);
        ASSERT_LE(part.x0 + part.image.width, whole.width);
        ASSERT_LE(part.y0 + part.image.height, whole.height);
        // For a backdrop 288 wide, the span from 0.3 to 0.7 is about 115 columns, well under the
        // limit of 146. The block is not held to this bound.
        if (size.x > 1) {
            EXPECT_LT(part.image.width, whole.width / 2 + 2);  // a backdrop paints only the part
        }
        // Differing bytes are counted and checked once, so a mismatch gives one failure with its
        // extent instead of one for each byte.
        size_t differing = 0;
        for (int y = 0; y < part.image.height; ++y)
            for (int x = 0; x < part.image.width; ++x)
                for (int c = 0; c < 4; ++c) differing += part.image.Pixel(x, y)[c] != whole.Pixel(part.x0 + x, part.y0 + y)[c];
        EXPECT_EQ(differing, 0u);
    }
}

TEST(ArtSpriteTest, BlocksNameTheirOtherLooksAndPickUpsSparkle) {
    // The family leaves out the name asked for, and the vector comparison fixes the order of the
    // other three as well.
    EXPECT_EQ(art::SpriteFamily("theme2_block_unlock"),
              (std::vector<std::string>{"theme2_block_normal", "theme2_block_normal_hold", "theme2_block_unlock_hold"}));
    // Names without block looks give an empty list, not an error.
    EXPECT_TRUE(art::SpriteFamily("theme2_bg1").empty());
    EXPECT_TRUE(art::SpriteFamily("item_sword").empty());
    for (const std::string& name : art::SpriteFamily("theme3_block_normal_hold")) EXPECT_TRUE(art::PaintsSprite(name)) << name;
    // The shipped effects carry their particles' looks: pick-ups glint, the rest stay soft, and
    // every look is a sprite the art paints.
    const engine::Resources resources;
    const auto effects = services::EffectTemplates::Load(resources);
    ASSERT_TRUE(effects.ok()) << effects.error();
    engine::World world;
    // Builds the template in the world and returns its particle system's look by value, so the
    // result does not depend on the object that was made.
    auto lookOf = [&](const std::string& field) {
        const engine::TemplatePtr pf = effects->Field(field);
        EXPECT_NE(pf, nullptr) << field;
        engine::SceneObject* o = world.Instantiate(*pf);
        return o->GetBehaviour<engine::ParticleSystem>()->look;
    };
    const engine::ParticleLook glint = lookOf("getWeaponPf");
    EXPECT_EQ(glint.sprite, "particle_glint");
    EXPECT_GT(glint.scale, 1);
    EXPECT_GT(glint.minPixels, 0);
    EXPECT_EQ(lookOf("getXpowerPf").sprite, "particle_glint");
    EXPECT_EQ(lookOf("enemyDiePf").sprite, "particle_soft");
    EXPECT_TRUE(lookOf("getHurtPf").Plain());
    // Plain looks pass through here too, so the sprite they name must also be one the art paints.
    for (const auto& [field, pf] : effects->fields) EXPECT_TRUE(art::PaintsSprite(lookOf(field).sprite)) << field;
}

TEST(ArtSpriteTest, ThemesAreDistinctAndTheMidLayerLetsTheSkyThrough) {
    std::vector<Rgba> skies;
    for (int theme = 1; theme <= 3; ++theme) {
        const std::string t = "theme" + std::to_string(theme);
        SCOPED_TRACE(t);
        const art::Image far = art::PaintSprite(t + "_bg1", {12, 20}, 20);
        const art::Image mid = art::PaintSprite(t + "_bg2", {12, 20}, 20);
        for (float y : {0.02f, 0.5f, 0.98f}) EXPECT_GT(At(far, 0.5f, y).a, 0.99) << "the far layer is the opaque back";
        // The mid layer is clear near the top and solid near the bottom; an opaque top would hide
        // the far layer behind it.
        EXPECT_LT(At(mid, 0.5f, 0.05f).a, 0.01);
        EXPECT_GT(At(mid, 0.5f, 0.97f).a, 0.99);
        skies.push_back(MeanOpaque(far));
    }
    // All three pairs are compared, because two themes that both differ from a third may still
    // look like each other.
    EXPECT_GT(Distance(skies[0], skies[1]), 0.2);
    EXPECT_GT(Distance(skies[1], skies[2]), 0.2);
    EXPECT_GT(Distance(skies[0], skies[2]), 0.2);
}

TEST(ArtSpriteTest, ResolutionLimitsAndBadInput) {
    struct Case {
        const char* name;
        Vector2 size;
        float ppu;
        bool empty;
    };
    // The first case asks for 4800 by 8000 pixels and the second for half a pixel a side, so both
    // meet a limit and still give a picture. A zero, negative, NaN or infinite measure gives an
    // empty one.
    const Case cases[] = {
        {"theme1_bg1", {12, 20}, 400, false},   // capped at kMaxSide
        {"particle_soft", {0.05f, 0.05f}, 10, false},  // raised to kMinSide
        {"item_key", {0, 0.6f}, 90, true},
        {"item_key", {0.6f, 0.6f}, -1, true},
        {"item_key", {NAN, 0.6f}, 90, true},
        {"item_key", {0.6f, 0.6f}, INFINITY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const art::Image img = art::PaintSprite(c.name, c.size, c.ppu);
        EXPECT_EQ(img.Empty(), c.empty);
        // An empty picture has no sides to hold against the limits.
        if (c.empty) continue;
        EXPECT_LE(std::max(img.width, img.height), art::kMaxSide);
        EXPECT_GE(std::min(img.width, img.height), art::kMinSide);
    }
}

TEST(ArtSpriteTest, UnknownNamesGetALoudPlaceholderAndPaintingIsRepeatable) {
    EXPECT_FALSE(art::PaintsSprite("hat_plain"));
    const art::Image unknown = art::PaintSprite("hat_plain", {0.5f, 0.5f}, 64);
    ASSERT_FALSE(unknown.Empty());
    bool magenta = false;
    // Steps four bytes a pixel and allows 15 or so of slack a channel. One magenta pixel is
    // enough, so the placeholder may carry other colours.
    for (size_t i = 0; i < unknown.rgba.size(); i += 4)
        magenta = magenta || (unknown.rgba[i] > 240 && unknown.rgba[i + 1] < 20 && unknown.rgba[i + 2] > 240);
    EXPECT_TRUE(magenta);
    // Near misses: the pattern of a block name is not enough, its theme number and its look must
    // both be known.
    EXPECT_FALSE(art::PaintsSprite("theme4_block_normal"));
    EXPECT_FALSE(art::PaintsSprite("theme1_block_other"));
    // Two paintings of one sprite must agree byte for byte, so the painter may not lean on a
    // clock, on unseeded chance or on what was painted before.
    EXPECT_EQ(art::PaintSprite("theme2_block_unlock", {1, 1.5f}, 50).rgba, art::PaintSprite("theme2_block_unlock", {1, 1.5f}, 50).rgba);
}

}  // namespace
