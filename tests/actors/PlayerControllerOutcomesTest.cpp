// What items do to the hero, the ends of a level as they reach the hero, and its boss-battle side.
#include <gtest/gtest.h>

#include "actors/Key.h"
#include "actors/LockPad.h"
#include "actors/PlayerController.h"
#include "actors/Princess.h"
#include "actors/StaticItem.h"
#include "ActorScene.h"

using actors::EntityState;
using actors::EntityType;
using actors::PlayerController;
using core::GameState;
using services::EventID;

namespace {

// Start leaves the game in None, so a test that needs Playing, Win or `endGame` must set it after
// Start.
class PlayerOutcomeTest : public ::testing::Test {
protected:
    actor_test::ActorScene s;
    PlayerController* hero = nullptr;

    // The hero on (0,0) of `cells`; `spawn` adds the other actors before the entrance.
    void Start(const std::vector<engine::Vector3Int>& cells, float point, const std::function<void()>& spawn = {}) {
        s.Build(cells);
        hero = s.SpawnFigure<PlayerController>("hero", {0, 0, 0}, point);
        // Runs after the hero exists but before the first frame that follows, so the extra actors
        // are on the board when the entrance begins.
        if (spawn) spawn();
        ASSERT_TRUE(s.RunUntilPlaying());
        s.game->currentGameState = GameState::None;  // keep the encounter resolution out
    }
};

// `value` becomes the item's point, and the type decides how it is applied. `endMoves` counts the
// PlayerEndMove posts in the 2.25 s after the walk begins.
struct ItemCase {
    const char* name;
    EntityType type;
    float value;
    float heroPoint;
    float expected;
    int endMoves;
    bool dies;
};

class PlayerItemTest : public PlayerOutcomeTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(PlayerItemTest, AppliesTheItemAndContinuesOrDies) {
    const ItemCase& c = GetParam();
    actors::StaticItem* item = nullptr;
    // `item` is captured by reference and filled in while Start runs, so it is valid only after
    // this call.
    Start({{0, 0, 0}, {1, 0, 0}}, c.heroPoint,
          [&] { item = s.SpawnItem<actors::StaticItem>("item", {1, 0, 0}, c.type, c.value); });
    const engine::Ref<actors::StaticItem> itemRef(item);
    const double start = s.t.Now();
    hero->MoveToStaticItem(s.At(0, 0), s.At(1, 0));
    s.t.Advance(1.05);  // a side-by-side walk takes one second
    EXPECT_EQ(hero->point, c.expected);
    EXPECT_EQ(hero->pointTxt->text, engine::FloatText(c.expected));
    EXPECT_FALSE(itemRef);
    // The hero has taken over the block's entity slot, which the item held before.
    EXPECT_EQ(s.At(1, 0)->entity.Get(), hero);

