// Dragging towers: picking a block under the finger, the held look, every rejected gesture, the
// one-step move of a block with its group and actors, and the input lock around a move.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardScene.h"
#include "actors/StaticItem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/draw/Camera.h"
#include "engine/scene/World.h"

using actors::EntityType;
using board_test::BoardScene;
using core::GameControllerTestPeer;
using core::GameState;
using core::TileBlock;
using engine::Vector3;
using engine::Vector3Int;

namespace {

// Fixture for drags on a board without a hero. Play builds the blocks and starts the game
// directly; a test then sends a gesture, lets the tween finish with Settle and compares position
// and cell. One step up adds 0.5 to y and (1,1) to the cell, and a step down takes the same away.
class GameControllerTest : public ::testing::Test {
protected:
    BoardScene s;

    // Builds the board and starts play, as the hero's entrance would.
    void Play(const std::vector<Vector3Int>& cells, const std::function<void(engine::World&)>& before = {}) {
        // `before` is handed to the build so that a test can put objects into the world ahead of
        // the blocks. That order matters where several colliders lie under one touch.
        s.Build(cells, 0, before);
        s.game->StartGame();
    }
    // Idle means three things at once: no input lock, no block held and no touch in progress. If
    // one of them were left over, it would affect the next gesture.
    void ExpectIdle() {
        EXPECT_FALSE(s.game->IsTouchBlocked());
        EXPECT_FALSE(s.game->touchingTileBlock);
        EXPECT_FALSE(s.game->touchDown);
    }
};

// A tall board: (0,0) at y 0.5 in the middle, a high block at (3,3) and a low one at (-3,-3), so the
// bounds leave room for one step each way.
const std::vector<Vector3Int> kTall = {{-3, -3, 0}, {0, 0, 0}, {3, 3, 0}};

// GameOver is answered even though StartGame was never called, and a later result replaces an
// earlier one, here Loose by Win.
TEST_F(GameControllerTest, SetUpLocksNothingAndAnswersTheGameOver) {
    s.Build(kTall);
    EXPECT_EQ(core::GameController::instance, s.game);
    EXPECT_EQ(s.game->currentGameState, GameState::None);
    EXPECT_FALSE(s.game->endGame);
    ExpectIdle();
    s.game->GameOver(false);
    EXPECT_EQ(s.game->currentGameState, GameState::Loose);
    s.game->GameOver(true);
    EXPECT_EQ(s.game->currentGameState, GameState::Win);
}

// The block goes from y 0.5 to 1.0 and from cell (0,0) to (1,1). Position and cell are separate
// values and must change together, since clearance is judged by cells.
TEST_F(GameControllerTest, DragUpMovesTheBlockOneStepAndShiftsItsCell) {
    Play(kTall);
    TileBlock* b = s.At(0, 0);
    s.DragBlock(b, 1);
    // Checked before Settle on purpose, as the lock is already gone once the tween has ended.
    EXPECT_TRUE(s.game->IsTouchBlocked()) << "locked while the tween runs";
    s.Settle();
    EXPECT_FLOAT_EQ(b->Position().y, 1.0f);
    EXPECT_EQ(b->posIntInTileMap, (Vector3Int{1, 1, 0}));
    EXPECT_TRUE(s.game->tutMoveUp);
    EXPECT_EQ(b->currentLayerIndex, 1) << "a drag never changes the layer";
    ExpectIdle();
    EXPECT_TRUE(s.Logged("moveUp 2: True"));
    EXPECT_TRUE(s.Logged("ok 5: True"));
}

TEST_F(GameControllerTest, DragDownMovesTheBlockOneStepDown) {
    Play(kTall);
    TileBlock* b = s.At(0, 0);
    s.DragBlock(b, -1);
    s.Settle();
    EXPECT_FLOAT_EQ(b->Position().y, 0.0f);
    EXPECT_EQ(b->posIntInTileMap, (Vector3Int{-1, -1, 0}));
    // `tutMoveUp` records upward moves only, so a successful move down must leave it unset.
    EXPECT_FALSE(s.game->tutMoveUp);
    ExpectIdle();
}

// The offset is added to the ordinary step: 0.5 + 0.16 = 0.66, so the block ends at y 1.16.
TEST_F(GameControllerTest, TheOffsetMoveLengthensTheStep) {
    s.Build(kTall, 0.16f);
    s.game->StartGame();
    TileBlock* b = s.At(0, 0);
    s.DragBlock(b, 1);
    s.Settle();
    EXPECT_FLOAT_EQ(b->Position().y, 0.5f + 0.66f);
}

// One refused drag: the board, the cell to grab, which must be among `cells`, and the direction,
// where a positive `dy` means up.
struct Rejection {
    const char* name;
    std::vector<Vector3Int> cells;
    Vector3Int dragged;
    float dy;
};

// Going up needs (0,1) and (1,0) free, going down needs (-1,0) and (0,-1). In the first four cases
// a far block leaves room in the dragged direction, so only the named neighbour can refuse. In the
// last three the cells are free and the height limit refuses; (0,0) and (2,-2), for instance, both
// stand at y 0.5.
TEST_F(GameControllerTest, BlockedClearanceOrBoundsRejectTheMove) {
    const Rejection cases[] = {
        {"up-left taken", {{0, 0, 0}, {0, 1, 0}, {3, 3, 0}}, {0, 0, 0}, 1},
        {"up-right taken", {{0, 0, 0}, {1, 0, 0}, {3, 3, 0}}, {0, 0, 0}, 1},
        {"down-left taken", {{0, 0, 0}, {-1, 0, 0}, {-3, -3, 0}}, {0, 0, 0}, -1},
        {"down-right taken", {{0, 0, 0}, {0, -1, 0}, {-3, -3, 0}}, {0, 0, 0}, -1},
        {"above the highest layer", {{0, 0, 0}, {-3, -3, 0}}, {0, 0, 0}, 1},
        {"below the lowest layer", {{0, 0, 0}, {3, 3, 0}}, {0, 0, 0}, -1},
        {"one height only", {{0, 0, 0}, {2, -2, 0}}, {0, 0, 0}, 1},
    };
    for (const Rejection& c : cases) {
        SCOPED_TRACE(c.name);
        BoardScene local;
        local.Build(c.cells);
        local.game->StartGame();
        TileBlock* b = local.At(c.dragged.x, c.dragged.y);
        const Vector3 before = b->Position();
        local.DragBlock(b, c.dy);
        local.Settle();
        // Compared exactly, not within a tolerance, so a refused block that comes back with a tiny
        // offset fails.
        EXPECT_EQ(b->Position(), before);
        EXPECT_EQ(b->posIntInTileMap, c.dragged);
        EXPECT_FALSE(local.game->IsTouchBlocked());
        EXPECT_FALSE(local.game->touchingTileBlock);
    }
}

// A refused drag answers with a bump toward the move and back, well under 0.3 s, ending exactly
// where it started, without holding the input lock; a tower grabbed again in the middle of its
// bump moves one whole step from its rest place.
TEST_F(GameControllerTest, ARefusedDragBumpsAndComesBackExactlyAndTheNextDragWorksAtOnce) {
    Play({{0, 0, 0}, {0, 1, 0}, {-3, -3, 0}});  // the up-left cell is taken: up is refused
    TileBlock* b = s.At(0, 0);
    s.Put(b, EntityType::Sword, 2);
    const Vector3 rest = b->Position();
    const Vector3 actorRest = b->entity->Position();
    s.DragBlock(b, 1);
    // Checked right after the drag, while the bump has still to play: a refused move must not hold
    // the lock or keep the block selected.
    ExpectIdle();
    s.t.Advance(0.05);
    EXPECT_GT(b->Position().y, rest.y);  // on its way toward the refused move
    // The small tolerance covers float rounding in the sum; the bump itself may not go beyond
    // `kBumpDistance`.
    EXPECT_LE(b->Position().y, rest.y + core::TowerBump::kBumpDistance + 1e-5f);
    EXPECT_GT(b->entity->Position().y, actorRest.y);  // what stands on it rides along
    s.t.Advance(0.25);
    EXPECT_EQ(b->Position(), rest);
    EXPECT_EQ(b->entity->Position(), actorRest);
    EXPECT_EQ(b->posIntInTileMap, (Vector3Int{0, 0, 0}));

    // Refused again, then dragged down before the bump is over: one whole step from rest.
    s.DragBlock(b, 1);
    s.DragBlock(b, -1, 1);
    s.Settle();
    // Starting from rest at 0.5, the step ends at 0. Had it started from the raised position of
    // the bump, it would end too high and the block would stay off its grid.
    EXPECT_FLOAT_EQ(b->Position().y, rest.y - 0.5f);
    EXPECT_EQ(b->posIntInTileMap, (Vector3Int{-1, -1, 0}));
}

// The target cell (1,1) is taken, but clearance looks only at (0,1) and (1,0), so the move goes
// ahead and two blocks share one cell. The block at (4,4) provides the height for the step.
TEST_F(GameControllerTest, TheWholeStepAboveIsNotTested) {
    Play({{0, 0, 0}, {1, 1, 0}, {4, 4, 0}});
    TileBlock* b = s.At(0, 0);
    s.DragBlock(b, 1);
    s.Settle();
    EXPECT_FLOAT_EQ(b->Position().y, 1.0f);
    EXPECT_EQ(b->posIntInTileMap, (Vector3Int{1, 1, 0}));
}

// The limit is inclusive. A step from 0.5 to 1.0 with the bound at 1.0 passes; the next one would
// end at 1.5 with the bound at 1.499 and is refused.
TEST_F(GameControllerTest, UpperBoundReachedExactlyIsAcceptedAndExceededIsNot) {
    Play(kTall);
    TileBlock* b = s.At(0, 0);
    s.map->maxTowerPosition.y = b->Position().y + 0.5f;
    s.DragBlock(b, 1);
    s.Settle();
    EXPECT_FLOAT_EQ(b->Position().y, 1.0f);

    s.map->maxTowerPosition.y = b->Position().y + 0.5f - 0.001f;
    s.DragBlock(b, 1);
    s.Settle();
    EXPECT_FLOAT_EQ(b->Position().y, 1.0f);
    ExpectIdle();
}

// The threshold is strict in both directions: exactly 0.2 or -0.2 counts as a tap, and the next
// float above 0.2 is a move.
TEST_F(GameControllerTest, ADragOfExactlyThePointTwoThresholdMovesNothing) {
    s.withCamera = false;
    // (-1,-1) stands at the world origin, so the offset is exactly the float 0.2.
    Play({{-1, -1, 0}, {3, 3, 0}, {-4, -4, 0}});
    TileBlock* b = s.At(-1, -1);
    ASSERT_EQ(b->Position(), (Vector3{0, 0, 0}));
    // Presses at the world origin each time. This keeps hitting the block because the two taps
    // leave it there, so the order of the calls matters: the one real move has to come last.
    auto dragTo = [this](float y) {
        s.t.Press({0, 0, 0});
        s.t.Frame();
        s.t.Hold({0, y, 0});
        s.t.Frame();
        s.t.Release();
        s.t.Frame();
        s.Settle();
    };
    dragTo(0.2f);
    EXPECT_FLOAT_EQ(b->Position().y, 0.0f);
    ExpectIdle();
    dragTo(-0.2f);
    EXPECT_FLOAT_EQ(b->Position().y, 0.0f);
    ExpectIdle();
    // The next float beyond the threshold is a move.
    dragTo(std::nextafter(0.2f, 1.0f));
    EXPECT_FLOAT_EQ(b->Position().y, 0.5f);
}

// Only the vertical part of a gesture counts. The finger travels 2 sideways but 0.1 up, which is
// under the 0.2 threshold, so the block neither steps nor bumps.
TEST_F(GameControllerTest, ASidewaysSwipeIsATap) {
    Play(kTall);
    TileBlock* b = s.At(0, 0);
    const Vector3 from = b->Position();
    s.t.Drag(from, {from.x + 2, from.y + 0.1f, 0});
    s.Settle();
    EXPECT_EQ(b->Position(), from);
    ExpectIdle();
}

TEST_F(GameControllerTest, NothingUnderTheFingerPicksNothing) {
    Play(kTall);
    s.t.Drag({2.5f, -4, 0}, {2.5f, -3, 0});
    EXPECT_TRUE(s.Logged("touching tile block not null:False"));
    ExpectIdle();
}

// The 20 by 20 collider lies behind the whole board, so a touch on a block hits it too. The `BG1`
// tag marks it as background.
void AddBackground(engine::World& w) {
    engine::SceneObject* bg = w.CreateObject("Background");
    bg->SetTag("BG1");
    bg->AddBehaviour<engine::BoxCollider2D>()->size = {20, 20};
}

// The background is added before the blocks in one round and after them in the other, which
// changes its place among the hits. One tagged hit must cancel the pick in both, even though a
// block is hit as well.
TEST_F(GameControllerTest, ABackgroundColliderAmongTheHitsPicksNothingWhateverItsPlace) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "background hit first" : "background hit last");
        BoardScene local;
        local.Build(kTall, 0, first ? std::function<void(engine::World&)>(AddBackground) : nullptr);
        if (!first) AddBackground(local.t.world);
        local.game->StartGame();
        TileBlock* b = local.At(0, 0);
        local.DragBlock(b, 1);
        local.Settle();
        EXPECT_FLOAT_EQ(b->Position().y, 0.5f);
        EXPECT_TRUE(local.Logged("touching tile block not null:False"));
        EXPECT_FALSE(local.game->IsTouchBlocked());
    }
}

