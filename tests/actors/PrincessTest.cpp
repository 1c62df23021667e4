// The princess: her place on the board, "lose" on the hero's death, and the rescue that wins.
#include <gtest/gtest.h>

#include "actors/EnemyController.h"
#include "actors/PlayerController.h"
#include "actors/Princess.h"
#include "ActorScene.h"

using actors::EntityState;
using actors::PlayerController;
using actors::Princess;
using core::GameState;
using services::EventID;

namespace {

// Puts a hero, a princess and an enemy on three blocks and follows the princess from her placing
// to the rescue. Start takes the value for her badge and waits until the game is Playing, so the
// tests begin after the hero's entrance. No test sends the hero to the enemy, which is how the
// last one shows that the rescue wins without a cleared board. That test reads the rescue as a
// chain of animations, each awaited before the next is checked.
class PrincessTest : public ::testing::Test {
protected:
    actor_test::ActorScene s;
    PlayerController* hero = nullptr;
    Princess* princess = nullptr;

    void Start(float princessPoint) {
        s.Build({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        hero = s.SpawnFigure<PlayerController>("hero", {0, 0, 0}, 5, actor_test::Figure(), [](PlayerController& h) {
            // A child of the hero, 0.7 to his side, so the spot moves along with him; the rescue
            // test expects the princess to end up exactly here.
            engine::SceneObject* spot = h.Owner().GetWorld().CreateObject("princessPoint", &h.Owner());
            spot->SetLocalPosition({0.7f, 0, 0});
            h.princessPoint = spot;
        });
        princess = s.SpawnFigure<Princess>("princess", {1, 0, 0}, princessPoint, actor_test::Figure(),
                                           [](Princess& p) { p.entityType = actors::EntityType::Princess; });
        s.SpawnFigure<actors::EnemyController>("enemy", {0, 1, 0}, 9);
        ASSERT_TRUE(s.RunUntilPlaying());
    }
};

// The value 0 is what hides the badge; the next test starts her with 3 and sees it stay.
TEST_F(PrincessTest, StandsOnHerBlockAndHidesABadgeWithoutValue) {
    Start(0);
    EXPECT_EQ(Princess::instance, princess);
    EXPECT_TRUE(s.game->hasPrincess);
    EXPECT_EQ(s.At(1, 0)->entity.Get(), princess);
    EXPECT_EQ(princess->Position(), s.At(1, 0)->neoPointTf->Position());
    EXPECT_FALSE(princess->Badge()->ActiveSelf());
    EXPECT_EQ(princess->skeletonAnimation->sortingOrder, 1);
    EXPECT_EQ(princess->skeletonAnimation->AnimationName(), "idle");
}

TEST_F(PrincessTest, ABadgeWithValueStaysAndShowsIt) {
    Start(3);
    EXPECT_TRUE(princess->Badge()->ActiveSelf());
    EXPECT_EQ(princess->pointTxt->text, "3");
}

// No frame runs between Die and the check, so the switch has to happen within the call itself.
TEST_F(PrincessTest, TheHerosDeathSwitchesHerToLoseAtOnce) {
    Start(0);
    hero->Die();
    EXPECT_EQ(princess->skeletonAnimation->AnimationName(), "lose");
}

// Checked without a frame in between: deactivating her must clear the static pointer at once.
TEST_F(PrincessTest, DeactivatedSheIsNoLongerTheInstance) {
    Start(0);
    princess->Owner().SetActive(false);
    EXPECT_EQ(Princess::instance, nullptr);
}

TEST_F(PrincessTest, ReachingHerWinsEvenWithEnemiesLeft) {
    Start(0);
    s.game->currentGameState = GameState::None;  // keep the encounter resolution out of the walk
    // Kept from before the walk, to show that she stays in place until her own first animation is
    // over.
    const engine::Vector3 placed = princess->Position();
    hero->MoveToStaticItem(s.At(0, 0), s.At(1, 0));
    s.t.Advance(1.05);
    EXPECT_TRUE(s.Logged("Game over Princess die all enemies:False"));
    EXPECT_EQ(hero->entityState, EntityState::WinPrincess);
    // The hero takes over the block's record, yet she must not be destroyed, since her animations
    // are still to come.
    EXPECT_EQ(s.At(1, 0)->entity.Get(), hero);
    EXPECT_FALSE(princess->Owner().IsDestroyRequested());
    EXPECT_EQ(hero->skeletonAnimation->AnimationName(), "princess_1");

    // The hero's "princess_1" ends: it loops "princess_2" and she starts hers where she stands.
    ASSERT_TRUE(s.t.RunUntil([&] { return hero->skeletonAnimation->AnimationName() == "princess_2"; }, 1));
    // Start of both timings below: endGame is set about 1 s after this moment and GameOver is
    // posted about 2 s after it.
    const double setWin = s.t.Now();
    EXPECT_EQ(princess->skeletonAnimation->AnimationName(), "princess_1");
    EXPECT_EQ(princess->Position(), placed);

    // When her second animation starts she has moved to the hero's spot, and her sorting order has
    // gone from 1 to 3.
    ASSERT_TRUE(s.t.RunUntil([&] { return princess->skeletonAnimation->AnimationName() == "princess_2"; }, 1));
    EXPECT_EQ(princess->Position(), hero->princessPoint->Position());
    EXPECT_EQ(princess->skeletonAnimation->sortingOrder, 3);
    EXPECT_FALSE(s.game->endGame);

    ASSERT_TRUE(s.t.RunUntil([&] { return s.game->endGame; }, 2));
    EXPECT_NEAR(s.t.Now() - setWin, 1.0, 0.03);
    EXPECT_EQ(s.game->currentGameState, GameState::Win);
    // The end of the level follows a second later.
    ASSERT_TRUE(s.t.RunUntil([&] { return s.events->Count(EventID::GameOver) > 0; }, 2));
    EXPECT_NEAR(s.t.Now() - setWin, 2.0, 0.03);
    // The event carries a boolean, true for a win.
    EXPECT_TRUE(*services::Unbox<bool>(s.events->Nth(EventID::GameOver)->param));
    // A walk that ends in the rescue does not announce a normal end of move.
    EXPECT_EQ(s.events->Count(EventID::PlayerEndMove), 0);
}

}  // namespace
