// The effect controller: effects taken from the pool at their source, the pause in place, the
// flight into the target, the return to the pool, and what stops a flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/draw/ParticleSystem.h"
#include "services/EffectController.h"
#include "services/EffectTemplates.h"
#include "services/ObjectPool.h"
#include "support/TestWorld.h"

using namespace engine;
using services::EffectController;
using services::EffectType;

namespace {

// Runs the effect controller in a small scene with a pool, a game controller, a hero and a
// template in each of its fields, and watches the returned objects over counted frames. An effect
// with a flight waits at its source, moves to its target and is then switched off under the pool's
// object. A flight is a running routine, so flights are counted against the number of routines
// that ran once the scene was built. SetUp puts the game into the Playing state after the build,
// because a flight ends in the other states tried here.
TemplatePtr Effect(const std::string& name, float duration, float lifetime, float rate) {
    services::EffectDescription d;
    d.name = name;
    d.duration = duration;
    d.lifetime = lifetime;
    d.count = 6;
    d.rate = rate;
    return services::EffectTemplates::MakeEffectTemplate(d);
}

class EffectControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.BuildScene([this](World& w) {
            // One copy of each is asked for in advance, so a second effect of the same template,
            // wanted while the first is still out, goes beyond the prepared stock.
            w.CreateObject("ObjectPool")->AddBehaviour<services::ObjectPool>()->SetPrefAmount({{soul, 1}, {flare, 1}});
            game = w.CreateObject("GameController")->AddBehaviour<core::GameController>();
            hero = w.CreateObject("Hero");
            hero->SetPosition(heroAt);
            effects = w.CreateObject("EffectController")->AddBehaviour<EffectController>();
            effects->effectPfs.Set(EffectType::Ignite, flare);
            effects->enemyDiePf = soul;
            // Pointers to the fields let one loop give each its own template, named Fx0 to Fx7.
            // The different names later show which field a shortcut has read.
            TemplatePtr* fields[] = {&effects->getWeaponPf, &effects->getXpowerPf, &effects->getItemPf,
                                     &effects->getSoulPf,   &effects->getGoldPf,   &effects->getPoisonPf,
                                     &effects->getHurtPf,   &effects->getFireTouchPf};
            int i = 0;
            for (TemplatePtr* field : fields) *field = Effect("Fx" + std::to_string(i++), 0.5f, 0.3f, 0);
        });
        game->currentGameState = core::GameState::Playing;
        // Taken last, so routines started by the scene itself are not counted as flights.
        routinesBefore = t.world.RunningRoutineCount();
    }

    // The subtraction is unsigned: if a routine from the baseline ended, the result would wrap to
    // a huge number and not go below zero.
    size_t Flights() const { return t.world.RunningRoutineCount() - routinesBefore; }
    SceneObject& PoolObject() { return services::ObjectPool::Instance()->Owner(); }
    // Compares x and y only, with room for rounding in the steps of a flight.
    static void ExpectAt(const SceneObject& o, Vector3 p) {
        EXPECT_NEAR(o.Position().x, p.x, 1e-4);
        EXPECT_NEAR(o.Position().y, p.y, 1e-4);
    }

    const Vector3 heroAt{3, 2, 0};
    const Vector3 enemyAt{0, 0, 0};
    // A trailing effect that outlasts the pause in place, and a short flare.
    TemplatePtr soul = Effect("FxSoul", 1.2f, 0.3f, 30);
    TemplatePtr flare = Effect("FxFlare", 0.2f, 0.3f, 0);
    testing_support::TestWorld t;
    Ref<core::GameController> game;
    Ref<EffectController> effects;
    Ref<SceneObject> hero;
    size_t routinesBefore = 0;
};

TEST_F(EffectControllerTest, AnEnemysSoulBurstsInPlaceThenFliesIntoTheHeroAndReturnsToThePool) {
    SceneObject* fx = effects->GenEnemyDie(enemyAt, hero.Get());
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Name(), "FxSoul");
    ExpectAt(*fx, enemyAt);
    EXPECT_TRUE(fx->GetBehaviour<ParticleSystem>()->IsPlaying());
    EXPECT_EQ(Flights(), 1u);

    t.Frames(41);  // 0.68 s: still in place
    ExpectAt(*fx, enemyAt);
    int frames = 41;
    // An exact comparison works because the position is not touched during the pause. The limit of
    // 60 frames ends the loop if the effect never moves.
    while (fx->Position() == enemyAt && frames < 60) {
        t.Frame();
        ++frames;
    }
    // The pause of 0.7 s is 42 frames. A tolerance of one and a half frames accepts a first move
    // seen at frame 42 or 43, so rounding in the summed frame times does no harm.
    EXPECT_NEAR(frames / 60.0, 0.7, 1.5 / 60);
    // The first step covers dt * 20 of the way: a third of it at 60 frames per second.
    ExpectAt(*fx, enemyAt + (heroAt - enemyAt) * (20.0f / 60.0f));

    Vector3 last = fx->Position();
    // The position is recorded only while the effect is active, so the distance below is measured
    // before the return to the pool could change anything.
    ASSERT_TRUE(t.RunUntil([&] {
        if (fx->ActiveSelf()) last = fx->Position();
        return !fx->ActiveSelf();
    }, 3));
    EXPECT_LT(Vector3::Distance(last, heroAt), 1e-3f);
    // The parent alone would not prove the return, since an effect left lying active sits under
    // the pool's object too. Being switched off, awaited above, is the other half.
    EXPECT_EQ(fx->Parent(), &PoolObject());
    EXPECT_EQ(Flights(), 0u);
    // Pooled, so the next death reuses the same copy.
    EXPECT_EQ(effects->GenEnemyDie(enemyAt, hero.Get()), fx);
}

