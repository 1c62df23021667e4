// Encounter resolution: which adjacent actor the hero fights or takes, where it walks, the
// neighbour searches, the routine after an enemy's death and the end-of-level trigger.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardScene.h"
#include "actors/PlayerController.h"
#include "actors/StaticItem.h"
#include "boss/BattleZeus.h"
#include "engine/scene/World.h"
#include "services/EventDispatcherExtension.h"

using actors::EntityDirect;
using actors::EntityState;
using actors::EntityType;
using board_test::BoardScene;
using board_test::StandInActor;
using core::GameControllerTestPeer;
using core::GameState;
using core::TileBlock;
using engine::Vector3Int;

namespace {

// Fixture for checks that call the controller's decision steps straight through the test peer or
// post the events that lead to them. Start has to run first, because the other helpers read `hero`
// or the board it builds. A test then places actors, triggers one step and looks at who was
// chosen, where the hero stands and which blocks have joined its group.
class EncounterTest : public ::testing::Test {
protected:
    BoardScene s;
    // Null until Start has run. The world's scene object creates the behaviour, so the fixture
    // only points at it and must not delete it.
    actors::PlayerController* hero = nullptr;

    // Builds the board, puts the hero on `home` and lets its entrance finish, so play has started.
    void Start(const std::vector<Vector3Int>& cells, Vector3Int home, float heroPoint) {
        // The board has to exist before the hero, since the hero is placed at the home block's
        // `neoPointTf`. The ASSERT macros return from the enclosing function on failure, which is
        // why Start returns void.
        s.Build(cells);
        TileBlock* block = s.At(home.x, home.y);
        engine::SceneObject* o = s.t.world.CreateObject("Hero");
        o->SetPosition(block->neoPointTf->Position());
        hero = o->AddBehaviour<actors::PlayerController>();
        hero->point = heroPoint;
        // Playing is reached by running frames, not set by hand, so the hero's own entrance must
        // finish within the limit of 10. The next check makes sure it landed on the home block,
        // because later checks compare against that block.
        ASSERT_TRUE(s.t.RunUntil([this] { return s.game->currentGameState == GameState::Playing; }, 10));
        ASSERT_EQ(hero->currentTileBlockOn.Get(), block);
    }
    // Reads the hero's block afresh on each call, so the result changes after a step. Tests that
    // compare before and after a walk keep the old block in a local first.
    TileBlock* H() const { return hero->currentTileBlockOn.Get(); }
    StandInActor* Enemy(int x, int y, float point) { return s.Put(s.At(x, y), EntityType::Enemy, point, "enemy"); }
    // Runs the fight decision for the hero's present block without a drag or a move event before
    // it. False means there was nothing to act on.
    bool Action() { return GameControllerTestPeer::PlayerAction(*s.game, H()); }
    bool Walk() { return GameControllerTestPeer::CheckPlayerMove(*s.game); }
    // Runs until the hero has stepped off `from`.
    bool StepsOff(TileBlock* from, double timeout = 5) {
        return s.t.RunUntil([this, from] { return hero->currentTileBlockOn.Get() != from; }, timeout);
    }
    void PostEndMove(TileBlock* block) {
        // The hero is the sender and the block travels as the boxed payload, so a test can
        // announce the end of a move that never ran.
        services::PostEvent(hero, services::EventID::PlayerEndMove, services::BoxRef(block));
    }
    // Asks one side only. A test that needs to know the membership is mutual calls it twice with
    // the arguments swapped.
    static bool InGroup(const TileBlock* of, const TileBlock* member) { return of->HasNeighbor(member); }
};

// A plus around (0,0) and one more ring cell each way, all at distinct cells.
const std::vector<Vector3Int> kPlus = {{0, 0, 0}, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};

// Both enemies have 3 points, so strength can't decide and the order of the search does: (0,1) is
// met before (-1,0). The hero's 10 beats 3, so its own block becomes the attacker and the enemy's
// block the attacked one.
TEST_F(EncounterTest, TheWeakestAdjacentEnemyIsFoughtAndTheEarlierInSearchOrderWinsATie) {
    Start(kPlus, {0, 0, 0}, 10);
    StandInActor* upLeft = Enemy(0, 1, 3);
    StandInActor* downLeft = Enemy(-1, 0, 3);
    ASSERT_TRUE(Action());
    EXPECT_EQ(GameControllerTestPeer::Attacker(*s.game), H());
    EXPECT_EQ(GameControllerTestPeer::Attacked(*s.game), s.At(0, 1));
    EXPECT_EQ(hero->entityState, EntityState::Attack);
    EXPECT_EQ(hero->Facing(), EntityDirect::Left);
    EXPECT_EQ(upLeft->attacks, 1);
    EXPECT_FLOAT_EQ(upLeft->attackedWith, 10) << "the defender hears the attacker's power";
    EXPECT_EQ(upLeft->Facing(), EntityDirect::Right);
    // Only one fight may start per decision, so the enemy that lost the tie must not have been
    // touched.
    EXPECT_EQ(downLeft->attacks, 0);
    EXPECT_TRUE(s.Logged("EntityAction start:2"));
    EXPECT_TRUE(s.Logged("EntityAction targetTileBlock?.instanceId:" + std::to_string(s.At(0, 1)->instanceId)));
}

// The counterpart of the tie: (0,1) with 3 points is searched first, yet (1,0) with 2 is taken.
// The search order counts only when points are equal.
TEST_F(EncounterTest, ALaterButWeakerEnemyIsChosen) {
    Start(kPlus, {0, 0, 0}, 10);
    StandInActor* first = Enemy(0, 1, 3);
    StandInActor* weaker = Enemy(1, 0, 2);
    ASSERT_TRUE(Action());
    EXPECT_EQ(first->attacks, 0);
    EXPECT_EQ(weaker->attacks, 1);
    EXPECT_EQ(hero->Facing(), EntityDirect::Right);
}

// With 5 against 5 the hero is not strong enough to be the attacker, so the two roles swap. The
// hero needs strictly more points than the enemy to take the attacking side.
TEST_F(EncounterTest, OnEqualPowerTheEnemyAttacksAndTheHeroDefends) {
    Start(kPlus, {0, 0, 0}, 5);
    StandInActor* enemy = Enemy(1, 0, 5);
    ASSERT_TRUE(Action());
    EXPECT_EQ(GameControllerTestPeer::Attacker(*s.game), s.At(1, 0));
    EXPECT_EQ(GameControllerTestPeer::Attacked(*s.game), H());
    EXPECT_EQ(enemy->Facing(), EntityDirect::Left);
    // Both sides have 5 points, so this value alone can't tell whose power was passed on. The
    // roles are settled by the attacker and attacked checks above.
    EXPECT_FLOAT_EQ(enemy->attackedWith, 5);
    EXPECT_EQ(hero->entityState, EntityState::Attack);
    EXPECT_EQ(hero->Facing(), EntityDirect::Right);
}

// The sword's 7 beats the hero's 5, so its block is recorded as attacker by the same comparison
// that enemies go through. The actor's type then decides what happens: an item starts no attack
// and the hero goes into its Move state.
TEST_F(EncounterTest, AStrongerItemIsStillWalkedOnto) {
    Start(kPlus, {0, 0, 0}, 5);
    StandInActor* sword = s.Put(s.At(1, 0), EntityType::Sword, 7, "sword");
    ASSERT_TRUE(Action());
    EXPECT_EQ(GameControllerTestPeer::Attacker(*s.game), s.At(1, 0)) << "the stronger side is the attacker";
    EXPECT_EQ(sword->attacks, 0);
    EXPECT_EQ(hero->entityState, EntityState::Move);
    EXPECT_EQ(hero->Facing(), EntityDirect::Right);
}

TEST_F(EncounterTest, WithNoActorNextToTheHeroNothingIsFought) {
    Start(kPlus, {0, 0, 0}, 5);
    EXPECT_FALSE(Action());
    EXPECT_TRUE(s.Logged("EntityAction targetTileBlock?.instanceId:"));
}

// The enemy has 1 point against the hero's 5 and would be an easy target without the lock. With
// it, the fight finds nobody and the walk isn't held back, so the hero enters (0,1), the one other
// neighbour.
TEST_F(EncounterTest, APadlockedEnemyIsNeitherFoughtNorBlocksTheWalk) {
    Start({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 0, 0}, 5);
    TileBlock* locked = s.At(1, 0);
    StandInActor* enemy = Enemy(1, 0, 1);
    engine::SceneObject* lockObject = s.t.world.CreateObject("lock");
    lockObject->SetActive(false);
    // The block is locked through `lockPadItem` alone, while its actor is still an ordinary enemy.
    // This keeps the check apart from blocks whose actor is itself a PadLock.
    locked->lockPadItem = lockObject->AddBehaviour<actors::StaticItem>();
    TileBlock* home = H();
    EXPECT_FALSE(Action());
    ASSERT_TRUE(Walk());
    ASSERT_TRUE(StepsOff(home));
    EXPECT_EQ(H(), s.At(0, 1));
    EXPECT_EQ(enemy->attacks, 0);
}

// Neither enemy touches (0,0), but both touch (1,0), which is already in the group: (1,1) with 4
// points and (2,0) with 2. The hero therefore has to step to (1,0) before it can fight.
TEST_F(EncounterTest, TheHeroWalksAlongItsGroupToFaceTheWeakestActorNextToIt) {
    Start({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0}, 10);
    TileBlock* home = H();
    TileBlock* member = s.At(1, 0);
    home->AddNeighbor(member);
    StandInActor* strong = Enemy(1, 1, 4);
    StandInActor* weak = Enemy(2, 0, 2);
    ASSERT_TRUE(Walk());
    EXPECT_TRUE(s.Logged("CheckPlayerMove 3:True"));
    ASSERT_TRUE(StepsOff(home));
    EXPECT_EQ(H(), member);
    // The walk's PlayerEndMove brought the next decision: the weaker enemy is fought.
    s.t.Frame();
    EXPECT_EQ(weak->attacks, 1);
    EXPECT_EQ(strong->attacks, 0);
    EXPECT_EQ(GameControllerTestPeer::Attacked(*s.game), s.At(2, 0));
}

// Three neighbours are free, but the enemy on (0,-1) is enough to refuse the walk. A neighbouring
// actor has to be dealt with by the fight decision first.
TEST_F(EncounterTest, AnActorNextToTheHeroStopsTheWalk) {
    Start(kPlus, {0, 0, 0}, 10);
    Enemy(0, -1, 3);
    EXPECT_FALSE(Walk());
    EXPECT_TRUE(s.Logged("tile block id:" + std::to_string(s.At(0, -1)->instanceId)));
}

// All four neighbours are free and outside the group, so only the search order decides and (0,1)
// wins. Entering a block also adds it to the group and gives it the unlocked sprite.
TEST_F(EncounterTest, FreeUnconqueredNeighboursAreEnteredUpLeftFirst) {
    Start(kPlus, {0, 0, 0}, 10);
    TileBlock* home = H();
    ASSERT_TRUE(Walk());
    EXPECT_TRUE(s.Logged("CheckPlayerMove emptyTb:" + std::to_string(s.At(0, 1)->instanceId)));
    ASSERT_TRUE(StepsOff(home));
    EXPECT_EQ(H(), s.At(0, 1));
    EXPECT_TRUE(InGroup(home, s.At(0, 1)));
    EXPECT_EQ(s.At(0, 1)->ShownSprite(), s.unlock);
}

TEST_F(EncounterTest, AnEnclosedHeroWalksToTheFirstFreeBlockFoundDepthFirst) {
    // Every neighbour of the hero is conquered; beyond them (0,-2) is found before (2,0).
    Start({{0, 0, 0}, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, -2, 0}}, {0, 0, 0}, 10);
    // Putting the whole inner ring into the group leaves no direct neighbour to conquer, so the
    // search must go on through the group. It reaches (0,-2) by way of (0,-1) before it reaches
    // (2,0) by way of (1,0).
    TileBlock* home = H();
    for (Vector3Int c : {Vector3Int{0, 1, 0}, Vector3Int{0, -1, 0}, Vector3Int{-1, 0, 0}, Vector3Int{1, 0, 0}})
        home->AddNeighbor(s.At(c.x, c.y));
    ASSERT_TRUE(Walk());
    ASSERT_TRUE(StepsOff(home));
    EXPECT_EQ(H(), s.At(0, -2));
}

