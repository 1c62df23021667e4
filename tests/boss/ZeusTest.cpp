// The boss's fixed fight: the angry build-up, the strikes on the hero, its flinches and gold, and
// the two ways it loses.
#include <gtest/gtest.h>

#include <cmath>

#include "BossScene.h"
#include "boss/ZeusState.h"
#include "progress/Config.h"

using boss::ZeusState;
using services::EventID;

namespace {

// Build is left to each test, since the attack's events and the hero's power differ between them.
class ZeusTest : public ::testing::Test {
protected:
    boss_test::BossScene b;
};

TEST_F(ZeusTest, StandsAtFirstPosOnTheGroundPlaneAndHidesItsStrikeAndGold) {
    b.Build();
    EXPECT_FALSE(b.strike->Owner().ActiveSelf());
    EXPECT_FALSE(b.gold->Owner().ActiveSelf());
    EXPECT_EQ(b.zeus->Position(), engine::Vector3(5, 0, 0)) << "placed only 0.1 s after its first frame";
    // Together with the frame run by Build this passes the 0.1 s delay. The marker stands at (2,
    // 1, 5), so the expected z of 0 shows that its depth is dropped.
    b.s.t.Advance(0.12);
    EXPECT_EQ(b.zeus->Position(), engine::Vector3(2, 1, 0));
}

TEST_F(ZeusTest, AttackWorksUpThroughTheAngerThenReportsTheEndOfItsAttackAndIdles) {
    b.Build();
    std::vector<std::string> completed;
    // Collects the animations that ran to their end. "angry_2" is expected twice in a row, so the
    // build-up takes four runs of 0.2 s before the attack.
    b.figure->AnimationState().Complete.Add([&](engine::TrackEntry& e) { completed.push_back(e.AnimationName()); });
    b.zeus->Attack();
    EXPECT_EQ(b.BossAnimation(), "angry_1");
    ASSERT_TRUE(b.s.t.RunUntil([&] { return b.bossLog->Count(EventID::ZeusEndAttack) > 0; }, 5));
    const std::vector<std::string> expected = {"angry_1", "angry_2", "angry_2", "angry_3", "attack"};
    // Makes sure that the range of five taken below exists.
    ASSERT_GE(completed.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(completed.begin(), completed.begin() + 5), expected);
    EXPECT_EQ(b.bossLog->Count(EventID::ZeusEndAttack), 1);
    EXPECT_EQ(b.BossAnimation(), "idle");
    EXPECT_TRUE(b.figure->AnimationState().GetCurrent(0)->Loop());
}

// Which strike each "shoot" plays, in order, whatever the letter case of the event's name; other
// events strike nothing.
TEST_F(ZeusTest, OnlyTheThirdShootOfTheBattleIsTheBigStrikeEachLandingOnTheHero) {
    // The six events fall 0.4 s apart from 0.1 s on. "shot" is the fourth, so a boss that counted
    // events instead of matching names would end with a ShootCount of 6, not 5.
    b.Build({"shoot", "Shoot", "SHOOT", "shot", "shoot", "sHoOt"});
    b.zeus->Attack();
    ASSERT_TRUE(b.s.t.RunUntil([&] { return b.BossAnimation() == "attack"; }, 2));
    struct Seen {
        std::string event, strike;
        bool onHero, active;
    };
    std::vector<Seen> seen;
    // Looks at the strike during the event itself, so the boss must already have placed and
    // started it when this handler runs.
    b.figure->AnimationState().Event.Add([&](engine::TrackEntry&, const engine::SkeletonEvent& e) {
        seen.push_back({e.name, b.StrikeAnimation(), b.strike->Position() == b.hero->Position(),
                        b.strike->Owner().ActiveSelf()});
        // The hero moves between strikes; each strike follows it.
        engine::Vector3 p = b.hero->Position();
        // The shift comes after the check, so the next strike only matches if the boss reads the
        // hero's position afresh each time.
        p.x += 0.25f;
        b.hero->Owner().SetPosition(p);
    });
    ASSERT_TRUE(b.s.t.RunUntil([&] { return b.bossLog->Count(EventID::ZeusEndAttack) > 0; }, 5));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"shoot", "attack_2"}, {"Shoot", "attack_2"}, {"SHOOT", "big_attack_2"},
        {"shoot", "attack_2"}, {"sHoOt", "attack_2"}};
    std::vector<std::pair<std::string, std::string>> strikes;
    for (const Seen& s : seen) {
        if (s.event == "shot") continue;
        strikes.emplace_back(s.event, s.strike);
        EXPECT_TRUE(s.onHero) << s.event;
        EXPECT_TRUE(s.active) << s.event;
    }
    EXPECT_EQ(strikes, expected);
    EXPECT_EQ(b.zeus->ShootCount(), 5);
    // The last strike starts 2.1 s into a 2.6 s attack and lasts 0.1 s, so it is long over by now.
    b.s.t.Advance(0.2);
    EXPECT_FALSE(b.strike->Owner().ActiveSelf()) << "a strike hides when its animation ends";
}

