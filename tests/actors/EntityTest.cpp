// The fight settled at each fighter's "shoot", and the power arithmetic every actor shares.
#include <gtest/gtest.h>

#include "actors/EnemyController.h"
#include "actors/PlayerController.h"
#include "ActorScene.h"

using actors::EnemyController;
using actors::EntityDirect;
using actors::EntityState;
using actors::PlayerController;
using services::EventID;

namespace {

// Tests call Start first, then Fight or a single operation. Both pointers are null until Start has
// spawned the fighters, and the world owns them.
class EntityTest : public ::testing::Test {
protected:
    actor_test::ActorScene s;
    PlayerController* hero = nullptr;
    EnemyController* enemy = nullptr;

    // Hero at (0,0), enemy at (1,0); the game is Playing once the hero's entrance settled.
    void Start(float heroPoint, float enemyPoint, const std::string& shootName = "shoot") {
        s.Build({{0, 0, 0}, {1, 0, 0}});
        // Parsed once and shared by both fighters, so a changed event name affects the two alike.
        const auto data = actor_test::Figure(shootName);
        hero = s.SpawnFigure<PlayerController>("hero", {0, 0, 0}, heroPoint, data);
        enemy = s.SpawnFigure<EnemyController>("enemy", {1, 0, 0}, enemyPoint, data);
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after Start still run.
        ASSERT_TRUE(s.RunUntilPlaying());
    }

    // Both fighters strike, as the encounter resolution starts a fight.
    void Fight() {
        // Each side is handed the other's power before time moves on, so neither blow can change
        // the number the other fighter was given.
        hero->Attack(EntityDirect::Right, enemy->point);
        enemy->Attack(EntityDirect::Left, hero->point);
        // 0.35 s lies between the event at 0.3 s and the end of the attack at 0.5 s. Waiting past
        // 0.5 s would no longer show that the blow itself ended the attack.
        s.t.Advance(0.35);  // past both "shoot" events
    }
};

// The hero survives only with strictly more power: 6 against 5 wins, 5 against 5 dies.
struct FightCase {
    float heroPoint;
    float enemyPoint;
    bool heroDies;
};

class EntityFightTest : public EntityTest, public ::testing::WithParamInterface<FightCase> {};

// Checks both fighters and both death events in each case, so a double kill or a fight without a
// loser fails too.
TEST_P(EntityFightTest, ExactlyOneFighterDiesAndTheHeroLosesATie) {
    const FightCase c = GetParam();
    Start(c.heroPoint, c.enemyPoint);
    Fight();

    EXPECT_EQ(hero->entityState, c.heroDies ? EntityState::Die : EntityState::Idle);
    EXPECT_EQ(enemy->entityState, c.heroDies ? EntityState::Idle : EntityState::Die);
    EXPECT_EQ(s.events->Count(EventID::PlayerDie), c.heroDies ? 1 : 0);
    EXPECT_EQ(s.events->Count(EventID::EnemyDied), c.heroDies ? 0 : 1);
    // The loser's badge goes; the survivor's stays.
    EXPECT_EQ(hero->Badge()->ActiveSelf(), !c.heroDies);
    EXPECT_EQ(enemy->Badge()->ActiveSelf(), c.heroDies);
    EXPECT_TRUE(s.Logged("Attack name:hero"));
    EXPECT_TRUE(s.Logged("gameObject name:hero shoot"));
    // The survivor's attack is cut at its blow: the idle animation replaces it.
    s.t.Frame();
    // The cast gives both branches of the conditional a common type, as pointers to two different
    // actor classes have none of their own.
    const auto* survivor = c.heroDies ? static_cast<actors::Entity*>(enemy) : hero;
    EXPECT_EQ(survivor->skeletonAnimation->AnimationName(), "idle");
}

INSTANTIATE_TEST_SUITE_P(EntityPowers, EntityFightTest,
                         ::testing::Values(FightCase{5, 5, true}, FightCase{6, 5, false}, FightCase{4, 9, true},
                                           FightCase{12, 3, false}));

// With "Shoot" both fighters remain in Attack at 0.35 s, since the 0.5 s animation is still
// running and nothing cut it. The log line proves that the event did arrive and was not matched.
TEST_F(EntityTest, AShootEventDifferingOnlyInCaseDecidesNothing) {
    Start(5, 5, "Shoot");
    Fight();
    EXPECT_EQ(hero->entityState, EntityState::Attack);
    EXPECT_EQ(enemy->entityState, EntityState::Attack);
    EXPECT_EQ(s.events->Count(EventID::PlayerDie), 0);
    EXPECT_TRUE(s.Logged("gameObject name:enemy Shoot"));
}

TEST_F(EntityTest, TheBlowIsIgnoredOutsidePlaying) {
    Start(1, 9);
    // Changed only after Start, which itself waits for Playing. With 1 against 9 the hero would
    // die if the blow counted.
    s.game->currentGameState = core::GameState::Win;
    Fight();
    EXPECT_EQ(hero->entityState, EntityState::Attack);
    EXPECT_EQ(s.events->Count(EventID::PlayerDie), 0);
}

TEST_F(EntityTest, ActorsStandOnTheirBlocksFacingLeftAndIdle) {
    Start(3, 2);
    core::TileBlock* enemyBlock = s.At(1, 0);
    EXPECT_EQ(enemy->currentTileBlockOn.Get(), enemyBlock);
    EXPECT_EQ(enemyBlock->entity.Get(), enemy);
    EXPECT_EQ(enemy->Position(), enemyBlock->neoPointTf->Position());
    EXPECT_EQ(enemy->Facing(), EntityDirect::Left);
    EXPECT_EQ(enemy->entityState, EntityState::Idle);
    // The id is the owning object's, so an actor can be matched to its scene object by number.
    EXPECT_EQ(enemy->instanceId, enemy->Owner().InstanceId());
    EXPECT_EQ(enemy->pointTxt->text, "2");
    // An enemy draws over its block; the hero's order is left alone.
    EXPECT_EQ(enemy->skeletonAnimation->sortingLayerName, enemyBlock->spriteRenderer->sortingLayerName);
    EXPECT_EQ(enemy->skeletonAnimation->sortingOrder, enemyBlock->spriteRenderer->sortingOrder + 1);
    EXPECT_EQ(hero->skeletonAnimation->sortingOrder, 0);
    // Facing Left mirrors the art.
    EXPECT_LT(enemy->skeletonAnimation->Owner().LocalScale().x, 0);
}

// `text` is checked apart from `expected` so that a badge left behind by a changed point is
// noticed.
struct AddCase {
    float start;
    float add;
    float expected;
    const char* text;
};

class EntityAddPointTest : public EntityTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(EntityAddPointTest, TakesTheCeilingAndNeverGoesBelowZero) {
    const AddCase c = GetParam();
    // The enemy carries the tested start value; the hero is there only to bring the game to
    // Playing.
    Start(1, c.start);
    enemy->AddPoint(c.add, false);
    EXPECT_EQ(enemy->point, c.expected);
    EXPECT_EQ(enemy->pointTxt->text, c.text);
}

// 2.2 + 1 = 3.2 becomes 4, where rounding to the nearest would give 3. 3 - 10 = -7 is held at 0,
// and 7 + 5 = 12 stays as it is.
INSTANTIATE_TEST_SUITE_P(EntitySums, EntityAddPointTest,
                         ::testing::Values(AddCase{2.2f, 1, 4, "4"}, AddCase{3, -10, 0, "0"}, AddCase{7, 5, 12, "12"},
                                           AddCase{0, 0.5f, 1, "1"}));

}  // namespace
