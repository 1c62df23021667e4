// The enemy's roster membership, its death and the win checks made when "die" ends.
#include <gtest/gtest.h>

#include "actors/EnemyController.h"
#include "ActorScene.h"

using actors::EnemyController;
using actors::EntityDirect;
using actors::EntityState;
using core::GameState;
using services::EventID;

namespace {

// One death and its outcome. The state alone can't tell a check that declined to win from one that
// never ran, as both leave Playing, so the log lines that must and must not appear tell them
// apart.
struct DeathCase {
    const char* name;
    bool hasPrincess;
    bool bigBoss;
    bool anotherEnemyAlive;
    GameState expected;
    std::vector<std::string> logged;
    std::vector<std::string> notLogged;
};

// Each case gets a fresh scene, so event counts and log lines can't leak from one row to the next.
class EnemyDeathTest : public ::testing::TestWithParam<DeathCase> {
protected:
    actor_test::ActorScene s;
};

TEST_P(EnemyDeathTest, TheEndOfDieRunsTheWinChecks) {
    const DeathCase& c = GetParam();
    s.Build({{0, 0, 0}, {1, 0, 0}});
    EnemyController* dying = s.SpawnFigure<EnemyController>("dying", {0, 0, 0}, 3);
    EnemyController* other = c.anotherEnemyAlive ? s.SpawnFigure<EnemyController>("other", {1, 0, 0}, 3) : nullptr;
    // Gives the enemies a frame to enter the controller's roster before it is counted.
    s.t.Frame();
    ASSERT_EQ(s.game->allEnemies.size(), c.anotherEnemyAlive ? 2u : 1u);
    EXPECT_TRUE(s.game->hasEnemy);
    // Must come before Die, since the tag decides which win check the death leads to.
    if (c.bigBoss) dying->Owner().SetTag("BigBoss");
    s.game->hasPrincess = c.hasPrincess;
    // No hero is spawned here, so no entrance will bring the game to Playing; the test sets the
    // state itself.
    s.game->currentGameState = GameState::Playing;

    // `dying` dangles once the enemy is destroyed. The Ref turns false instead, so it is what the
    // test asks afterwards.
    const engine::Ref<EnemyController> ref(dying);
    dying->Die();
    EXPECT_EQ(s.events->Count(EventID::EnemyDied), 1);  // at once, not at the end of "die"
    EXPECT_FALSE(dying->Badge()->ActiveSelf());
    s.t.Advance(0.5);
    EXPECT_TRUE(ref);  // "die" still playing
    EXPECT_EQ(s.game->currentGameState, GameState::Playing);
    // 0.5 + 0.2 = 0.7 s, past the 0.6 s of "die", so the removal and the win check have both
    // happened.
    s.t.Advance(0.2);

    EXPECT_FALSE(ref);
    EXPECT_TRUE(s.Logged("destroy gameobject:dying"));
    EXPECT_EQ(s.game->allEnemies.size(), c.anotherEnemyAlive ? 1u : 0u);
    if (other) {
        EXPECT_EQ(s.game->allEnemies[0].Get(), other);
    }
    EXPECT_EQ(s.game->currentGameState, c.expected);
    for (const std::string& line : c.logged) EXPECT_TRUE(s.Logged(line)) << line;
    for (const std::string& line : c.notLogged) EXPECT_FALSE(s.Logged(line)) << line;
}

// In BigBossWinsWithEnemiesLeft the roster still holds one enemy, yet the state becomes Win and
// the "het enemy" line is absent: the boss's check doesn't wait for the roster to empty. The row's
// name becomes the test's suffix, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    EnemyDeaths, EnemyDeathTest,
    ::testing::Values(
        DeathCase{"LastEnemyWins", false, false, false, GameState::Win,
                  {"Game over by het enemy", "Game over by het enemy 1"}, {}},
        DeathCase{"LastEnemyWithPrincessOnlyLogs", true, false, false, GameState::Playing,
                  {"Game over by het enemy"}, {"Game over by het enemy 1"}},
        DeathCase{"EnemyLeftNoWin", false, false, true, GameState::Playing, {}, {"Game over by het enemy"}},
        DeathCase{"BigBossWinsWithEnemiesLeft", false, true, true, GameState::Win,
                  {"Maybe game over bigboss", "Maybe game over bigboss 1"}, {"Game over by het enemy"}},
        DeathCase{"BigBossWithPrincessOnlyLogs", true, true, false, GameState::Playing,
                  {"Maybe game over bigboss"}, {"Maybe game over bigboss 1", "Game over by het enemy"}}),
    [](const ::testing::TestParamInfo<DeathCase>& p) { return std::string(p.param.name); });

// The enemy spawns facing Left, so a turn to Right would flip the sign of its x scale. Comparing
// the scale before and after the attack call therefore catches a turn as well as a changed
// animation.
TEST(EnemyControllerTest, ADyingEnemyIsNoLongerTurnedOrReanimated) {
    actor_test::ActorScene s;
    s.Build({{0, 0, 0}});
    EnemyController* enemy = s.SpawnFigure<EnemyController>("enemy", {0, 0, 0}, 3);
    s.t.Frame();
    enemy->Die();
    s.t.Frame();
    ASSERT_EQ(enemy->skeletonAnimation->AnimationName(), "die");
    const float scaleX = enemy->skeletonAnimation->Owner().LocalScale().x;
    // Whatever asks it to attack and turn meanwhile, "die" plays on unturned.
    enemy->Attack(EntityDirect::Right, 1);
    s.t.Frames(3);
    EXPECT_EQ(enemy->skeletonAnimation->AnimationName(), "die");
    EXPECT_EQ(enemy->skeletonAnimation->Owner().LocalScale().x, scaleX);
}

}  // namespace