TEST_F(EffectControllerTest, TheKeyFlareStaysWhereItWasAndASecondKeyGetsAnotherCopy) {
    SceneObject* first = effects->GenEffect(EffectType::Ignite, {1, 1, 0}, nullptr);
    ASSERT_NE(first, nullptr);
    // Without a target GenEffect starts no routine, so nothing will move this effect or give it
    // back.
    EXPECT_EQ(Flights(), 0u);
    // The first flare is still out after these frames, so the one prepared copy is taken and the
    // pool has to supply another.
    t.Frames(5);
    SceneObject* second = effects->GenEffect(EffectType::Ignite, {2, 1, 0}, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Far past the flare's 0.2 of duration plus 0.3 of lifetime, so its particles are gone while
    // the object stays active.
    t.Advance(2);
    // No routine gives it back: it stays active where it burst until the scene changes.
    EXPECT_TRUE(first->ActiveSelf());
    ExpectAt(*first, {1, 1, 0});
    EXPECT_FALSE(first->GetBehaviour<ParticleSystem>()->IsAlive());
    services::ObjectPool::Instance()->ReleaseAll();
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
}

TEST_F(EffectControllerTest, WhenPlayEndsMidFlightTheEffectStaysWhereItIsStillPlaying) {
    SceneObject* fx = effects->GenEnemyDie(enemyAt, hero.Get());
    // 46 frames are about 0.77 s: past the pause and a few steps into the flight, but not yet at
    // its end.
    t.Frames(46);
    // Makes sure the flight has begun. Otherwise the checks below would hold for an effect that
    // never left its source.
    ASSERT_NE(fx->Position(), enemyAt);
    game->currentGameState = core::GameState::Win;
    t.Frame();  // the routine's last step, then its state test ends it
    const Vector3 stopped = fx->Position();
    EXPECT_EQ(Flights(), 0u);
    t.Frames(10);
    // By now 46 + 1 + 10 = 57 frames have run, 0.95 s, which is within the soul's duration of 1.2,
    // so it must still be emitting.
    EXPECT_TRUE(fx->GetBehaviour<ParticleSystem>()->IsPlaying());
    t.Advance(2);
    ExpectAt(*fx, stopped);
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_EQ(fx->Parent(), &PoolObject());
}

TEST_F(EffectControllerTest, StopAllCorsFreezesEveryFlightAtOnce) {
    SceneObject* a = effects->GenEnemyDie(enemyAt, hero.Get());
    SceneObject* b = effects->GenGetSoul({-1, 0, 0}, hero.Get());
    // 44 frames are about 0.73 s, just past the pause of 0.7 s, so the flights are cut off in
    // motion.
    t.Frames(44);
    const Vector3 aAt = a->Position(), bAt = b->Position();
    effects->StopAllCors();
    EXPECT_EQ(Flights(), 0u);
    t.Advance(1);
    ExpectAt(*a, aAt);
    ExpectAt(*b, bAt);
    // Stopping the routines also drops the step that would have given the effects back, so both
    // remain active.
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(EffectControllerTest, AFlightStartedOutsidePlayEndsAtOnceAndLeavesTheEffectInPlace) {
    game->currentGameState = core::GameState::None;
    SceneObject* fx = effects->GenEnemyDie(enemyAt, hero.Get());
    ASSERT_NE(fx, nullptr);
    // No frame has run since the request, so the routine must have met the state test and ended
    // inside the call that started it.
    EXPECT_EQ(Flights(), 0u);
    t.Advance(3);
    ExpectAt(*fx, enemyAt);
    EXPECT_TRUE(fx->ActiveSelf());
}

TEST_F(EffectControllerTest, AMovingTargetIsFollowedAndADestroyedOneStopsTheFlightWhereItIs) {
    // A target of its own, so that it can be destroyed while the hero stays for the other flight.
    SceneObject* decoy = t.world.CreateObject("Decoy");
    decoy->SetPosition({-4, 0, 0});
    SceneObject* follows = effects->GenEnemyDie(enemyAt, hero.Get());
    SceneObject* orphan = effects->GenGetWeapon(enemyAt, decoy);
    ASSERT_NE(orphan, nullptr);
    t.Frames(43);
    hero->SetPosition({-3, 2, 0});
    decoy->Destroy();
    // Lets the destruction take effect before the resting position is read.
    t.Frame();
    const Vector3 orphanAt = orphan->Position();
    // This brings the run to 43 + 1 + 20 = 64 frames, about 1.07 s. The soul lasts 1.2, so the
    // follower has not been pooled when its distance is measured.
    t.Frames(20);
    EXPECT_LT(Vector3::Distance(follows->Position(), {-3, 2, 0}), 1e-2f);
    ExpectAt(*orphan, orphanAt);
    // Its particles end within the run, and it goes back all the same.
    ASSERT_TRUE(t.RunUntil([&] { return !orphan->ActiveSelf(); }, 2));
    EXPECT_EQ(orphan->Parent(), &PoolObject());
}

TEST_F(EffectControllerTest, EachShortcutUsesItsOwnTemplateFromTheSourceAndFlies) {
    using Gen = SceneObject* (EffectController::*)(Vector3, SceneObject*);
    // Pairs a template field with the method that should read it, both as pointers to members, so
    // one loop covers all the shortcuts.
    struct Case {
        const char* name;
        TemplatePtr EffectController::*pf;
        Gen gen;
    };
    const Case cases[] = {
        {"GenEnemyDie", &EffectController::enemyDiePf, &EffectController::GenEnemyDie},
        {"GenGetWeapon", &EffectController::getWeaponPf, &EffectController::GenGetWeapon},
        {"GenGetXPower", &EffectController::getXpowerPf, &EffectController::GenGetXPower},
        {"GenGetItem", &EffectController::getItemPf, &EffectController::GenGetItem},
        {"GenGetSoul", &EffectController::getSoulPf, &EffectController::GenGetSoul},
        {"GenGetGold", &EffectController::getGoldPf, &EffectController::GenGetGold},
        {"GenFireTouch", &EffectController::getFireTouchPf, &EffectController::GenFireTouch},
        {"GenHurt", &EffectController::getHurtPf, &EffectController::GenHurt},
        {"GenPoison", &EffectController::getPoisonPf, &EffectController::GenPoison},
    };
    EffectController& c = *effects;
    size_t flights = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The source moves one unit along x with each row, so an effect left at an earlier row's
        // source would fail the position check.
        const Vector3 source{static_cast<float>(flights), -1, 0};
        SceneObject* fx = (c.*k.gen)(source, hero.Get());
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->Name(), (c.*k.pf)->Name());
        ExpectAt(*fx, source);
        EXPECT_FLOAT_EQ(fx->Rotation(), 0.0f);
        // No frame runs inside the loop, so no flight can end and the count rises by exactly one
        // per row.
        EXPECT_EQ(Flights(), ++flights);
    }
    // Templates with a flying routine fly even without a target; they are pooled when done.
    SceneObject* alone = c.GenHurt({5, 5, 0}, nullptr);
    EXPECT_EQ(Flights(), flights + 1);
    ASSERT_TRUE(t.RunUntil([&] { return !alone->ActiveSelf(); }, 2));
    // With no target there was nowhere to fly: it waited out its particles at the source and was
    // pooled from there.
    ExpectAt(*alone, {5, 5, 0});
}

TEST_F(EffectControllerTest, AMissingTemplateOrPoolShowsNothing) {
    effects->effectPfs = services::EffectPfs();
    effects->enemyDiePf = nullptr;
    EXPECT_EQ(effects->GenEffect(EffectType::Ignite, enemyAt, hero.Get()), nullptr);
    EXPECT_EQ(effects->GenEnemyDie(enemyAt, hero.Get()), nullptr);
    EXPECT_EQ(Flights(), 0u);
    services::ObjectPool::Instance()->Owner().Destroy();
    t.Frame();
    // This template is still set, unlike the two cleared above, so the null result comes from the
    // pool being gone.
    EXPECT_EQ(effects->GenGetWeapon(enemyAt, hero.Get()), nullptr);
}

TEST_F(EffectControllerTest, TheInstanceBelongsToTheGameScene) {
    EXPECT_EQ(EffectController::instance, effects.Get());
    t.world.RegisterScene("Menu", [](World& w) { w.CreateObject("Menu"); });
    t.world.LoadScene("Menu");
    t.Frame();
    // The static pointer has to be cleared along with its scene, or later callers would reach a
    // controller that no longer exists.
    EXPECT_EQ(EffectController::instance, nullptr);
}

}  // namespace
