// The board: building blocks from the painted map, layers and bounds, cell lookups, the block's
// held and unlocked looks, the hero's group, and the facing and distance helpers.
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "core/TileBlockHelper.h"
#include "engine/scene/World.h"

using actors::EntityDirect;
using board_test::BoardScene;
using core::TileBlock;
using core::TileBlockHelper;
using engine::Vector3;
using engine::Vector3Int;

namespace {

// Checks the board that MapController builds from painted cells, along with the looks, groups and
// helper rules of its blocks. Board tests first paint cells through the scene's Build, which also
// runs one frame, then look blocks up by cell and compare positions, layers, sprites or group
// members. A block's sprite is the state several tests follow: unlocking, holding, releasing and
// deactivating each start from whatever the previous step left. The direction and distance helpers
// are also tested on bare cells, with no scene.
class BoardTest : public ::testing::Test {
protected:
    // GoogleTest constructs a new fixture for every test, so each one starts with its own scene,
    // an empty log and a reset Config.
    BoardScene s;
};

// The cells are painted out of order on purpose: (1,0) comes first, yet the block for (0,0) must
// lead the list. The order therefore comes from the coordinates, not from the painting.
TEST_F(BoardTest, BuildsOneBlockPerPaintedCellInCellOrderAndHidesTheMap) {
    s.Build({{1, 0, 0}, {0, 0, 0}, {0, 1, 0}});
    ASSERT_EQ(s.map->mainTileBlocks.size(), 3u);
    // x varies fastest, then y.
    EXPECT_EQ(s.map->mainTileBlocks[0]->posIntInTileMap, (Vector3Int{0, 0, 0}));
    EXPECT_EQ(s.map->mainTileBlocks[1]->posIntInTileMap, (Vector3Int{1, 0, 0}));
    EXPECT_EQ(s.map->mainTileBlocks[2]->posIntInTileMap, (Vector3Int{0, 1, 0}));
    // Standing half a unit above the cell's bottom corner.
    EXPECT_EQ(s.map->mainTileBlocks[1]->Position(), (Vector3{0.5f, 0.75f, 0}));
    // The blocks replace the painted tiles, so the tilemap's object is switched off once they
    // exist.
    EXPECT_FALSE(s.map->tilemap->Owner().ActiveSelf());
    EXPECT_EQ(core::MapController::instance, s.map);
    EXPECT_EQ(s.map->mainTileBlocks[0]->instanceId, s.map->mainTileBlocks[0]->Owner().InstanceId());
}

// By height the blocks stand at 1.0 for (1,1), 0.75 for the middle pair and 0.5 for (0,0), giving
// layers 0, 1, 1 and 2. Equal heights share a layer, and the sorting order follows the layer
// index.
TEST_F(BoardTest, LayersRunFromTheHighestAndBoundTheMoves) {
    // Heights grow with x + y: (1,1) is highest, (0,0) and the pair (1,0)/(0,1) below it.
    s.Build({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    TileBlock* top = s.At(1, 1);
    TileBlock* middleA = s.At(1, 0);
    TileBlock* middleB = s.At(0, 1);
    TileBlock* bottom = s.At(0, 0);
    EXPECT_EQ(top->currentLayerIndex, 0);
    EXPECT_EQ(middleA->currentLayerIndex, 1);
    EXPECT_EQ(middleB->currentLayerIndex, 1);
    EXPECT_EQ(bottom->currentLayerIndex, 2);
    EXPECT_EQ(bottom->spriteRenderer->sortingOrder, 2);
    EXPECT_EQ(top->spriteRenderer->sortingOrder, 0);
    // The bounds reach 0.1 past the outermost blocks: 1.0 + 0.1 = 1.1 above and 0.5 - 0.1 = 0.4
    // below.
    EXPECT_FLOAT_EQ(s.map->maxTowerPosition.y, top->Position().y + 0.1f);
    EXPECT_FLOAT_EQ(s.map->minTowerPosition.y, bottom->Position().y - 0.1f);
}

// In these cells x + y is 0 throughout, so the blocks all stand at height 0.5 although their
// columns differ.
TEST_F(BoardTest, OneHeightMakesOneLayerAndBothBoundsComeFromIt) {
    s.Build({{0, 0, 0}, {1, -1, 0}, {2, -2, 0}});
    for (const auto& b : s.map->mainTileBlocks) EXPECT_EQ(b->currentLayerIndex, 0);
    EXPECT_FLOAT_EQ(s.map->maxTowerPosition.y, 0.6f);
    EXPECT_FLOAT_EQ(s.map->minTowerPosition.y, 0.4f);
}

TEST_F(BoardTest, EmptyMapGivesEmptyBoardAndZeroBounds) {
    s.Build({});
    EXPECT_TRUE(s.map->mainTileBlocks.empty());
    EXPECT_EQ(s.map->maxTowerPosition, Vector3{});
    EXPECT_EQ(s.map->minTowerPosition, Vector3{});
    EXPECT_EQ(s.map->FindNearestTileBlock({0, 0, 0}), nullptr);
}

TEST_F(BoardTest, CellLookupIgnoresZAndReportsAbsence) {
    s.Build({{0, 0, 0}, {1, 0, 0}});
    // Declared outside the loop so that the failed lookup below starts with a real block in it; a
    // miss must overwrite that with null, not leave the old result.
    TileBlock* found = nullptr;
    for (int z : {0, 7, -3}) {
        ASSERT_TRUE(s.map->HasTileBlockAt({1, 0, z}, found)) << "z=" << z;
        EXPECT_EQ(found, s.map->mainTileBlocks[1].Get());
    }
    EXPECT_FALSE(s.map->HasTileBlockAt({0, 1, 0}, found));
    EXPECT_EQ(found, nullptr);
}

// At height 0.75 both blocks are exactly 0.25 away, and these values are exact in binary floating
// point, so the tie is real and the later block in board order must win.
TEST_F(BoardTest, NearestBlockIsMeasuredInThePlaneAndTheLaterWinsATie) {
    s.Build({{0, 0, 0}, {1, 1, 0}});
    // (0,0) stands at (0, 0.5), (1,1) at (0, 1.0); 0.75 is halfway between them.
    EXPECT_EQ(s.map->FindNearestTileBlock({0, 0.75f, 0}), s.map->mainTileBlocks[1].Get());
    EXPECT_EQ(s.map->FindNearestTileBlock({0.1f, 0.55f, 42}), s.map->mainTileBlocks[0].Get());
}

TEST_F(BoardTest, NewBlockShowsTheThemeSpriteAndHasNoCellUntilTheBoardSetsIt) {
    s.Build({{0, 0, 0}});
    // Called directly, this gives a block at a world position but assigns no cell, so the cell
    // stays at Config's default value.
    engine::SceneObject* o = s.map->InitTileBlock({3, 3, 0});
    ASSERT_NE(o, nullptr);
    TileBlock* b = o->GetBehaviour<TileBlock>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(o->Position(), (Vector3{3, 3, 0}));
    EXPECT_EQ(b->posIntInTileMap, progress::Config::Vector3IntDefault);
    EXPECT_EQ(b->ShownSprite(), s.normal);
    EXPECT_TRUE(b->neighborTileBlocks.empty());
}

TEST_F(BoardTest, HoldShowsTheHeldVariantOnceAndUnHoldRestoresIt) {
    s.Build({{0, 0, 0}, {1, 0, 0}});
    TileBlock* a = s.At(0, 0);
    TileBlock* b = s.At(1, 0);
    // Unlocks b first, so the two blocks show that the held sprite is chosen from the look each
    // had before the hold.
    b->PlayerStraighTowards();
    EXPECT_EQ(b->ShownSprite(), s.unlock);

    a->Holded();
    // A second hold must not take the held sprite as the one to restore, or UnHold would leave the
    // block on normalHold.
    a->Holded();
    b->Holded();
    EXPECT_EQ(a->ShownSprite(), s.normalHold);
    EXPECT_EQ(b->ShownSprite(), s.unlockHold);
    a->UnHold();
    b->UnHold();
    EXPECT_EQ(a->ShownSprite(), s.normal);
    EXPECT_EQ(b->ShownSprite(), s.unlock);
    // Nothing pending any more.
    a->PlayerStraighTowards();
    // The earlier release used up the remembered sprite. If it were still kept, this call would
    // put normal back over the unlocked look.
    a->UnHold();
    EXPECT_EQ(a->ShownSprite(), s.unlock);
}

TEST_F(BoardTest, HoldOnAForeignSpriteChangesNothingAndUnHoldRestoresNothing) {
    s.Build({{0, 0, 0}});
    TileBlock* a = s.At(0, 0);
    const engine::SpritePtr other = engine::Sprite::Create("other", {1, 1});
    // This sprite is none of the theme's four, so there is no held variant to switch to and
    // nothing to remember for the release.
    a->spriteRenderer->sprite = other;
    a->Holded();
    EXPECT_EQ(a->ShownSprite(), other);
    a->UnHold();
    EXPECT_EQ(a->ShownSprite(), other);
}

TEST_F(BoardTest, DeactivatedBlockGoesBackToItsNormalSpriteAndLeavesItsGroup) {
    s.Build({{0, 0, 0}, {1, 0, 0}});
    TileBlock* a = s.At(0, 0);
    a->PlayerStraighTowards();
    a->AddNeighbor(s.At(1, 0));
    a->Owner().SetActive(false);
    EXPECT_EQ(a->ShownSprite(), s.normal);
    // The sprite is checked while the block is still inactive, the group only after it is active
    // again, so reactivating must not bring the old members back.
    a->Owner().SetActive(true);
    EXPECT_TRUE(a->neighborTileBlocks.empty());
}

// Unwraps the group's handles into plain pointers, keeping their order, so a whole group can be
// compared in one expectation.
std::vector<TileBlock*> Members(const TileBlock* b) {
    std::vector<TileBlock*> out;
    for (const auto& n : b->neighborTileBlocks) out.push_back(n.Get());
    return out;
}

TEST_F(BoardTest, AddNeighborLinksTheNewBlockWithEveryMember) {
    s.Build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    TileBlock* a = s.At(0, 0);
    TileBlock* c = s.At(1, 0);
    TileBlock* b = s.At(2, 0);
    a->AddNeighbor(c);
    // Adding b through a must also link it with c, already a member: c gains b after a, and b
    // lists a before c.
    a->AddNeighbor(b);
    EXPECT_EQ(Members(a), (std::vector<TileBlock*>{c, b}));
    EXPECT_EQ(Members(c), (std::vector<TileBlock*>{a, b}));
    EXPECT_EQ(Members(b), (std::vector<TileBlock*>{a, c}));
    // A member again, or the block itself, changes nothing.
    a->AddNeighbor(b);
    a->AddNeighbor(a);
    EXPECT_EQ(Members(a), (std::vector<TileBlock*>{c, b}));
    EXPECT_EQ(Members(b), (std::vector<TileBlock*>{a, c}));
}

TEST_F(BoardTest, ThemeWithoutAnEntryGivesBlankSprites) {
    s.Build({{0, 0, 0}});
    // Build registers entries for Theme1 and Theme2 only, so Theme3 finds none. The lookup follows
    // currentTheme at each call, which is why switching back brings the sprites back.
    core::ThemeController::instance->currentTheme = core::ThemeType::Theme3;
    const core::Theme theme = core::ThemeController::instance->GetTheme();
    EXPECT_EQ(theme.tileBlockNormalSp, nullptr);
    core::ThemeController::instance->currentTheme = core::ThemeType::Theme2;
    EXPECT_EQ(core::ThemeController::instance->GetTheme().tileBlockUnlockHoldSp, s.unlockHold);
}

// The actor's type decides: an enemy on the block does not padlock it, and neither does an empty
// block.
TEST_F(BoardTest, PadlockedByItsActorOrByItsLockPadItem) {
    s.Build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    s.Put(s.At(0, 0), actors::EntityType::PadLock, 0);
    s.Put(s.At(1, 0), actors::EntityType::Enemy, 3);
    EXPECT_TRUE(s.At(0, 0)->IsPadLocked());
    EXPECT_FALSE(s.At(1, 0)->IsPadLocked());
    EXPECT_FALSE(s.At(2, 0)->IsPadLocked());
}

struct DirectCase {
    Vector3Int target;
    EntityDirect expected;
};

// The expected sides match the sign of x - y in the step to the target, which is how cells spread
// sideways on this board: (-2,3) gives -5, so Left. Targets on the same cell give 0 and fall to
// Right.
TEST(TileBlockHelperTest, DirectFacesByTheCellsAndNeverNone) {
    const Vector3Int origin{0, 0, 0};
    const DirectCase cases[] = {
        {{1, 0, 0}, EntityDirect::Right},  {{-1, 0, 0}, EntityDirect::Left}, {{0, 1, 0}, EntityDirect::Left},
        {{0, -1, 0}, EntityDirect::Right}, {{-2, 3, 0}, EntityDirect::Left}, {{2, -3, 0}, EntityDirect::Right},
        {{0, 0, 5}, EntityDirect::Right},
    };
    for (const DirectCase& c : cases)
        EXPECT_EQ(TileBlockHelper::Direct(origin, c.target), c.expected) << c.target.x << "," << c.target.y;
}

TEST(TileBlockHelperTest, DistanceIsTheSquaredCellDistanceIgnoringZ) {
    EXPECT_EQ(TileBlockHelper::Distance(Vector3Int{0, 0, 0}, Vector3Int{1, 0, 0}), 1);
    EXPECT_EQ(TileBlockHelper::Distance(Vector3Int{0, 0, 0}, Vector3Int{0, -1, 0}), 1);
    EXPECT_EQ(TileBlockHelper::Distance(Vector3Int{0, 0, 0}, Vector3Int{1, 1, 0}), 2);
    // The steps are 3 and 4, so 9 + 16 = 25; counting the z difference of 9 would add 81.
    EXPECT_EQ(TileBlockHelper::Distance(Vector3Int{2, 0, 9}, Vector3Int{-1, 4, 0}), 25);
}

// Besides the hero, an actor of type None, an empty block and a null block must all answer false.
TEST_F(BoardTest, EnemyOrItemMeansAnActorOtherThanTheHero) {
    s.Build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    s.Put(s.At(0, 0), actors::EntityType::Player, 5);
    s.Put(s.At(1, 0), actors::EntityType::Sword, 2);
    s.Put(s.At(2, 0), actors::EntityType::None, 2);
    EXPECT_FALSE(TileBlockHelper::IsEnemyOrItem(s.At(0, 0)));
    EXPECT_TRUE(TileBlockHelper::IsEnemyOrItem(s.At(1, 0)));
    EXPECT_FALSE(TileBlockHelper::IsEnemyOrItem(s.At(2, 0)));
    EXPECT_FALSE(TileBlockHelper::IsEnemyOrItem(s.At(3, 0)));
    EXPECT_FALSE(TileBlockHelper::IsEnemyOrItem(nullptr));
    EXPECT_EQ(TileBlockHelper::Direct(s.At(0, 0), s.At(1, 0)), EntityDirect::Right);
}

}  // namespace