// The touch at y 0.75 lies between the tops at 0.5 and 1.0 and inside both tall colliders. Drawn
// down, either block would have room to move, so the one that moved shows which was picked: the
// one on layer 2 goes to 0, the other stays at 1.0.
TEST_F(GameControllerTest, OfTwoOverlappingBlocksTheLowerLayerIsPicked) {
    Play({{0, 0, 0}, {1, 1, 0}, {3, 3, 0}, {-3, -3, 0}});
    TileBlock* low = s.At(0, 0);   // y 0.5, layer 2
    TileBlock* high = s.At(1, 1);  // y 1.0, layer 1, drawn behind
    // Pillars tall enough to overlap between the two tops.
    for (TileBlock* b : {high, low}) b->Owner().AddBehaviour<engine::BoxCollider2D>()->size = {0.4f, 1.5f};
    s.t.Drag({0, 0.75f, 0}, {0, -0.5f, 0});
    s.Settle();
    EXPECT_FLOAT_EQ(low->Position().y, 0.0f);
    EXPECT_FLOAT_EQ(high->Position().y, 1.0f);
}

// A padlock can be known in two ways, as the block's actor or through `lockPadItem` beside another
// actor. Each must be enough to stop the pick, which is why the second round puts an enemy on the
// block.
TEST_F(GameControllerTest, PadlockedBlocksCannotBePicked) {
    for (bool byItem : {false, true}) {
        SCOPED_TRACE(byItem ? "lockPadItem" : "padlock actor");
        BoardScene local;
        local.Build(kTall);
        local.game->StartGame();
        TileBlock* b = local.At(0, 0);
        if (byItem) {
            // An enemy on the block with a padlock known only through lockPadItem.
            local.Put(b, EntityType::Enemy, 3);
            engine::SceneObject* lockObject = local.t.world.CreateObject("lock");
            lockObject->SetActive(false);
            b->lockPadItem = lockObject->AddBehaviour<actors::StaticItem>();
        } else {
            local.Put(b, EntityType::PadLock, 0);
        }
        local.DragBlock(b, 1);
        local.Settle();
        EXPECT_FLOAT_EQ(b->Position().y, 0.5f);
        EXPECT_TRUE(local.Logged("touching tile block not null:False"));
        EXPECT_FALSE(local.game->IsTouchBlocked());
    }
}