TEST_F(ZeusTest, EveryBlowRestartsHurtAndGoldAndOnlyAHurtRunToItsEndReturnsToIdle) {
    b.Build();
    services::PostEvent(b.hero, EventID::PlayerAttackZeus);
    // No frame runs between the post and these checks: the boss reacts within the post itself.
    EXPECT_EQ(b.zeus->State(), ZeusState::Hurt);
    EXPECT_EQ(b.BossAnimation(), "hurt");
    ASSERT_TRUE(b.gold->Owner().ActiveSelf());
    EXPECT_EQ(b.gold->Position(), b.goldPoint->Position());
    EXPECT_EQ(b.gold->AnimationName(), "Gold");

    b.s.t.Advance(0.2);
    // The animation's name is the same after a second blow, so the track entries are compared to
    // tell a restart from a run that simply goes on.
    const auto firstHurt = b.figure->AnimationState().GetCurrent(0);
    const auto firstGold = b.gold->AnimationState().GetCurrent(0);
    services::PostEvent(b.hero, EventID::PlayerAttackZeus);
    EXPECT_NE(b.figure->AnimationState().GetCurrent(0), firstHurt) << "a new blow starts hurt afresh";
    EXPECT_NE(b.gold->AnimationState().GetCurrent(0), firstGold);
    b.s.t.Advance(0.25);
    EXPECT_EQ(b.BossAnimation(), "hurt") << "0.45 s after the first blow, only 0.25 s into the second hurt";
    // Now 0.35 s into the second hurt, past its 0.3 s.
    b.s.t.Advance(0.1);
    EXPECT_EQ(b.BossAnimation(), "idle");

    // A hurt that something else replaces never completes, so the boss does not go back to idle.
    services::PostEvent(b.hero, EventID::PlayerAttackZeus);
    b.s.t.Frame();
    b.zeus->Laugh();
    b.s.t.Advance(0.5);
    EXPECT_EQ(b.BossAnimation(), "laugh");
}

// The parameter is what Loose is given: true makes the boss vanish on the spot, false makes it
// flee to the right.
class ZeusLooseTest : public ZeusTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ZeusLooseTest, TheChestRisesAndTheBossIsGoneReportingZeusDieOnce) {
    const bool die = GetParam();
    b.Build();
    // Lets the delayed placing at firstPos happen first, so that the x kept below is 2 and does
    // not change before Loose.
    b.s.t.Advance(0.2);
    services::PostEvent(b.hero, EventID::PlayerAttackZeus);  // a blow shows the gold first
    // Long enough for the hurt (0.3 s) and the gold (0.2 s) to finish, so Loose starts with the
    // boss idle.
    b.s.t.Advance(0.4);
    // The boss is destroyed during this test. The Ref turns empty when that happens, whereas the
    // plain pointer in the scene cannot show it.
    const engine::Ref<boss::Zeus> zeusRef(b.zeus);
    const float bossX = b.zeus->Position().x;
    const double start = b.s.t.Now();
    b.zeus->Loose(die);

