// Particle systems: playing on activation, ending by themselves, stop actions, determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/draw/ParticleSystem.h"
#include "engine/draw/ParticleWorld.h"
#include "engine/data/Random.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The tests build small particle systems in a world, move its clock by hand and compare counts,
// states and positions with values worked out from the settings. Puff makes the standard system
// that the fixture's tests share, while the stop-action and seed tests build their own worlds.
// Time is the common thread: a system finishes once its duration and the lifetime of its particles
// have run out, and checks are placed on either side of such moments.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { t.BuildScene([](World&) {}); }

    // A one-second puff: a burst of 5 and 10 per second, each living half a second.
    ParticleSystem* Puff(bool active = true) {
        SceneObject* o = t.world.CreateObject("puff");
        // The active state is set before the system is added, so an inactive puff has no chance to
        // start playing early.
        o->SetActive(active);
        auto* ps = o->AddBehaviour<ParticleSystem>();
        ps->duration = 1;
        ps->startLifetime = 0.5f;
        ps->emissionRate = 10;
        ps->burstCount = 5;
        ps->startSpeed = 2;
        ps->shapeRadius = 0.25f;
        return ps;
    }

    testing_support::TestWorld t;
};

TEST_F(ParticleTest, PlaysWhenItsObjectBecomesActive) {
    ParticleSystem* ps = Puff(/*active*/ false);
    t.Frames(3);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Owner().SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 5u) << "the burst comes out at once";
    t.Advance(0.25);
    // The burst moves outward from within the shape radius: 0.5 travelled by now.
    ASSERT_GE(ps->ParticleCount(), 5u);
    // At speed 2 for 0.25 s a particle covers 0.5, and the limit of 0.49 leaves room for rounding.
    for (size_t i = 0; i < 5; ++i) EXPECT_GT(ps->Particles()[i].position.XY().Length(), 0.49f);
    ps->Owner().SetActive(false);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(ps->ParticleCount(), 0u);
    ps->Owner().SetActive(true);
    EXPECT_TRUE(ps->IsPlaying()) << "plays again on every activation";
}

TEST_F(ParticleTest, EndsByItselfAfterDurationPlusLifetimeAndIsDueThen) {
    ParticleSystem* ps = Puff();
    const double start = t.world.Time().unscaledTime;
    // A particle emitted right at the end of the 1 s duration may live another 0.5 s, hence 1.5 s
    // after the start.
    EXPECT_DOUBLE_EQ(t.world.Particles().NextDue(t.world), start + 1.5);
    EXPECT_TRUE(t.RunUntil([ps] { return !ps->IsAlive(); }, 5, /*jump*/ true));
    EXPECT_NEAR(t.world.Time().unscaledTime - start, 1.5, 1e-6);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0u);
    // Infinity means that no system has anything left to wait for.
    EXPECT_TRUE(std::isinf(t.world.Particles().NextDue(t.world)));
}

TEST_F(ParticleTest, EmissionDoesNotDependOnFrameLength) {
    ParticleSystem* fine = Puff();
    // Stopping at 0.45 s keeps clear of both the emission times and 0.5 s, when the burst dies.
    t.Advance(0.45, 1.0 / 60.0);
    // The burst of 5 and the rate's emissions at 0.1, 0.2, 0.3 and 0.4 s.
    EXPECT_EQ(fine->ParticleCount(), 9u);

    testing_support::TestWorld jump;
    jump.BuildScene([](World&) {});
    // Speed and radius are left out because they do not affect the count. The duration keeps its
    // default, which must outlast the 0.85 s simulated below.
    auto* coarse = jump.world.CreateObject("puff")->AddBehaviour<ParticleSystem>();
    coarse->startLifetime = 0.5f;
    coarse->emissionRate = 10;
    coarse->burstCount = 5;
    jump.Frame(0.45);
    EXPECT_EQ(coarse->ParticleCount(), 9u) << "one long frame emits what many short ones do";
    jump.Frame(0.4);  // at 0.85 s: the burst and those from 0.1 to 0.3 have died
    // Emissions at 0.4, 0.5, 0.6, 0.7 and 0.8 s are still within their half second at 0.85 s,
    // which makes five.
    EXPECT_EQ(coarse->ParticleCount(), 5u);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutAndLoopingKeepsPlaying) {
    ParticleSystem* once = Puff();
    ParticleSystem* loop = Puff();
    loop->looping = true;
    t.Advance(0.2);
    once->Stop();
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(once->IsAlive());
    const size_t before = once->ParticleCount();
    t.Advance(0.2);
    EXPECT_LE(once->ParticleCount(), before) << "no new ones after Stop";
    // The last particle can date from the stop at 0.2 s and so is dead by 0.7 s. The clock now
    // reads 0.8 s.
    t.Advance(0.4);
    EXPECT_FALSE(once->IsAlive());
    t.Advance(5.45);  // a quarter second into the seventh cycle
    EXPECT_TRUE(loop->IsPlaying());
    // A looping system has no end of its own, so its finish time is infinite.
    EXPECT_TRUE(std::isinf(loop->FinishTime()));
    // Every second a fresh burst of 5 plus the rate, all living half a second.
    EXPECT_GE(loop->ParticleCount(), 5u);
}