// The held look depends on each block's own state: A goes from normal to its held sprite and M
// from unlocked to a different one. On release each must get back its own look, not a shared one.
TEST_F(GameControllerTest, HeldLookAppearsAfterTheHoldDelayOnTheWholeGroup) {
    Play({{0, 0, 0}, {0, 1, 0}, {4, 4, 0}, {-3, -3, 0}});
    TileBlock* a = s.At(0, 0);
    TileBlock* m = s.At(0, 1);
    a->AddNeighbor(m);
    m->PlayerStraighTowards();
    s.t.Press(a->Position());
    s.t.Frame();
    // Held at the point of the press, so the offset stays zero and the release is a tap that moves
    // nothing.
    s.t.Hold(a->Position());
    s.t.Frame();
    EXPECT_EQ(a->ShownSprite(), s.normal) << "not before 0.05 s";
    s.t.Frames(4);
    EXPECT_EQ(a->ShownSprite(), s.normalHold);
    EXPECT_EQ(m->ShownSprite(), s.unlockHold);
    s.t.Release();
    s.t.Frame();
    EXPECT_EQ(a->ShownSprite(), s.normal);
    EXPECT_EQ(m->ShownSprite(), s.unlock);
}

// The finger is up again before the hold delay has passed, so the move must still happen but no
// held sprite may appear.
TEST_F(GameControllerTest, AQuickReleaseMovesWithoutEverShowingTheHeldLook) {
    Play(kTall);
    TileBlock* b = s.At(0, 0);
    const Vector3 from = b->Position();
    bool everHeld = false;
    s.t.Press(from);
    s.t.Frame();
    // The result is gathered with `|=` after each frame, so a held sprite shown for a single frame
    // is caught even if it is gone later.
    everHeld |= b->ShownSprite() == s.normalHold;
    s.t.Hold({from.x, from.y + 1, 0});
    s.t.Frame();
    everHeld |= b->ShownSprite() == s.normalHold;
    s.t.Release();
    s.t.Frame();
    everHeld |= b->ShownSprite() == s.normalHold;
    s.Settle();
    EXPECT_FALSE(everHeld);
    EXPECT_FLOAT_EQ(b->Position().y, 1.0f);
}

