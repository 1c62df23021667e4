// Sprite identity and the renderer's back-to-front draw list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRenderer.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Sprites are compared by the shared object they point to, and renderers are checked by the names
// that come out of the visible list. The fixture sets up named sorting layers and an empty scene,
// Add turns a table row into a renderer, and DrawOrder reads the list back as names. The layer
// table is static, so it is set before each fixture test and put back after it.
TEST(SpriteTest, IdentityIsTheSharedAssetNotItsName) {
    const SpritePtr locked = Sprite::Create("Block", {1, 1});
    const SpritePtr unlocked = Sprite::Create("Block", {1, 1});
    const SpritePtr shown = locked;
    EXPECT_EQ(shown, locked);
    EXPECT_NE(shown, unlocked) << "same name and size, still another picture";
    EXPECT_EQ(locked->Pivot(), (Vector2{0.5f, 0.5f}));
}

struct DrawCase {
    const char* name;
    const char* layer;
    int order;
};

class SpriteRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteRenderer::SetSortingLayers({"Background", "Default", "Blocks", "UI"});
        t.BuildScene([](World&) {});
    }
    // The layers belong to the class and not to the world, so without this reset they would leak
    // into later tests in the same process.
    void TearDown() override { SpriteRenderer::SetSortingLayers({"Default"}); }

    SpriteRenderer* Add(const DrawCase& c) {
        auto* r = t.world.CreateObject(c.name)->AddBehaviour<SpriteRenderer>();
        // All renderers share one sprite, since a renderer without any is left out of the list.
        r->sprite = sprite;
        r->sortingLayerName = c.layer;
        r->sortingOrder = c.order;
        return r;
    }
    std::vector<std::string> DrawOrder() {
        std::vector<std::string> out;
        for (const SpriteRenderer* r : SpriteRenderer::CollectVisible(t.world)) out.push_back(r->Name());
        return out;
    }

    SpritePtr sprite = Sprite::Create("square", {1, 1});
    testing_support::TestWorld t;
};

TEST_F(SpriteRendererTest, DrawListSortsByLayerThenOrderThenCreation) {
    // Created in a shuffled order on purpose; the expected draw order is the table sorted.
    const std::vector<DrawCase> cases = {
        {"hud", "UI", -5},          {"block-high", "Blocks", 3}, {"sky", "Background", 0},
        {"block-low-1", "Blocks", 0}, {"plain", "Default", 0},  {"block-low-2", "Blocks", 0},
        {"unknown", "NoSuchLayer", 1}, {"hills", "Background", -1},
    };
    for (const DrawCase& c : cases) Add(c);
    // Layer outranks order, so hud comes last despite its -5. The unknown layer sorts as Default,
    // where order 1 puts it after plain, and the two low blocks tie and keep their creation order.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"hills", "sky", "plain", "unknown", "block-low-1", "block-low-2",
                                                     "block-high", "hud"}));
}

TEST_F(SpriteRendererTest, HiddenRenderersAreLeftOut) {
    // Each renderer below differs from this one in a single respect, so each cause of hiding is
    // tested by itself.
    Add({"shown", "Default", 0});
    Add({"disabled", "Default", 0})->SetEnabled(false);
    Add({"inactive", "Default", 0})->Owner().SetActive(false);
    Add({"no sprite", "Default", 0})->sprite = nullptr;
    Add({"clear", "Default", 0})->color.a = 0;
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"shown"}));
}

}  // namespace