    // Brings the total to 2.25 s: the walk ends at 1 s, a death follows at 1.5 s, and a 0.8 s
    // celebration begun on arrival is over by about 1.8 s. A shorter wait would miss the second
    // end of move.
    s.t.Advance(1.2);
    EXPECT_EQ(s.events->Count(EventID::PlayerEndMove), c.endMoves);
    EXPECT_EQ(s.events->Count(EventID::PlayerDie), c.dies ? 1 : 0);
    if (c.dies) {
        // Half a second after arriving, instead of moving on.
        EXPECT_NEAR(s.events->Nth(EventID::PlayerDie)->time - start, 1.5, 0.03);
    }
}

// Food multiplies, 7 x 2 = 14, and so do spikes, 5 x 0.5 = 2.5, rounded up to 3. The trap takes 10
// from 4, which stops at 0, and a result of 0 kills whether it came from a subtraction or from
// food worth 0.
INSTANTIATE_TEST_SUITE_P(
    PlayerItems, PlayerItemTest,
    ::testing::Values(
        // Food also celebrates, and the end of "victory" continues the game a second time.
        ItemCase{"FoodDoubles", EntityType::Food, 2, 7, 14, 2, false},
        ItemCase{"SpikesHalveUpward", EntityType::Spikes, 0.5f, 5, 3, 1, false},
        ItemCase{"SwordAdds", EntityType::Sword, 5, 3, 8, 1, false},
        ItemCase{"TrapSubtracts", EntityType::Trap, 3, 5, 2, 1, false},
        ItemCase{"TrapToZeroKills", EntityType::Trap, 10, 4, 0, 0, true},
        ItemCase{"FoodOfZeroKills", EntityType::Food, 0, 7, 0, 0, true}),
    [](const ::testing::TestParamInfo<ItemCase>& p) { return std::string(p.param.name); });

// The two padlocks differ only in their active flag, so the outcome shows that the key looks at
// the flag and not just at the list.
TEST_F(PlayerOutcomeTest, AKeyOpensEveryActivePadlockAndWaitsASecond) {
    actors::LockPad* open = nullptr;
    actors::LockPad* hidden = nullptr;
    Start({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}, 5, [&] {
        s.SpawnItem<actors::Key>("key", {1, 0, 0}, EntityType::Key, 0);
        open = s.SpawnItem<actors::LockPad>("lock1", {2, 0, 0}, EntityType::PadLock, 0);
        hidden = s.SpawnItem<actors::LockPad>("lock2", {0, 1, 0}, EntityType::PadLock, 0);
    });
    ASSERT_EQ(s.game->padLocks.size(), 2u);
    EXPECT_TRUE(s.At(2, 0)->IsPadLocked());
    // Done after Start so that the padlock is already listed and its block locked; hiding it must
    // undo neither.
    hidden->Owner().SetActive(false);

    const double start = s.t.Now();
    hero->MoveToStaticItem(s.At(0, 0), s.At(1, 0));
    s.t.Advance(1.05);
    EXPECT_FALSE(s.At(2, 0)->IsPadLocked());
    EXPECT_EQ(s.At(2, 0)->entity.Get(), nullptr);
    // The hidden one stays locked and listed.
    EXPECT_TRUE(s.At(0, 1)->IsPadLocked());
    ASSERT_EQ(s.game->padLocks.size(), 1u);
    EXPECT_EQ(s.game->padLocks[0].Get(), hidden);

    // Runs to 3.15 s, well past the expected 2 s, so an extra end of move would also be counted.
    s.t.Advance(2.1);
    ASSERT_EQ(s.events->Count(EventID::PlayerEndMove), 1);
    // One second of walking plus the key's one second of waiting; an ordinary item ends its move
    // without that pause.
    EXPECT_NEAR(s.events->Nth(EventID::PlayerEndMove)->time - start, 2.0, 0.03);
    // The padlock went black, then faded out; it stays in the scene.
    const engine::SpriteRenderer* picture = open->Owner().Child(0)->GetBehaviour<engine::SpriteRenderer>();
    EXPECT_EQ(picture->color.r, 0);
    EXPECT_EQ(picture->color.a, 0);
    // The opened padlock leaves the game's list and its block but its object lives on, so `open`
    // can still be read here.
    EXPECT_FALSE(open->Owner().IsDestroyRequested());
}

TEST_F(PlayerOutcomeTest, DeathLosesTheGameWhenItsAnimationEnds) {
    Start({{0, 0, 0}}, 5);
    // Start left the state at None; this death is to be one in the middle of play.
    s.game->currentGameState = GameState::Playing;
    const engine::Ref<PlayerController> ref(hero);
    const float x = hero->Position().x;
    hero->Die();
    s.t.Frame();
    EXPECT_NEAR(hero->Position().x, x + 0.4f, 1e-5);  // knocked back against its Left facing, once
    s.t.Advance(0.5);
    EXPECT_NEAR(hero->Position().x, x + 0.4f, 1e-5);
    EXPECT_EQ(s.events->Count(EventID::GameOver), 0);
    // Together with the earlier 0.5 s this passes the 0.6 s of "die", so the loss is posted at the
    // animation's end and not at the death.
    s.t.Advance(0.15);
    ASSERT_EQ(s.events->Count(EventID::GameOver), 1);
    // The GameOver parameter is a boxed bool: false for a lost level, true for a won one.
    EXPECT_FALSE(*services::Unbox<bool>(s.events->Nth(EventID::GameOver)->param));
    EXPECT_EQ(s.game->currentGameState, GameState::Loose);
    EXPECT_FALSE(ref);
    // The static pointer must be cleared with the hero, or the next scene would start with a
    // dangling one.
    EXPECT_EQ(PlayerController::instance, nullptr);
}

// The parameter tells whether a princess stands on the board, which changes only the length of the
// wait.
class PlayerLateDeathTest : public PlayerOutcomeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayerLateDeathTest, DeathAfterTheWinStillShowsTheWinScreen) {
    const bool withPrincess = GetParam();
    Start({{0, 0, 0}, {1, 0, 0}}, 5, [&] {
        if (withPrincess) s.SpawnFigure<actors::Princess>("princess", {1, 0, 0}, 0);
    });
    // Set before Die, since this flag is what turns the end of the death into the win screen
    // rather than a loss.
    s.game->endGame = true;
    const engine::Ref<PlayerController> ref(hero);
    hero->Die();
    // When "die" ends the art vanishes.
    ASSERT_TRUE(s.t.RunUntil([&] { return !hero->skeletonAnimation->Owner().ActiveSelf(); }, 2));
    const double ended = s.t.Now();
    ASSERT_TRUE(s.t.RunUntil([&] { return s.events->Count(EventID::GameOver) > 0; }, 3));
    EXPECT_NEAR(s.t.Now() - ended, withPrincess ? 1.0 : 0.5, 0.03);
    EXPECT_TRUE(*services::Unbox<bool>(s.events->Nth(EventID::GameOver)->param));
    s.t.Frame();
    EXPECT_FALSE(ref);
}

INSTANTIATE_TEST_SUITE_P(PlayerLateDeaths, PlayerLateDeathTest, ::testing::Bool());

// `groupSize` is the number of neighbours listed on the hero's block; both it and the power feed
// the score.
struct CoinCase {
    float point;
    int groupSize;
    int coins;
};