// The group is dragged up by A and back down by M, although only A's AddNeighbor was called. On
// the way down M at (1,2) needs (1,1), which is A's own cell and is discounted in turn.
TEST_F(GameControllerTest, DraggingAnyGroupMemberMovesTheGroupAndEveryActorOnIt) {
    // Group {A, M} with M up-left of A: A's clearance discounts M; the enemy on M rides along.
    Play({{0, 0, 0}, {0, 1, 0}, {4, 4, 0}, {-3, -3, 0}});
    TileBlock* a = s.At(0, 0);
    TileBlock* m = s.At(0, 1);
    a->AddNeighbor(m);
    auto* onA = s.Put(a, EntityType::Sword, 1, "onA");
    auto* onM = s.Put(m, EntityType::Food, 2, "onM");
    const float actorA = onA->Position().y;
    const float actorM = onM->Position().y;
    s.DragBlock(a, 1);
    s.Settle();
    EXPECT_EQ(a->posIntInTileMap, (Vector3Int{1, 1, 0}));
    EXPECT_EQ(m->posIntInTileMap, (Vector3Int{1, 2, 0}));
    EXPECT_FLOAT_EQ(a->Position().y, 1.0f);
    EXPECT_FLOAT_EQ(m->Position().y, 1.25f);
    EXPECT_FLOAT_EQ(onA->Position().y, actorA + 0.5f);
    EXPECT_FLOAT_EQ(onM->Position().y, actorM + 0.5f);

    s.DragBlock(m, -1);
    s.Settle();
    EXPECT_EQ(a->posIntInTileMap, (Vector3Int{0, 0, 0}));
    EXPECT_EQ(m->posIntInTileMap, (Vector3Int{0, 1, 0}));
}