    EXPECT_TRUE(b.s.Logged(die ? "zeus loose:True" : "zeus loose:False"));
    EXPECT_EQ(b.gold->AnimationName(), "Chest");
    EXPECT_EQ(b.gold->Position(), b.goldPoint->Position());
    if (die) {
        EXPECT_EQ(b.zeus->State(), ZeusState::Begone);
        EXPECT_EQ(b.BossAnimation(), "begone");
    }
    ASSERT_TRUE(b.s.t.RunUntil([&] { return b.bossLog->Count(EventID::ZeusDie) > 0; }, 3));
    // "begone" (0.4 s) and half a second more, or the 1.2 s flight to the right.
    EXPECT_NEAR(b.bossLog->TimeOf(EventID::ZeusDie) - start, die ? 0.9 : 1.2, 0.03);
    // Uses the position stored by the log's listener, as the boss may be gone once the wait
    // returns. A fleeing boss ends 9 units to the right, at x = 11.
    EXPECT_NEAR(b.bossLog->diedAt.x, die ? bossX : bossX + 9, 1e-4);
    // One more frame lets the destruction take effect.
    b.s.t.Frame();
    EXPECT_FALSE(zeusRef);
    EXPECT_EQ(boss::Zeus::instance, nullptr);

    // Runs up to 2.6 s after Loose in both cases, although ZeusDie came at 0.9 s in one and 1.2 s
    // in the other. By then the chest has finished its rise of 4 units.
    b.s.t.Advance(2.6 - (b.s.t.Now() - start));
    EXPECT_NEAR(b.gold->Position().y, b.goldPoint->Position().y + 4, 1e-4);
    b.s.t.Advance(2);
    EXPECT_EQ(b.bossLog->Count(EventID::ZeusDie), 1);
    // The hero answers the boss's end through the camera: the level is won a second later.
    ASSERT_EQ(b.s.events->Count(EventID::GameOver), 1);
    EXPECT_TRUE(*services::Unbox<bool>(b.s.events->Nth(EventID::GameOver)->param));
}

INSTANTIATE_TEST_SUITE_P(ZeusLoose, ZeusLooseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Vanishes" : "Flees"; });

// The whole fight from the boss's first anger to the camera's report, the hero's side included.
TEST_F(ZeusTest, ABattleRunsFromTheAngerToTheWinWithTheHerosThreeBlows) {
    // Power 100 and the one neighbour added below are chosen to stay under 120. The score is 100 *
    // 104 / 120 = 86.67, which integer division cuts to 86.
    b.Build({"shoot", "shoot", "shoot"}, 100);
    b.s.At(0, 0)->AddNeighbor(b.s.At(1, 0));
    int guards = 0;
    b.hero->skeletonAnimation->AnimationState().Complete.Add([&](engine::TrackEntry& e) {
        if (e.AnimationName() == "guard") ++guards;
    });
    b.zeus->Attack();
    ASSERT_TRUE(b.s.t.RunUntil([&] { return b.s.events->Count(EventID::GameOver) > 0; }, 10));
    EXPECT_EQ(guards, 3) << "each strike makes the hero guard";
    // s = 100 + 2 * 1 + 2 = 104, below the full score: the boss flees.
    EXPECT_EQ(progress::Config::CoinVsZeus, 86);
    EXPECT_TRUE(b.s.Logged("zeus loose:False"));
    // The hero's blows come in answer to the end of the boss's attack, one for each of its three
    // strikes in this setup.
    EXPECT_EQ(b.s.events->Count(EventID::PlayerAttackZeus), 3);
    EXPECT_EQ(b.bossLog->Count(EventID::ZeusDie), 1);
    EXPECT_NEAR(b.s.events->Nth(EventID::GameOver)->time - b.bossLog->TimeOf(EventID::ZeusDie), 1.0, 0.03);
}

}  // namespace