// One row per stop action, with the state expected after the system has finished. The active
// column is not looked at when alive is false.
struct StopActionCase {
    const char* label;
    ParticleSystem::StopAction action;
    bool active;
    bool alive;
};

class ParticleStopActionTest : public ::testing::TestWithParam<StopActionCase> {};

TEST_P(ParticleStopActionTest, AppliedOnceTheSystemFinishes) {
    const StopActionCase& c = GetParam();
    testing_support::TestWorld t;
    t.BuildScene([](World&) {});
    SceneObject* o = t.world.CreateObject("effect");
    // The Ref can tell that the object is gone, which the raw pointer cannot.
    Ref<SceneObject> ref(o);
    auto* ps = o->AddBehaviour<ParticleSystem>();
    ps->stopAction = c.action;
    ps->duration = 0.5f;
    // Half a second of duration plus half a second of lifetime finishes at 1.0 s, between the
    // checks at 0.9 and 1.1 s.
    ps->startLifetime = 0.5f;
    t.Advance(0.9);
    EXPECT_TRUE(o->ActiveSelf()) << "not before it finishes";
    t.Advance(0.2);
    ASSERT_EQ(ref.Alive(), c.alive);
    // After Destroy the pointer o dangles, so it is followed only when the object lives.
    if (c.alive) {
        EXPECT_EQ(o->ActiveSelf(), c.active);
    }
}

INSTANTIATE_TEST_SUITE_P(Particle, ParticleStopActionTest,
                         ::testing::Values(StopActionCase{"None", ParticleSystem::StopAction::None, true, true},
                                           StopActionCase{"Disable", ParticleSystem::StopAction::Disable, false, true},
                                           StopActionCase{"Destroy", ParticleSystem::StopAction::Destroy, false, false}),
                         [](const ::testing::TestParamInfo<StopActionCase>& param) { return std::string(param.param.label); });

std::vector<Particle> RunWithSeed(std::uint64_t seed) {
    testing_support::TestWorld t;
    // Seeding comes before the scene is built, so that the whole run draws from the chosen seed.
    t.world.Rng().Seed(seed);
    t.BuildScene([](World& w) {
        auto* ps = w.CreateObject("sparks")->AddBehaviour<ParticleSystem>();
        ps->burstCount = 8;
        ps->emissionRate = 30;
        ps->shapeRadius = 1;
        ps->gravity = 9.8f;
        ps->startLifetime = 2;
    });
    t.Advance(0.5);
    // The particles are returned by value because the world ends with this function.
    return t.world.FindObjectOfType<ParticleSystem>()->Particles();
}

TEST(ParticleDeterminismTest, SameSeedSameParticles) {
    const std::vector<Particle> a = RunWithSeed(42), b = RunWithSeed(42), other = RunWithSeed(43);
    // Equal sizes are required before the loop, which indexes b by the length of a.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        if (i < other.size() && !(a[i].position == other[i].position)) differs = true;
    }
    EXPECT_TRUE(differs) << "another seed scatters them otherwise";
    // Gravity pulled every one down from where its launch would have taken it.
    for (const Particle& p : a) EXPECT_LT(p.velocity.y, 9.8f * -p.age + 1.0f + 1e-4f);
}

}  // namespace
