// The boss battle staged in the real game scene with the shipped content: the change of scenery
// under the cover, the fight, and the end of a won level with and without the battle.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/Entity.h"
#include "actors/PlayerController.h"
#include "boss/BattleZeus.h"
#include "boss/Zeus.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/TileBlock.h"
#include "engine/anim/SkeletonAnimation.h"
#include "progress/Config.h"
#include "scenes/GameScene.h"
#include "services/EventDispatcherExtension.h"
#include "services/Listener.h"
#include "support/TestWorld.h"

namespace {

using services::EventID;

// Keeps every GameOver, ZeusDie and ZeusEndAttack in order of arrival with the world time at which
// it was heard, so the tests can check both how often an event came and how far apart two of them
// were. The listeners are registered in OnCreate, so nothing posted before the object exists is
// recorded.
class EndLog : public engine::Behaviour {
public:
    std::vector<std::pair<EventID, double>> posts;
    std::vector<bool> gameOver;

    int Count(EventID id) const {
        return static_cast<int>(std::count_if(posts.begin(), posts.end(), [id](const auto& p) { return p.first == id; }));
    }
    // Gives the time of the first matching post only. It returns -1 when there was none, so check
    // Count before using the result in a difference.
    double TimeOf(EventID id) const {
        for (const auto& p : posts)
            if (p.first == id) return p.second;
        return -1;
    }

protected:
    void OnCreate() override {
        using services::Listener;
        services::RegisterListener(this, EventID::GameOver, Listener::Bind(this, &EndLog::Over));
        services::RegisterListener(this, EventID::ZeusDie, Listener::Bind(this, &EndLog::Died));
        services::RegisterListener(this, EventID::ZeusEndAttack, Listener::Bind(this, &EndLog::EndAttack));
    }

private:
    void Over(engine::Behaviour*, const services::EventParam& p) {
        // Every GameOver has to carry a boxed bool, since the unboxed result is dereferenced at
        // once.
        gameOver.push_back(*services::Unbox<bool>(p));
        posts.emplace_back(EventID::GameOver, GetWorld().Time().time);
    }
    void Died(engine::Behaviour*, const services::EventParam&) { posts.emplace_back(EventID::ZeusDie, GetWorld().Time().time); }
    void EndAttack(engine::Behaviour*, const services::EventParam&) {
        posts.emplace_back(EventID::ZeusEndAttack, GetWorld().Time().time);
    }
};

class BattleZeusTest : public ::testing::Test {
protected:
    testing_support::TestWorld t;
    // These three stay null until Open has run. They point into the world `t`, so they must not be
    // used after it is gone.
    EndLog* log = nullptr;
    core::GameController* game = nullptr;
    boss::BattleZeus* staging = nullptr;

    // Config holds static values that outlive the world, so without this reset the level chosen
    // here would carry over into the next test.
    ~BattleZeusTest() override { progress::Config::Reset(); }

    // The game scene on `level` with the shipped maps, played up to the end of the hero's entrance.
    void Open(int level) {
        // The order matters: Reset would wipe a level chosen before it, and the choice has to be
        // in place before the scene loads.
        progress::Config::Reset();
        progress::Config::LevelSelect = level;
        ASSERT_TRUE(scenes::RegisterScenes(t.world));
        t.world.LoadSceneNow("Game");
        game = core::GameController::instance;
        staging = boss::BattleZeus::instance;
        ASSERT_TRUE(game && staging);
        ASSERT_TRUE(t.RunUntil([&] { return game->currentGameState == core::GameState::Playing; }, 10));
        // Added only once play has begun, so events from loading and the entrance are not in the
        // log.
        log = t.world.CreateObject("EndLog")->AddBehaviour<EndLog>();
    }

    // The level is decided as won and the hero's next end move notices it.
    void Win() {
        actors::PlayerController* hero = actors::PlayerController::instance;
        // This call only decides the result. The GameOver event that EndLog counts comes later, so
        // the tests wait for it after Win.
        game->GameOver(true);
        services::PostEvent(hero, EventID::PlayerEndMove, services::BoxRef(hero->currentTileBlockOn.Get()));
    }

    bool AnyBoardBlockActive() const {
        // Empty entries are skipped. ActiveInHierarchy also takes parents into account, so hiding
        // a common parent counts as hiding the blocks.
        for (const auto& block : core::MapController::instance->mainTileBlocks)
            if (block && block->Owner().ActiveInHierarchy()) return true;
        return false;
    }

