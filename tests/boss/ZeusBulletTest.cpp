// What of the boss hits the hero: the hero guards on contact, and only a pooled projectile goes
// back to the pool.
#include <gtest/gtest.h>

#include "BossScene.h"
#include "engine/scene/World.h"
#include "services/ObjectPool.h"

namespace {

using actors::EntityState;

class ZeusBulletTest : public ::testing::Test {
protected:
    boss_test::BossScene b;

    // Moves the strike's object onto `where` and lets the contact be found.
    void Touch(engine::Vector3 where) {
        // The boss hides its strike at the start, so it has to be switched on before it can touch
        // anything. The frame comes last because the contact is only found while the world runs.
        b.strike->Owner().SetActive(true);
        b.strike->Owner().SetPosition(where);
        b.s.t.Frame();
    }
};

TEST_F(ZeusBulletTest, TheHeroGuardsWhenTheStrikeTouchesIt) {
    b.Build();
    Touch(b.hero->Position());
    EXPECT_EQ(b.hero->entityState, EntityState::Guard);
    EXPECT_EQ(b.hero->skeletonAnimation->AnimationName(), "guard");
    EXPECT_TRUE(b.strike->Owner().ActiveSelf()) << "the strike is not a pooled projectile";
}

TEST_F(ZeusBulletTest, ContactsWithAnythingButTheHeroAreIgnored) {
    b.Build();
    // The strike still lands right on the hero here; with the tag changed, the position alone must
    // not cause a guard.
    b.hero->Owner().SetTag("Untagged");
    Touch(b.hero->Position());
    Touch(b.s.At(1, 0)->Position());
    EXPECT_NE(b.hero->entityState, EntityState::Guard);
}

TEST_F(ZeusBulletTest, APooledProjectileGoesBackToThePoolOnTheHero) {
    b.Build();
    services::ObjectPool* pool = b.s.t.world.CreateObject("Pool")->AddBehaviour<services::ObjectPool>();
    ASSERT_EQ(services::ObjectPool::Instance(), pool);
    // The scene builds the strike with type 2, which stays where it is after a hit. Type 1 is the
    // one that returns to the pool, seen below as an inactive object parented to it.
    b.bullet->bulletType = 1;
    Touch(b.hero->Position());
    EXPECT_EQ(b.hero->entityState, EntityState::Guard);
    EXPECT_FALSE(b.strike->Owner().ActiveSelf());
    EXPECT_EQ(b.strike->Owner().Parent(), &pool->Owner());
}

TEST_F(ZeusBulletTest, SetupLaunchesAlongTheDirectionAndFacesIt) {
    b.Build();
    b.strike->Owner().SetActive(true);
    b.strike->Owner().SetPosition({-5, -5, 0});
    // Speed is set before Setup, which turns it into a velocity. At 4 units a second, half a
    // second carries the strike from y = -5 to -3.
    b.bullet->speed = 4;
    b.bullet->Setup({0, 1});
    EXPECT_NEAR(b.strike->Owner().Rotation(), 90, 1e-3);
    EXPECT_EQ(b.bullet->Velocity(), engine::Vector2(0, 4));
    b.s.t.Advance(0.5);
    EXPECT_NEAR(b.strike->Position().y, -3, 0.05);
    EXPECT_NEAR(b.strike->Position().x, -5, 1e-4);
}

}  // namespace
