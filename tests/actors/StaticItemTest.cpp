// Items: their badges, their place on the board, the padlock's lock and the floating motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actors/Key.h"
#include "actors/LockPad.h"
#include "actors/StaticItem.h"
#include "ActorScene.h"

using actors::EntityType;
using actors::StaticItem;

namespace {

// Places items on a board of two blocks and checks what they record, draw and move. SetUp builds
// the board, each test spawns its items, and a frame runs before their state is read. In the item
// objects child 0 is the picture and child 1 the canvas with the badge; the floating tests sample
// the local heights of these two after each frame. The padlock tests add what happens when two
// items share one block.
class ItemTest : public ::testing::Test {
protected:
    actor_test::ActorScene s;

    void SetUp() override { s.Build({{0, 0, 0}, {1, 0, 0}}); }
};

// One item and the badge expected for it. Text and visibility are separate because a value of 0
// still writes "0" while the badge is hidden.
struct BadgeCase {
    EntityType type;
    float value;
    const char* text;
    bool shown;
};

class ItemBadgeTest : public ItemTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(ItemBadgeTest, MultipliersReadWithAnXAndZeroHidesTheBadge) {
    const BadgeCase& c = GetParam();
    StaticItem* item = s.SpawnItem<StaticItem>("item", {1, 0, 0}, c.type, c.value);
    s.t.Frame();
    EXPECT_EQ(item->pointTxt->text, c.text);
    EXPECT_EQ(item->Badge()->ActiveSelf(), c.shown);
}

// Food and Spikes values read as multipliers, so 0.5 gives "x0.5"; the Sword and Trap values are
// shown as plain numbers.
INSTANTIATE_TEST_SUITE_P(ItemBadges, ItemBadgeTest,
                         ::testing::Values(BadgeCase{EntityType::Food, 2, "x2", true},
                                           BadgeCase{EntityType::Spikes, 0.5f, "x0.5", true},
                                           BadgeCase{EntityType::Sword, 5, "5", true},
                                           BadgeCase{EntityType::Trap, 3, "3", true},
                                           BadgeCase{EntityType::Key, 0, "0", false}));

TEST_F(ItemTest, StandsOnItsBlockAndDrawsOverIt) {
    StaticItem* item = s.SpawnItem<StaticItem>("sword", {1, 0, 0}, EntityType::Sword, 5);
    s.t.Frame();
    core::TileBlock* block = s.At(1, 0);
    EXPECT_EQ(item->currentTileBlockOn.Get(), block);
    EXPECT_EQ(block->entity.Get(), item);
    EXPECT_EQ(item->Position(), block->neoPointTf->Position());
    const auto* picture = item->Owner().Child(0)->GetBehaviour<engine::SpriteRenderer>();
    EXPECT_EQ(picture->sortingLayerName, block->spriteRenderer->sortingLayerName);
    // One above the block within the same layer, so the item is drawn over its own block but stays
    // close to it in the order.
    EXPECT_EQ(picture->sortingOrder, block->spriteRenderer->sortingOrder + 1);
}

// The first item gets a frame of its own before the second is spawned, so it is surely the one
// recorded. The second still knows which block it stands on, although the block does not point
// back to it.
TEST_F(ItemTest, AnItemOnAnOccupiedBlockKeepsTheOtherRecord) {
    StaticItem* first = s.SpawnItem<StaticItem>("first", {1, 0, 0}, EntityType::Sword, 5);
    s.t.Frame();
    StaticItem* second = s.SpawnItem<StaticItem>("second", {1, 0, 0}, EntityType::Food, 2);
    s.t.Frame();
    EXPECT_EQ(s.At(1, 0)->entity.Get(), first);
    EXPECT_EQ(second->currentTileBlockOn.Get(), s.At(1, 0));
}

// The lock shows up in three places: the block's locked state, the block's pointer to the padlock,
// and the game's list.
TEST_F(ItemTest, APadlockLocksItsBlockAndJoinsTheList) {
    actors::LockPad* lock = s.SpawnItem<actors::LockPad>("lock", {1, 0, 0}, EntityType::PadLock, 0);
    s.t.Frame();
    EXPECT_TRUE(s.At(1, 0)->IsPadLocked());
    EXPECT_EQ(s.At(1, 0)->lockPadItem.Get(), lock);
    ASSERT_EQ(s.game->padLocks.size(), 1u);
    EXPECT_EQ(s.game->padLocks[0].Get(), lock);
}

// A padlock on a sword's block: the sword stays in sight behind it, dimmed, whichever of the two
// the map lists first, and comes back to full colour when a key opens the lock. A lone padlock
// keeps its usual place and size.
TEST_F(ItemTest, ALockedItemStaysInSightDimmedBehindItsPadlockUntilOpened) {
    // Each pass builds its own scene instead of using the fixture's, so the lock and sword of one
    // order cannot affect the other.
    for (const bool lockFirst : {false, true}) {
        SCOPED_TRACE(lockFirst ? "padlock listed first" : "sword listed first");
        actor_test::ActorScene scene;
        scene.Build({{0, 0, 0}, {1, 0, 0}});
        actors::LockPad* lock = nullptr;
        StaticItem* sword = nullptr;
        // Only the order of spawning changes between the passes; both items exist before the
        // single frame that follows.
        if (lockFirst) lock = scene.SpawnItem<actors::LockPad>("lock", {1, 0, 0}, EntityType::PadLock, 0);
        sword = scene.SpawnItem<StaticItem>("sword", {1, 0, 0}, EntityType::Sword, 6);
        if (!lockFirst) lock = scene.SpawnItem<actors::LockPad>("lock", {1, 0, 0}, EntityType::PadLock, 0);
        // The comparison case on the other block: with no item to lock, it keeps the full scale of
        // 1.
        actors::LockPad* lone = scene.SpawnItem<actors::LockPad>("lone", {0, 0, 0}, EntityType::PadLock, 0);
        scene.t.Frame();
        EXPECT_EQ(lock->LockedActor(), sword);
        const auto* swordPicture = sword->Owner().Child(0)->GetBehaviour<engine::SpriteRenderer>();
        const auto* lockPicture = lock->Owner().Child(0)->GetBehaviour<engine::SpriteRenderer>();
        EXPECT_EQ(swordPicture->color, actors::LockPad::kLockedTint);
        EXPECT_GT(lockPicture->sortingOrder, swordPicture->sortingOrder);  // the lock hangs in front
        // A padlock that shares its block is drawn smaller, which leaves part of the dimmed item
        // visible around it.
        EXPECT_LT(lock->Owner().Child(0)->LocalScale().x, 1.0f);
        EXPECT_EQ(lone->LockedActor(), nullptr);
        EXPECT_EQ(lone->Owner().Child(0)->LocalScale().x, 1.0f);
        // The rules still see a padlocked block.
        EXPECT_TRUE(scene.At(1, 0)->IsPadLocked());

        // Hide stands for the opening by a key here; the tint is read 1.2 s later, when the sword
        // must be back to plain white.
        lock->Hide();
        scene.t.Advance(1.2);
        EXPECT_EQ(swordPicture->color, engine::Color::White());
    }
}

// Highest local y each part reaches over `seconds`.
struct Float {
    // Starts far below any real height, so the first sample replaces each value; particle keeps
    // its start value when there is no particle to watch.
    float picture = -1e9f, canvas = -1e9f, particle = -1e9f;
};

// Runs the scene itself, so the clock is later by about `seconds` when it returns. It takes the
// highest value seen after each frame, because the top of the float can fall on any of them.
// `particle` may be null.
Float Watch(actor_test::ActorScene& s, StaticItem* item, engine::SceneObject* particle, double seconds) {
    Float f;
    const double end = s.t.Now() + seconds;
    while (s.t.Now() < end) {
        s.t.Frame();
        f.picture = std::max(f.picture, item->Owner().Child(0)->LocalPosition().y);
        f.canvas = std::max(f.canvas, item->Owner().Child(1)->LocalPosition().y);
        if (particle) f.particle = std::max(f.particle, particle->LocalPosition().y);
    }
    return f;
}

// The badge rests at 0.6 and the picture at 0, and both rise by 0.2, hence the peaks of 0.8 and
// 0.2. The trap is measured by its badge, the padlock by its picture.
TEST_F(ItemTest, FoodFloatsWithItsBadgeWhilePadlocksAndTrapsStandStill) {
    StaticItem* food = s.SpawnItem<StaticItem>("food", {0, 0, 0}, EntityType::Food, 2);
    StaticItem* trap = s.SpawnItem<StaticItem>("trap", {1, 0, 0}, EntityType::Trap, 2);
    actors::LockPad* lock = s.SpawnItem<actors::LockPad>("lock", {1, 0, 0}, EntityType::PadLock, 0);
    s.t.Frame();
    // The padlock shares the trap's block, so it hangs at the block's front from its first frame.
    const float lockRest = lock->Owner().Child(0)->LocalPosition().y;
    // Largest distance from rest in either direction, so a move downwards would count as well.
    float trapMoved = 0;
    float lockMoved = 0;
    const double end = s.t.Now() + 3;
    float foodPicture = -1e9f;
    float foodCanvas = -1e9f;
    while (s.t.Now() < end) {
        s.t.Frame();
        foodPicture = std::max(foodPicture, food->Owner().Child(0)->LocalPosition().y);
        foodCanvas = std::max(foodCanvas, food->Owner().Child(1)->LocalPosition().y);
        trapMoved = std::max(trapMoved, std::fabs(trap->Owner().Child(1)->LocalPosition().y - 0.6f));
        lockMoved = std::max(lockMoved, std::fabs(lock->Owner().Child(0)->LocalPosition().y - lockRest));
    }
    EXPECT_NEAR(foodPicture, 0.2f, 0.01f);
    EXPECT_NEAR(foodCanvas, 0.8f, 0.01f);
    EXPECT_EQ(trapMoved, 0);
    EXPECT_EQ(lockMoved, 0);

    // At the end of a cycle the badge is put back in step with the picture.
    ASSERT_TRUE(s.t.RunUntil([&] { return food->Owner().Child(0)->LocalPosition().y == 0; }, 2));
    // Read in the same frame in which the picture is back at exactly 0; a badge that lagged behind
    // would not be at 0.6.
    EXPECT_EQ(food->Owner().Child(1)->LocalPosition().y, 0.6f);
}

// For a key the lift of 0.2 goes to the particle object instead of the picture, while the badge
// floats as it does for food.
TEST_F(ItemTest, AKeysPictureStaysStillWhileItsParticlePartFloats) {
    engine::SceneObject* particle = nullptr;
    // The spawn hook creates the particle object under the key's root and also keeps it in the
    // local variable, so that Watch can follow it.
    actors::Key* key = s.SpawnItem<actors::Key>("key", {0, 0, 0}, EntityType::Key, 0,
                                                [&](actors::Key& k, engine::SceneObject& root) {
                                                    particle = root.GetWorld().CreateObject("particle", &root);
                                                    k.particleTf = particle;
                                                });
    s.t.Frame();
    const Float f = Watch(s, key, particle, 3);
    EXPECT_EQ(f.picture, 0);
    EXPECT_NEAR(f.particle, 0.2f, 0.01f);
    EXPECT_NEAR(f.canvas, 0.8f, 0.01f);
}

TEST_F(ItemTest, ItemsStartedTogetherBeginFloatingAtDifferentMoments) {
    StaticItem* a = s.SpawnItem<StaticItem>("a", {0, 0, 0}, EntityType::Sword, 1);
    StaticItem* b = s.SpawnItem<StaticItem>("b", {1, 0, 0}, EntityType::Sword, 1);
    s.t.Frame();
    // -1 means not seen floating yet. Each start is the time of the first frame with the picture
    // above 0, so two starts differ only if they are at least one frame apart.
    double startA = -1, startB = -1;
    while (s.t.Now() < 1.2 && (startA < 0 || startB < 0)) {
        s.t.Frame();
        if (startA < 0 && a->Owner().Child(0)->LocalPosition().y > 0) startA = s.t.Now();
        if (startB < 0 && b->Owner().Child(0)->LocalPosition().y > 0) startB = s.t.Now();
    }
    // Also fails for an item that never floated before the loop gave up at 1.2 s, since its start
    // is still -1.
    ASSERT_GT(startA, 0.2);
    ASSERT_GT(startB, 0.2);
    EXPECT_NE(startA, startB);
}

}  // namespace