// A alone could go: (0,1) belongs to the group and (1,0) is free. M is blocked by (0,2), and one
// blocked member must hold the whole group, or its blocks would drift apart.
TEST_F(GameControllerTest, AGroupMoveNeedsClearanceForEveryMember) {
    // M's up-left cell (0,2) is taken by a block outside the group.
    Play({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {4, 4, 0}, {-3, -3, 0}});
    TileBlock* a = s.At(0, 0);
    TileBlock* m = s.At(0, 1);
    a->AddNeighbor(m);
    s.DragBlock(a, 1);
    s.Settle();
    EXPECT_EQ(a->posIntInTileMap, (Vector3Int{0, 0, 0}));
    EXPECT_EQ(m->posIntInTileMap, (Vector3Int{0, 1, 0}));
    ExpectIdle();
}

// The second block has free cells and height enough for a step of its own, so the running tween's
// lock is what keeps it at 0.5.
TEST_F(GameControllerTest, ATouchWhileTheTweenRunsIsIgnored) {
    Play({{0, 0, 0}, {-2, 2, 0}, {3, 3, 0}, {-3, -3, 0}});
    TileBlock* first = s.At(0, 0);
    TileBlock* second = s.At(-2, 2);
    s.t.Press(first->Position());
    s.t.Frame();
    s.t.Hold({first->Position().x, first->Position().y + 1, 0});
    s.t.Frame();
    s.t.Release();
    s.t.Frame();
    // The tween is still running.
    s.DragBlock(second, 1, 1);
    s.Settle();
    EXPECT_FLOAT_EQ(first->Position().y, 1.0f);
    EXPECT_FLOAT_EQ(second->Position().y, 0.5f);
}

// The lock is set through the peer in place of a real turn. It has to stop the press itself, so no
// block is even selected.
TEST_F(GameControllerTest, ATouchDuringTheHerosTurnIsIgnored) {
    Play(kTall);
    GameControllerTestPeer::SetBlockTouch(*s.game, true);
    TileBlock* b = s.At(0, 0);
    s.DragBlock(b, 1);
    s.Settle();
    EXPECT_FLOAT_EQ(b->Position().y, 0.5f);
    EXPECT_FALSE(s.game->touchingTileBlock);
}

// The same drag that works during play is tried before StartGame and again after a win. The two
// states are tested separately, because a block moved in the first part would already fail there.
TEST_F(GameControllerTest, NoTouchIsReadOutsidePlay) {
    s.Build(kTall);
    TileBlock* b = s.At(0, 0);
    s.DragBlock(b, 1);
    s.Settle();
    EXPECT_FLOAT_EQ(b->Position().y, 0.5f);
    s.game->StartGame();
    s.game->GameOver(true);
    s.DragBlock(b, 1);
    s.Settle();
    EXPECT_FLOAT_EQ(b->Position().y, 0.5f);
}

}  // namespace