    // Actors of the level other than the hero still shown.
    int LevelActorsShown() const {
        int n = 0;
        // The hero is an Entity too and stays on for the battle, so it is left out by comparing
        // pointers.
        for (actors::Entity* e : t.world.FindObjectsOfType<actors::Entity>(false))
            n += e != actors::PlayerController::instance ? 1 : 0;
        return n;
    }
};

TEST_F(BattleZeusTest, TheBossTakesNoPartFromTheFirstFrameOnALevelThatIsNotAMultipleOf5) {
    struct Case {
        int level;
        bool boss;
    };
    for (const Case c : {Case{4, false}, Case{5, true}, Case{10, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Each case gets its own world, so the scene of one level leaves no objects behind for the
        // next.
        testing_support::TestWorld local;
        progress::Config::Reset();
        progress::Config::LevelSelect = c.level;
        ASSERT_TRUE(scenes::RegisterScenes(local.world));
        local.world.LoadSceneNow("Game");
        // A single frame is run on purpose: a boss that was shown first and switched off later
        // would fail here.
        local.Frame();
        const boss::BattleZeus* b = boss::BattleZeus::instance;
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->zeus->ActiveSelf(), c.boss);
        EXPECT_FALSE(b->render->ActiveSelf()) << "the arena waits for the battle";
        EXPECT_FALSE(b->blurImg->Owner().ActiveSelf());
    }
}

TEST_F(BattleZeusTest, AWonBossLevelSwapsTheBoardForTheArenaUnderTheCoverThenFights) {
    Open(5);
    actors::PlayerController* hero = actors::PlayerController::instance;
    int guards = 0;
    // Complete fires when an animation reaches its end, so a guard cut short by another animation
    // is not counted.
    hero->skeletonAnimation->AnimationState().Complete.Add([&](engine::TrackEntry& e) {
        if (e.AnimationName() == "guard") ++guards;
    });
    const double won = t.Now();
    Win();
    EXPECT_NE(hero->entityState, actors::EntityState::Victory) << "the battle replaces the celebration";

    // Stops just short of the 0.4 s delay, to show that the board is still up and the cover still
    // hidden. The RunUntil below then stops at the first frame with the cover on.
    t.Advance(0.38);
    EXPECT_FALSE(staging->blurImg->Owner().ActiveSelf());
    EXPECT_TRUE(AnyBoardBlockActive());
    ASSERT_TRUE(t.RunUntil([&] { return staging->blurImg->Owner().ActiveSelf(); }, 1));
    const double covered = t.Now();
    EXPECT_NEAR(covered - won, 0.4, 0.03);
    EXPECT_GT(staging->blurImg->color.a, 0.8f) << "shown at its authored opacity, then fading";
    // From here to the facing check no time passes, so the board, the actors, the arena and the
    // hero must all have changed in the very frame the cover appeared.
    EXPECT_TRUE(staging->Staged());
    EXPECT_FALSE(AnyBoardBlockActive());
    EXPECT_EQ(LevelActorsShown(), 0);
    EXPECT_TRUE(staging->render->ActiveInHierarchy());
    EXPECT_EQ(hero->Position(), staging->sourCol->neoPointTf->Position());
    EXPECT_EQ(hero->Facing(), actors::EntityDirect::Right);

    boss::Zeus* zeus = boss::Zeus::instance;
    ASSERT_NE(zeus, nullptr);
    ASSERT_TRUE(t.RunUntil([&] { return zeus->Figure()->AnimationName() == "angry_1"; }, 3));
    // Measured from the frame of the cover, not from the win; the 3 s above is only a limit for
    // the wait.
    EXPECT_NEAR(t.Now() - covered, 1.3, 0.03);
    EXPECT_FALSE(staging->blurImg->Owner().ActiveSelf());
    // Only x and y come from firstPos; z is 0 whatever depth the marker has.
    EXPECT_EQ(zeus->Position(), (engine::Vector3{zeus->firstPos->Position().x, zeus->firstPos->Position().y, 0}));

    ASSERT_TRUE(t.RunUntil([&] { return log->Count(EventID::GameOver) > 0; }, 30));
    EXPECT_EQ(log->gameOver, std::vector<bool>{true});
    EXPECT_EQ(log->Count(EventID::ZeusEndAttack), 1);
    EXPECT_EQ(log->Count(EventID::ZeusDie), 1);
    EXPECT_NEAR(log->TimeOf(EventID::GameOver) - log->TimeOf(EventID::ZeusDie), 1.0, 0.03);
    EXPECT_EQ(guards, 3) << "the boss's three strikes each met the hero's guard";
    // The hero struck from the column in front of the boss.
    EXPECT_EQ(hero->Position(), staging->targetCol->neoPointTf->Position());
    const core::TileBlock* block = hero->currentTileBlockOn.Get();
    // The score is the hero's power without its fraction, plus 2 for each neighbouring block, plus
    // 2. From 120 up it pays the full 100, below that a share rounded down: power 20 with three
    // neighbours gives 28, and 2800 / 120 pays 23.
    const int s = static_cast<int>(hero->point) + 2 * static_cast<int>(block->neighborTileBlocks.size()) + 2;
    EXPECT_EQ(progress::Config::CoinVsZeus, s >= 120 ? 100 : 100 * s / 120);
    // Runs on well past the end, so a second GameOver would show up in the count.
    t.Advance(3);
    EXPECT_EQ(log->Count(EventID::GameOver), 1);
}

TEST_F(BattleZeusTest, AWonLevelWithoutTheBattleEndsASecondLaterWithTheBoardInPlace) {
    Open(4);
    const double won = t.Now();
    Win();
    // Checked before any frame runs, so the celebration has to start within the end move itself.
    EXPECT_EQ(actors::PlayerController::instance->entityState, actors::EntityState::Victory);
    ASSERT_TRUE(t.RunUntil([&] { return log->Count(EventID::GameOver) > 0; }, 3));
    // Without a battle the second is counted from the win; in a battle it is counted from ZeusDie.
    EXPECT_NEAR(log->TimeOf(EventID::GameOver) - won, 1.0, 0.03);
    EXPECT_EQ(log->gameOver, std::vector<bool>{true});
    EXPECT_FALSE(staging->Staged());
    EXPECT_FALSE(staging->blurImg->Owner().ActiveSelf());
    EXPECT_TRUE(AnyBoardBlockActive());
}

}  // namespace