// The only neighbour already belongs to the group and holds no actor, so there is neither a walk
// nor a fight. The lock is set by hand first, so that finding it open afterwards shows the
// end-move handling released it.
TEST_F(EncounterTest, NothingLeftToEnterEndsTheTurn) {
    Start({{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, 10);
    H()->AddNeighbor(s.At(1, 0));
    GameControllerTestPeer::SetBlockTouch(*s.game, true);
    EXPECT_FALSE(Walk());
    PostEndMove(H());
    EXPECT_FALSE(s.game->IsTouchBlocked());
}

// A layer of 1 stops at the direct neighbours, while -1 sets no limit. The unlimited search passes
// through the enemy's block on (2,0) to reach (3,0), but (5,5) has no connection to the rest and
// stays out of both lists.
TEST_F(EncounterTest, AllNeighborsSearchesOneRingOrEverythingConnected) {
    Start({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 5, 0}}, {0, 0, 0}, 10);
    Enemy(2, 0, 1);
    std::vector<TileBlock*> empty, occupied;
    GameControllerTestPeer::GetAllNeighbors(*s.game, H(), empty, occupied, 1);
    EXPECT_EQ(empty, (std::vector<TileBlock*>{s.At(0, 1), s.At(1, 0)}));
    EXPECT_TRUE(occupied.empty());
    // The call appends to the caller's lists, so the first result has to be cleared. `occupied`
    // was just shown to be empty and can be used again as it is.
    empty.clear();
    GameControllerTestPeer::GetAllNeighbors(*s.game, H(), empty, occupied, -1);
    // Depth first through the enemy's block too; the hero's own block is met on the way back.
    EXPECT_EQ(empty, (std::vector<TileBlock*>{s.At(0, 1), s.At(1, 0), s.At(3, 0)}));
    EXPECT_EQ(occupied, (std::vector<TileBlock*>{H(), s.At(2, 0)}));
}

// For the hero's block, (0,1) is left out because it is in the set and (-1,0) because of its
// padlock, which leaves (1,0). The only neighbour of (0,1) is the hero's block, also in the set,
// so it gets no record at all.
TEST_F(EncounterTest, NeighborRecordsLeaveOutTheSetPadlockedAndUnplacedBlocks) {
    Start({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {3, 3, 0}}, {0, 0, 0}, 10);
    s.Put(s.At(-1, 0), EntityType::PadLock, 0, "padlock");
    TileBlock* unplaced = s.At(3, 3);
    // This default cell marks a block as not placed on the map. It is written over the real cell
    // (3,3), so the block remains in the set passed in but yields no record.
    unplaced->posIntInTileMap = progress::Config::Vector3IntDefault;
    const auto records = GameControllerTestPeer::GetNeighbors(*s.game, {H(), s.At(0, 1), unplaced});
    ASSERT_EQ(records.size(), 1u) << "only blocks with something collected get a record";
    EXPECT_EQ(records[0].first, H());
    EXPECT_EQ(records[0].second, (std::vector<TileBlock*>{s.At(1, 0)}));
}

// The order after a kill matters: by 0.55 s the hero has 10 + 3 = 13 points and the block is
// empty, but the next fight must not have begun. Within the following second the cleared block
// joins the group and the enemy with 4 points is attacked, while the hero stays at home.
TEST_F(EncounterTest, AfterAKillWithAnotherEnemyNextToTheHeroTheClearedBlockJoinsWithoutBeingEntered) {
    Start(kPlus, {0, 0, 0}, 10);
    StandInActor* first = Enemy(0, 1, 3);
    StandInActor* second = Enemy(1, 0, 4);
    TileBlock* home = H();
    TileBlock* cleared = s.At(0, 1);
    ASSERT_TRUE(Action());
    ASSERT_EQ(first->attacks, 1);
    services::PostEvent(first, services::EventID::EnemyDied);
    s.t.Advance(0.55);
    EXPECT_FLOAT_EQ(hero->point, 13) << "the hero takes the dead enemy's power";
    EXPECT_FALSE(cleared->entity);
    EXPECT_EQ(second->attacks, 0);
    s.t.Advance(1.0);
    EXPECT_TRUE(s.Logged("wwwwwwwww"));
    EXPECT_EQ(second->attacks, 1);
    EXPECT_EQ(H(), home);
    // Checked from both blocks, since membership has to hold whichever of the two is asked.
    EXPECT_TRUE(InGroup(home, cleared));
    EXPECT_TRUE(InGroup(cleared, home));
    EXPECT_EQ(cleared->ShownSprite(), s.unlock);
}

TEST_F(EncounterTest, AfterAKillWithNothingElseNextToTheHeroItWalksIntoTheClearedBlock) {
    Start({{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, 10);
    StandInActor* enemy = Enemy(1, 0, 3);
    TileBlock* home = H();
    ASSERT_TRUE(Action());
    services::PostEvent(enemy, services::EventID::EnemyDied);
    // Locked again by hand after the death is posted, so the unlocked state at the end must come
    // from the hero's step and not from an earlier stage.
    GameControllerTestPeer::SetBlockTouch(*s.game, true);
    ASSERT_TRUE(StepsOff(home, 4));
    EXPECT_EQ(H(), s.At(1, 0));
    // A step moves the occupant as well as the hero's own block reference: the entered block now
    // holds the hero and the old one is empty. Later searches tell free blocks from occupied ones,
    // so the two must agree.
    EXPECT_EQ(s.At(1, 0)->entity.Get(), hero);
    EXPECT_FALSE(home->entity);
    EXPECT_TRUE(InGroup(home, s.At(1, 0)));
    s.t.Frame();
    EXPECT_FALSE(s.game->IsTouchBlocked()) << "the step's PlayerEndMove found nothing more to do";
}

// At 5 against 5 the enemy's block is the attacker, so a death reported from it is not that of the
// attacked side. The hero gains nothing and the block keeps its actor; the 2 s wait is longer than
// the 1.55 s in which the normal routine shows its effects.
TEST_F(EncounterTest, AnEnemyThatDiesAsTheAttackerChangesNothing) {
    Start(kPlus, {0, 0, 0}, 5);
    StandInActor* enemy = Enemy(1, 0, 5);
    ASSERT_TRUE(Action());
    services::PostEvent(enemy, services::EventID::EnemyDied);
    s.t.Advance(2);
    EXPECT_FLOAT_EQ(hero->point, 5);
    EXPECT_EQ(s.At(1, 0)->entity.Get(), enemy);
    EXPECT_FALSE(s.Logged("wwwwwwwww"));
}

// Winning alone doesn't finish the level; the next end move does, and `endGame` then keeps a
// second one from repeating it. Each case builds its own board, so the flag starts out false both
// times.
TEST_F(EncounterTest, TheFirstEndMoveAfterAWinStartsTheEndOnceAndOnlyThen) {
    struct Case {
        const char* name;
        bool bossLevel;
        EntityState heroAfter;
    };
    // A boss level hands the end to the staging instead of the hero's celebration.
    const Case cases[] = {{"victory", false, EntityState::Victory}, {"boss level", true, EntityState::Idle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardScene local;
        local.Build(kPlus);
        engine::SceneObject* o = local.t.world.CreateObject("Hero");
        o->SetPosition(local.At(0, 0)->neoPointTf->Position());
        auto* h = o->AddBehaviour<actors::PlayerController>();
        h->point = 4;
        ASSERT_TRUE(local.t.RunUntil([&] { return local.game->currentGameState == GameState::Playing; }, 10));
        auto* staging = local.t.world.CreateObject("BattleZeus")->AddBehaviour<boss::BattleZeus>();
        progress::Config::ShowBattleZeus = c.bossLevel;
        // The other blocks stay outside the group and free, so the hero could still walk on. The
        // end after a win has to come before that decision.
        local.At(0, 0)->AddNeighbor(local.At(0, 1));
        local.game->GameOver(true);
        services::PostEvent(h, services::EventID::PlayerEndMove, services::BoxRef(local.At(0, 0)));
        EXPECT_TRUE(local.game->endGame);
        EXPECT_EQ(h->entityState, c.heroAfter);
        EXPECT_EQ(std::count(local.log.begin(), local.log.end(), "Game over player end move point:2"), 1);
        // Put back to Idle so that a second celebration would show up as a change of state.
        h->entityState = EntityState::Idle;
        services::PostEvent(h, services::EventID::PlayerEndMove, services::BoxRef(local.At(0, 0)));
        EXPECT_EQ(h->entityState, EntityState::Idle);
        EXPECT_EQ(std::count(local.log.begin(), local.log.end(), "Game over player end move point:2"), 1);
        local.t.Advance(0.5);
        EXPECT_EQ(staging->Staged(), c.bossLevel) << "the staging starts 0.4 s after the end move";
        // The flag is static and outlives the board, so it is cleared before the next case or test
        // can see it.
        progress::Config::ShowBattleZeus = false;
    }
}

// The enemy with 3 points stands next to a hero with 10, so an end move during play would start a
// fight. After a loss the handler must leave everything alone: no fight, no end sequence, and the
// lock stays as it was set.
TEST_F(EncounterTest, EndMovesAfterALossAreIgnored) {
    Start(kPlus, {0, 0, 0}, 10);
    Enemy(0, 1, 3);
    s.game->GameOver(false);
    GameControllerTestPeer::SetBlockTouch(*s.game, true);
    PostEndMove(H());
    EXPECT_FALSE(s.game->endGame);
    EXPECT_TRUE(s.game->IsTouchBlocked());
    EXPECT_EQ(hero->entityState, EntityState::Idle);
}

// The drag takes the hero's block from (0,0) to (1,1), which makes (1,2) its up-left neighbour.
// The far blocks at (4,4) and (-3,-3) keep the height bounds wide enough for the step.
TEST_F(EncounterTest, AMoveCompletionTriesTheWalkBeforeTheFight) {
    // The hero's block is dragged up next to an enemy: the walk is refused, the fight starts.
    Start({{0, 0, 0}, {1, 2, 0}, {4, 4, 0}, {-3, -3, 0}}, {0, 0, 0}, 10);
    StandInActor* enemy = Enemy(1, 2, 3);
    TileBlock* home = H();
    s.DragBlock(home, 1);
    s.Settle();
    EXPECT_EQ(home->posIntInTileMap, (Vector3Int{1, 1, 0}));
    EXPECT_EQ(enemy->attacks, 1);
    EXPECT_TRUE(s.Logged("CheckEnemyMove:False has:True"));
    EXPECT_TRUE(s.game->IsTouchBlocked()) << "the fight keeps the board locked";
}

}  // namespace