class PlayerBossTest : public PlayerOutcomeTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(PlayerBossTest, ZeusEndAttackScoresTheBattleAndRunsTheThreeBlows) {
    const CoinCase& c = GetParam();
    Start({{0, 0, 0}, {1, 0, 0}}, c.point);
    core::TileBlock* block = s.At(0, 0);
    // Adds the same block again and again, because the score depends on how many entries there are
    // and not on which blocks they name.
    for (int i = 0; i < c.groupSize; ++i) block->neighborTileBlocks.emplace_back(s.At(1, 0));
    // The boss battle follows a won level, so the state and the flag are set as they stand by
    // then.
    s.game->currentGameState = GameState::Win;
    s.game->endGame = true;

    // The recorder serves merely as the sender. The hero answers within the call, so the score and
    // the state can be read on the next lines without a frame.
    services::PostEvent(s.events, EventID::ZeusEndAttack);
    EXPECT_EQ(progress::Config::CoinVsZeus, c.coins);
    EXPECT_TRUE(s.Logged("Zeus end attack"));
    EXPECT_EQ(hero->entityState, EntityState::AttackBoss);
    s.t.Advance(1.3);  // three attacks of 0.4 s
    EXPECT_EQ(s.events->Count(EventID::PlayerAttackZeus), 3);
    EXPECT_EQ(hero->entityState, EntityState::Victory);
    EXPECT_EQ(s.events->Count(EventID::PlayerDie), 0);  // the blows hurt nobody on the board

    // The boss's death ends the level a second later, through the camera behaviour.
    services::PostEvent(s.events, EventID::ZeusDie);
    // Just past the one second delay, so the end of the level has been posted once.
    s.t.Advance(1.05);
    ASSERT_EQ(s.events->Count(EventID::GameOver), 1);
    EXPECT_TRUE(*services::Unbox<bool>(s.events->Nth(EventID::GameOver)->param));
}

// The ends of the scale are covered: no power and no neighbours still score 1, while 117 gives 99
// and 118 gives 100. With a neighbour the score can exceed the power, as 2.9 with one gives 5.
INSTANTIATE_TEST_SUITE_P(PlayerCoins, PlayerBossTest,
                         ::testing::Values(CoinCase{100, 9, 100}, CoinCase{50, 4, 50}, CoinCase{117, 0, 99},
                                           CoinCase{118, 0, 100}, CoinCase{0, 0, 1}, CoinCase{2.9f, 1, 5}));

TEST_F(PlayerOutcomeTest, GuardReturnsToIdleOnlyWhileStillGuarding) {
    Start({{0, 0, 0}}, 5);
    hero->Guard();
    EXPECT_EQ(hero->skeletonAnimation->AnimationName(), "guard");
    s.t.Advance(0.35);
    EXPECT_EQ(hero->entityState, EntityState::Idle);

    hero->Guard();
    // Changes the state while "guard" is still playing. When the 0.3 s animation ends, the return
    // to Idle must notice this, or it would break off a boss attack.
    hero->entityState = EntityState::AttackBoss;
    s.t.Advance(0.35);
    EXPECT_EQ(hero->entityState, EntityState::AttackBoss);
}

TEST_F(PlayerOutcomeTest, PrepareBossBattlePlacesTheHeroFacingRight) {
    Start({{0, 0, 0}}, 5);
    hero->PrepareBossBattle({3, 4, 0});
    EXPECT_EQ(hero->Position(), engine::Vector3(3, 4, 0));
    EXPECT_EQ(hero->Facing(), actors::EntityDirect::Right);
    EXPECT_EQ(hero->entityState, EntityState::Idle);
    // Facing changes at once, but the art's mirroring is checked only after a frame has passed.
    s.t.Frame();
    EXPECT_GT(hero->skeletonAnimation->Owner().LocalScale().x, 0);
}

TEST_F(PlayerOutcomeTest, VictoryCelebratesWithoutContinuingOnceTheGameEnded) {
    Start({{0, 0, 0}}, 5);
    // The same celebration continues the game after food, when the flag is unset; here the end of
    // "victory" must post nothing.
    s.game->endGame = true;
    hero->Victory();
    s.t.Frame();
    EXPECT_EQ(hero->skeletonAnimation->AnimationName(), "victory");
    // Longer than the 0.8 s of "victory", so the animation has ended and the hero is seen to keep
    // the Victory state.
    s.t.Advance(1);
    EXPECT_EQ(hero->entityState, EntityState::Victory);
    EXPECT_EQ(s.events->Count(EventID::PlayerEndMove), 0);
}

TEST_F(PlayerOutcomeTest, TakingAKilledEnemysPowerAddsIt) {
    Start({{0, 0, 0}}, 5);
    // Passes true where the enemy's sums in EntityTest pass false; the arithmetic is the same, 5 +
    // 3 = 8.
    hero->AddPoint(3, true);
    EXPECT_EQ(hero->point, 8);
    EXPECT_EQ(hero->pointTxt->text, "8");
}

}  // namespace
