// The hero's entrance on its rising block and its three walks.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/PlayerController.h"
#include "actors/StaticItem.h"
#include "ActorScene.h"

using actors::EntityState;
using actors::EntityType;
using actors::PlayerController;
using core::GameState;
using services::EventID;

namespace {

// Steps a scene with one hero frame by frame and checks when its state changes, not just that it
// does. Each test calls Start, then advances the scene clock s.t and reads hero, blocks, game
// state and posted events through the shared scene s. The entrance tests follow the block until
// the game is Playing. The walk tests first run past the entrance, start one walk, and compare the
// block records just before and just after it ends.
class PlayerControllerTest : public ::testing::Test {
protected:
    actor_test::ActorScene s;
    PlayerController* hero = nullptr;

    // Builds the board before putting the hero on it at (0, 0, 0), so each list of cells passed
    // here has to contain that cell.
    void Start(const std::vector<engine::Vector3Int>& cells, float point = 5) {
        s.Build(cells);
        hero = s.SpawnFigure<PlayerController>("hero", {0, 0, 0}, point);
    }
};

TEST_F(PlayerControllerTest, EntranceRisesOvershootsAndStartsTheGameOnlyAfterSettling) {
    Start({{0, 0, 0}, {1, 0, 0}});
    core::TileBlock* block = s.At(0, 0);
    // Taken before the first frame, because the entrance moves the block; the dip, the overshoot
    // and the final rest are all measured from it.
    const engine::Vector3 home = block->Position();
    s.t.Frame();
    EXPECT_EQ(PlayerController::instance, hero);
    EXPECT_EQ(block->entity.Get(), hero);

    // Neither hero nor block is in sight for the first half second.
    s.t.Advance(0.45);
    EXPECT_GT(block->Position().y, 1000);
    EXPECT_GT(hero->Position().y, 1000);

    // Starts far below any real height, so the first visible frame replaces it.
    float highest = -1e9f;
    bool heroShownBelowHalfCell = false;
    // The 5 second limit ends the loop if the game never starts; the ASSERT after it then reports
    // that.
    while (s.game->currentGameState != GameState::Playing && s.t.Now() < 5) {
        s.t.Frame();
        const float y = block->Position().y;
        // While out of sight the block is parked above 1000. Without this skip that height would
        // become the highest one and hide the real overshoot.
        if (y > 1000) continue;
        highest = std::max(highest, y);
        // Catches a hero already standing on the block's stand point while the block is still more
        // than half a cell under its rest height.
        if (y < home.y - 0.5f && std::fabs(hero->Position().y - block->neoPointTf->Position().y) < 1e-4f)
            heroShownBelowHalfCell = true;
    }
    ASSERT_EQ(s.game->currentGameState, GameState::Playing);
    EXPECT_FALSE(heroShownBelowHalfCell);
    EXPECT_NEAR(highest, home.y + 0.5f, 0.011f);  // the overshoot came first
    EXPECT_EQ(block->Position(), home);
    EXPECT_EQ(hero->Owner().Position().x, block->neoPointTf->Position().x);
}

// At 0.125 s a frame, each phase is over within one frame. Five frames are the start frame plus 4
// x 0.125 = 0.5 s of waiting and leave the block 2 below home; the sixth puts it 0.5 above, the
// seventh back home.
TEST_F(PlayerControllerTest, SlowFramesTakeOneEntrancePhasePerFrame) {
    Start({{0, 0, 0}});
    core::TileBlock* block = s.At(0, 0);
    const engine::Vector3 home = block->Position();
    const double dt = 0.125;  // dt x speed >= 1 for both rates
    s.t.Frames(5, dt);        // the start frame and the half-second wait
    EXPECT_NEAR(block->Position().y, home.y - 2, 1e-5);
    s.t.Frame(dt);
    EXPECT_NEAR(block->Position().y, home.y + 0.5f, 1e-5);
    // At the top of the overshoot the game must not have started yet; only the settling frame may
    // start it.
    EXPECT_EQ(s.game->currentGameState, GameState::None);
    EXPECT_NEAR(hero->Position().y, block->neoPointTf->Position().y, 1e-5);
    s.t.Frame(dt);
    EXPECT_EQ(block->Position(), home);
    EXPECT_EQ(s.game->currentGameState, GameState::Playing);
}

enum class Walk { Move, MoveToNeighbor, MoveToStaticItem };

// Both times count from the call that starts the walk. They differ only where the end is announced
// later than the arrival, as in the item case with 4 and 4.5.
struct WalkCase {
    const char* name;
    Walk walk;
    engine::Vector3Int target;
    double walkSeconds;
    double endMoveSeconds;  // after the walk began
};

class PlayerWalkTest : public PlayerControllerTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(PlayerWalkTest, RecordsMoveOnlyWhenTheWalkEnds) {
    const WalkCase& c = GetParam();
    Start({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    actors::StaticItem* trap = nullptr;
    // In the other walks trap stays null, so the later check of the target's record covers both
    // cases: an empty block, or the trap still standing there.
    if (c.walk == Walk::MoveToStaticItem) trap = s.SpawnItem<actors::StaticItem>("trap", c.target, EntityType::Trap, 1);
    ASSERT_TRUE(s.RunUntilPlaying());
    s.game->currentGameState = GameState::None;  // keep the encounter resolution out of the walk
    core::TileBlock* from = s.At(0, 0);
    core::TileBlock* to = s.At(c.target.x, c.target.y);
    const double start = s.t.Now();
    switch (c.walk) {
        case Walk::Move: hero->Move(from, to); break;
        case Walk::MoveToNeighbor: hero->MoveToNeighbor(from, to); break;
        case Walk::MoveToStaticItem: hero->MoveToStaticItem(from, to); break;
    }
    // Stops 0.05 s short of the arrival, and the next Advance goes 0.05 s past it. For a 0.25 s
    // walk the two looks are at 0.20 and 0.30.
    s.t.Advance(c.walkSeconds - 0.05);
    EXPECT_EQ(hero->entityState, EntityState::Move);
    EXPECT_EQ(hero->skeletonAnimation->AnimationName(), "run");
    EXPECT_EQ(hero->currentTileBlockOn.Get(), from);
    EXPECT_EQ(from->entity.Get(), hero);
    EXPECT_EQ(to->entity.Get(), trap);
    s.t.Advance(0.1);
    EXPECT_EQ(hero->currentTileBlockOn.Get(), to);
    EXPECT_EQ(to->entity.Get(), hero);
    EXPECT_EQ(from->entity.Get(), nullptr);
    // Also holds for the two-cell walks, where (1, 0) lies between the two blocks.
    EXPECT_TRUE(from->HasNeighbor(to));
    EXPECT_EQ(hero->Position(), to->neoPointTf->Position());

    // The clock is already 0.05 s past the arrival, so this ends 0.15 s after the expected event:
    // 4.05 + 0.6 = 4.65 for the item case. A second event posted by then would fail the count.
    s.t.Advance(c.endMoveSeconds - c.walkSeconds + 0.1);
    ASSERT_EQ(s.events->Count(EventID::PlayerEndMove), 1);
    const actor_test::Posted* p = s.events->Nth(EventID::PlayerEndMove);
    EXPECT_NEAR(p->time - start, c.endMoveSeconds, 0.03);
    EXPECT_EQ(services::UnboxRef<core::TileBlock>(p->param), to);
}

// The same two cells take 1 s with MoveToNeighbor and 4 s with Move. The case names become test
// names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    PlayerWalks, PlayerWalkTest,
    ::testing::Values(WalkCase{"NeighborSideBySide", Walk::MoveToNeighbor, {1, 0, 0}, 0.25, 0.25},
                      WalkCase{"NeighborTwoCells", Walk::MoveToNeighbor, {2, 0, 0}, 1, 1},
                      WalkCase{"MoveTwoCells", Walk::Move, {2, 0, 0}, 4, 4},
                      WalkCase{"ItemTwoCellsThenHalfSecond", Walk::MoveToStaticItem, {2, 0, 0}, 4, 4.5}),
    [](const ::testing::TestParamInfo<WalkCase>& p) { return std::string(p.param.name); });

}  // namespace
