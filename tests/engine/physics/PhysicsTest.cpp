// Point queries (order, what is excluded, transformed shapes), shape overlaps and trigger contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Scenes of simple colliders are built and then examined in two ways: by point and shape queries,
// which answer at once, and by trigger contacts, which are found while frames run. Names turns
// query results into object names, and ContactLog writes the contacts it hears into the fixture's
// log, so both can be compared as lists of strings. Order is part of the expected result, because
// queries and contacts follow the order in which colliders were created. Table-driven cases cover
// transformed boxes and pairs of shapes without needing frames.
std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> out;
    for (const Collider2D* c : hits) out.push_back(c->Name());
    return out;
}

// Writes "<object>:<other object>" for every trigger contact its object hears.
class ContactLog : public Behaviour {
public:
    // Points at a list owned by the test. When null, contacts are not recorded but react still
    // runs.
    std::vector<std::string>* log = nullptr;
    // Optional extra step for tests that change the scene from inside the callback.
    std::function<void(Collider2D&)> react;

protected:
    void OnTriggerEnter(Collider2D& other) override {
        // The entry is written before react runs, because react may destroy or deactivate objects.
        if (log) log->push_back(Name() + ":" + other.Name());
        if (react) react(other);
    }
};

// Gives each test an empty running scene and one shared log. Box and Body attach a ContactLog to
// what they create, so both sides of a contact can be recorded.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { t.BuildScene([](World&) {}); }

    // Makes a collider without a body, so two of these never produce a contact with each other,
    // even when one is a trigger.
    BoxCollider2D* Box(const std::string& name, Vector3 at, Vector2 size = {1, 1}, bool trigger = false) {
        SceneObject* o = t.world.CreateObject(name);
        o->SetPosition(at);
        auto* box = o->AddBehaviour<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddBehaviour<ContactLog>()->log = &log;
        return box;
    }
    // Adds a body to a box, which lets it take part in contacts. It returns the object, since
    // tests move that and not the collider.
    SceneObject* Body(const std::string& name, Vector3 at, bool trigger = false) {
        BoxCollider2D* box = Box(name, at, {1, 1}, trigger);
        box->Owner().AddBehaviour<Rigidbody2D>();
        return box->OwnerPtr();
    }
    std::vector<std::string> Query(Vector2 p) { return Names(t.world.Physics().OverlapPointAll(p)); }

    testing_support::TestWorld t;
    std::vector<std::string> log;
};

TEST_F(PhysicsTest, PointQueryListsCollidersInCreationOrderWhateverTheEnableOrder) {
    BoxCollider2D* a = Box("a", {0, 0});
    BoxCollider2D* b = Box("b", {0.2f, 0});
    SceneObject* c = t.world.CreateObject("c");
    // With radius 1 the circle covers the query point (0.1, 0.1), as do the unit boxes centred at
    // x 0 and 0.2.
    c->AddBehaviour<CircleCollider2D>()->radius = 1;
    Box("far", {5, 5});
    // Switched off and back on: it rejoins at its creation place, not at the end.
    a->Owner().SetActive(false);
    b->SetEnabled(false);
    EXPECT_EQ(Query({0.1f, 0.1f}), (std::vector<std::string>{"c"}));
    b->SetEnabled(true);
    a->Owner().SetActive(true);
    EXPECT_EQ(Query({0.1f, 0.1f}), (std::vector<std::string>{"a", "b", "c"}));
    // The single-point query gives the first entry of the full list.
    EXPECT_EQ(t.world.Physics().OverlapPoint({0.1f, 0.1f}), a);
    EXPECT_TRUE(Query({3, 3}).empty());
}

TEST_F(PhysicsTest, InactiveParentsDisabledAndDestroyedCollidersAreNotFound) {
    SceneObject* parent = t.world.CreateObject("parent");
    SceneObject* child = t.world.CreateObject("child", parent);
    child->AddBehaviour<BoxCollider2D>();
    BoxCollider2D* doomed = Box("doomed", {0, 0});
    Box("kept", {0, 0}, {1, 1}, /*trigger*/ true);
    parent->SetActive(false);
    doomed->Owner().Destroy();
    t.Frame();
    EXPECT_EQ(Query({0, 0}), (std::vector<std::string>{"kept"})) << "triggers are found too";
    parent->SetActive(true);
    // The child was created before kept, so it takes its place ahead of it on return.
    EXPECT_EQ(Query({0, 0}), (std::vector<std::string>{"child", "kept"}));
}

// The rotation, in degrees, goes on the parent, while scale and offset belong to the child and its
// box. The point is in world space.
struct TransformedPointCase {
    const char* label;
    float rotation;
    Vector3 scale;
    Vector2 offset;
    Vector2 point;
    bool inside;
};

class PhysicsTransformedBoxTest : public ::testing::TestWithParam<TransformedPointCase> {};

TEST_P(PhysicsTransformedBoxTest, BoxFollowsItsObjectAndParent) {
    const TransformedPointCase& c = GetParam();
    testing_support::TestWorld t;
    t.BuildScene([](World&) {});
    // A parent moved and turned, so the child's world transform is a composition.
    SceneObject* parent = t.world.CreateObject("parent");
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(c.rotation);
    SceneObject* o = t.world.CreateObject("box", parent);
    // The child's scale applies before the parent's turn. A height of 1 scaled by 3 and turned by
    // 90 degrees reaches 1.5 sideways, so x = 11.4 is still inside.
    o->SetLocalScale(c.scale);
    auto* box = o->AddBehaviour<BoxCollider2D>();
    box->size = {2, 1};
    // The offset is scaled and turned with the object. An offset of (2, 0) under a 90 degree turn
    // puts the centre at (10, 2), and (1, 0) under a scale of -1 puts it at (9, 0).
    box->offset = c.offset;
    // For the 45 degree cases, (0.6, 0.6) from the centre lies 0.85 along the long axis, inside
    // its half length of 1. (0.9, -0.1) lies 0.71 across it, beyond the half width of 0.5.
    EXPECT_EQ(box->OverlapPoint(c.point), c.inside);
    // The world query must agree with the collider's own answer, and the box is the only collider
    // here.
    EXPECT_EQ(t.world.Physics().OverlapPointAll(c.point).size(), c.inside ? 1u : 0u);
}

// The box is 2 wide, 1 tall, centred on (10, 0) before any turn.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsTransformedBoxTest,
    ::testing::Values(TransformedPointCase{"PlainInsideLong", 0, {1, 1, 1}, {}, {10.9f, 0.4f}, true},
                      TransformedPointCase{"PlainOutsideShort", 0, {1, 1, 1}, {}, {10.2f, 0.6f}, false},
                      TransformedPointCase{"EdgeCounts", 0, {1, 1, 1}, {}, {11, 0.5f}, true},
                      TransformedPointCase{"TurnedLongSideIsUp", 90, {1, 1, 1}, {}, {10.4f, 0.9f}, true},
                      TransformedPointCase{"TurnedShortSideIsAcross", 90, {1, 1, 1}, {}, {10.9f, 0.2f}, false},
                      TransformedPointCase{"ScaledTaller", 0, {1, 3, 1}, {}, {10.2f, 1.4f}, true},
                      TransformedPointCase{"ScaledNarrower", 0, {0.5f, 1, 1}, {}, {10.7f, 0}, false},
                      TransformedPointCase{"TurnedAndScaled", 90, {1, 3, 1}, {}, {11.4f, 0}, true},
                      TransformedPointCase{"OffsetTurnsWithObject", 90, {1, 1, 1}, {2, 0}, {10, 2}, true},
                      TransformedPointCase{"MirroredStillWorks", 0, {-1, 1, 1}, {1, 0}, {9.5f, 0}, true},
                      TransformedPointCase{"Diagonal", 45, {1, 1, 1}, {}, {10.6f, 0.6f}, true},
                      TransformedPointCase{"DiagonalCorner", 45, {1, 1, 1}, {}, {10.9f, -0.1f}, false}),
    [](const ::testing::TestParamInfo<TransformedPointCase>& param) { return std::string(param.param.label); });

// Two shapes already in world space and whether they should overlap.
struct OverlapCase {
    const char* label;
    Shape2D a;
    Shape2D b;
    bool overlap;
};

// The third argument is half the side, so Square(0, 0, 0.5f) has sides of length 1.
Shape2D Square(float x, float y, float half) {
    return Shape2D::ConvexHull({{x - half, y - half}, {x + half, y - half}, {x + half, y + half}, {x - half, y + half}});
}

class PhysicsOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PhysicsOverlapTest, ShapesOverlapBothWaysRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Shape2D::Overlap(c.a, c.b), c.overlap);
    // The answer must not depend on which shape is passed first.
    EXPECT_EQ(Shape2D::Overlap(c.b, c.a), c.overlap);
}

// Shared edges do not count as overlap: the touching boxes meet at x = 0.5 and expect false.
// Against the corner (0.5, 0.5), a circle of radius 0.5 at (0.9, 0.9) is 0.57 away and misses,
// while one at (0.7, 0.7) is 0.28 away and hits. A hull of two points has no area, so it overlaps
// nothing even when it crosses the square.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsOverlapTest,
    ::testing::Values(
        OverlapCase{"BoxesApart", Square(0, 0, 0.5f), Square(2, 0, 0.5f), false},
        OverlapCase{"BoxesOverlap", Square(0, 0, 0.5f), Square(0.9f, 0.9f, 0.5f), true},
        OverlapCase{"BoxesOnlyTouch", Square(0, 0, 0.5f), Square(1, 0, 0.5f), false},
        OverlapCase{"BoxInsideBox", Square(0, 0, 2), Square(0.5f, 0.5f, 0.1f), true},
        // A diamond whose bounds meet the square's corner region but whose edge passes it by.
        OverlapCase{"DiamondMissesCorner", Shape2D::ConvexHull({{1.6f, 0}, {2.3f, 0.7f}, {1.6f, 1.4f}, {0.9f, 0.7f}}),
                    Square(0, 0, 0.5f), false},
        OverlapCase{"CirclesApart", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2.5f, 0}, 1), false},
        OverlapCase{"CirclesOverlap", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({1.5f, 1}, 1), true},
        OverlapCase{"CircleNearBoxCornerMisses", Shape2D::Circle({0.9f, 0.9f}, 0.5f), Square(0, 0, 0.5f), false},
        OverlapCase{"CircleOverBoxCorner", Shape2D::Circle({0.7f, 0.7f}, 0.5f), Square(0, 0, 0.5f), true},
        OverlapCase{"CircleAgainstBoxSide", Shape2D::Circle({0.9f, 0}, 0.5f), Square(0, 0, 0.5f), true},
        // The notch of a concave outline is filled in by the hull.
        OverlapCase{"ConcaveNotchIsFilled",
                    Shape2D::ConvexHull({{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}}), Shape2D::Circle({0, 0.8f}, 0.1f),
                    true},
        OverlapCase{"FlatShapeNeverOverlaps", Shape2D::ConvexHull({{-1, 0}, {1, 0}}), Square(0, 0, 0.5f), false}),
    [](const ::testing::TestParamInfo<OverlapCase>& param) { return std::string(param.param.label); });

TEST_F(PhysicsTest, PolygonAndCircleCollidersAnswerPointsInWorldSpace) {
    SceneObject* o = t.world.CreateObject("tri");
    o->SetPosition({4, 0, 0});
    o->SetLocalScale({2, 2, 1});
    auto* tri = o->AddBehaviour<PolygonCollider2D>();
    // Scaled by 2 and moved to x = 4, the corners are (4, 0), (6, 0) and (4, 2). The point (5.1,
    // 1.1) is just past the slanted side, as 1.1 + 1.1 exceeds 2.
    tri->points = {{0, 0}, {1, 0}, {0, 1}};
    SceneObject* c = t.world.CreateObject("ball");
    c->SetPosition({-4, 0, 0});
    c->SetLocalScale({1, 3, 1});  // stays round, grown by the larger scale
    c->AddBehaviour<CircleCollider2D>()->radius = 0.5f;
    EXPECT_TRUE(tri->OverlapPoint({5.9f, 0.05f}));
    EXPECT_FALSE(tri->OverlapPoint({5.1f, 1.1f}));
    EXPECT_EQ(Query({-4, 1.4f}), (std::vector<std::string>{"ball"}));
    // The radius is 0.5 times 3, so 1.5 in all directions. This point is 1.4 away along x, where
    // the object's own scale is only 1.
    EXPECT_EQ(Query({-2.6f, 0}), (std::vector<std::string>{"ball"}));
    const Bounds2D bounds = tri->Bounds();
    EXPECT_FLOAT_EQ(bounds.min.x, 4);
    EXPECT_FLOAT_EQ(bounds.max.y, 2);
}

// Moves its object by a fixed step every frame, as a tween or game code would.
class Walker : public Behaviour {
public:
    Vector3 step;

protected:
    // The step is added once per frame whatever the frame's length, so tests can count frames to
    // know the position.
    void OnUpdate() override { Owner().SetPosition(Owner().Position() + step); }
};

TEST_F(PhysicsTest, TriggerEnterFiresOnceWhenContactBeginsAndAgainOnlyAfterLeaving) {
    // The gate spans x from 2.5 to 3.5 and the hero reaches 0.5 to each side, so they overlap only
    // while the hero's x lies strictly between 2 and 4.
    Box("gate", {3, 0}, {1, 1}, /*trigger*/ true);
    SceneObject* hero = Body("hero", {0, 0});
    auto* walk = hero->AddBehaviour<Walker>();
    walk->step = {0.25f, 0, 0};
    t.Frames(4);  // x = 1.0: the boxes only touch at 2.5, still apart
    EXPECT_TRUE(log.empty());
    t.Frames(20);  // walks through the gate and out the other side (x = 6)
    // Both objects hear the one contact, the earlier created first. The many frames spent inside
    // add no further entries.
    EXPECT_EQ(log, (std::vector<std::string>{"gate:hero", "hero:gate"}));
    walk->step = {-0.25f, 0, 0};
    t.Frames(10);  // back inside (x = 3.5)
    EXPECT_EQ(log.size(), 4u);
    // A contact is counted once per pair, not once for each side that hears it.
    EXPECT_EQ(t.world.Physics().ContactCount(), 1u);
}

TEST_F(PhysicsTest, ContactsNeedABodyAndATrigger) {
    Box("static trigger", {0, 0}, {1, 1}, true);
    Box("static wall", {0.2f, 0}, {1, 1}, false);
    // This pair overlaps and has a body, but neither collider is a trigger.
    SceneObject* solid = Body("solid body", {10, 0}, /*trigger*/ false);
    Box("solid wall", {10.2f, 0});
    t.Frames(3);
    EXPECT_TRUE(log.empty()) << "no body in the first pair, no trigger in the second";
    // A body on a parent moves the colliders below it.
    SceneObject* carrier = t.world.CreateObject("carrier");
    carrier->AddBehaviour<Rigidbody2D>();
    SceneObject* rider = t.world.CreateObject("rider", carrier);
    rider->AddBehaviour<ContactLog>()->log = &log;
    rider->AddBehaviour<BoxCollider2D>();
    // Far from the other boxes, so that only the solid body moved here next can meet the rider.
    rider->SetPosition({20, 0, 0});
    t.Frame();
    solid->SetPosition({20.3f, 0, 0});  // a plain collider under a body meets the rider's plain box: nothing
    t.Frame();
    EXPECT_TRUE(log.empty());
    // Being a trigger can be switched on later. The rider now has both a trigger and a body above
    // it, so it meets the static trigger and the static wall, while those two still ignore each
    // other.
    rider->GetBehaviour<BoxCollider2D>()->isTrigger = true;
    rider->SetPosition({0.1f, 0, 0});
    t.Frame();
    // Pairs go in creation order of their earlier collider.
    EXPECT_EQ(log, (std::vector<std::string>{"static trigger:rider", "rider:static trigger", "static wall:rider",
                                              "rider:static wall"}));
}

TEST_F(PhysicsTest, TwoCollidersOfOneBodyNeverMeet) {
    SceneObject* hero = Body("hero", {0, 0}, true);
    // The feet have no body of their own and belong to the hero's. Both boxes are triggers and lie
    // on the same spot, so the shared body is the only thing keeping them apart.
    SceneObject* feet = t.world.CreateObject("feet", hero);
    feet->AddBehaviour<BoxCollider2D>()->isTrigger = true;
    feet->AddBehaviour<ContactLog>()->log = &log;
    t.Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, DestroyingOrDeactivatingInsideTriggerEnterIsSafe) {
    SceneObject* first = Body("first", {0, 0});
    // The heroes overlap each other throughout, but neither is a trigger, so they add nothing to
    // the log.
    SceneObject* second = Body("second", {0, 0.2f});
    // The coin is created after both heroes, so its pairs are handled in the heroes' order and the
    // first hero gets it.
    BoxCollider2D* coin = Box("coin", {5, 0}, {1, 1}, true);
    coin->Owner().SetTag("Coin");
    int collected = 0;
    for (SceneObject* hero : {first, second}) {
        // This is the listener that Box attached. It is fetched before the second one is added
        // below.
        ContactLog* heroLog = hero->GetBehaviour<ContactLog>();
        // Collects the coin, then hides itself, in the middle of the contact's dispatch.
        heroLog->react = [&collected, heroLog](Collider2D& other) {
            if (!other.CompareTag("Coin")) return;
            ++collected;
            // Destroying the coin here must silence its own callback for this pair as well as its
            // later pair with the second hero.
            other.Owner().Destroy();
            heroLog->Owner().SetActive(false);
        };
        // It writes to the same log, so a second "first:coin" entry would show that the hidden
        // object was still being called.
        hero->AddBehaviour<ContactLog>()->log = &log;  // a second listener on the hidden object
    }
    // Taken before the coin dies, so its end can be checked without touching the raw pointer.
    Ref<SceneObject> coinRef(coin->OwnerPtr());
    first->SetPosition({5, 0, 0});
    second->SetPosition({5, 0.2f, 0});
    t.Frame();
    EXPECT_EQ(collected, 1) << "the coin is gone for the second hero in the same step";
    EXPECT_EQ(log, (std::vector<std::string>{"first:coin"})) << "neither the hidden hero nor the dying coin hear more";
    EXPECT_FALSE(coinRef.Alive());
    EXPECT_FALSE(first->ActiveSelf());
    t.Frames(3);
    // The second hero covers y from -0.3 to 0.7 and so contains the point. The first is at the
    // same place but inactive, and the coin is gone.
    EXPECT_EQ(Query({5, 0}), (std::vector<std::string>{"second"}));
    EXPECT_EQ(collected, 1);
}

TEST_F(PhysicsTest, WithoutBodiesNothingIsTracked) {
    // Fifty triggers on one spot would make 1225 pairs, yet none is tracked, because a contact
    // needs a body on at least one side.
    for (int i = 0; i < 50; ++i) Box("b" + std::to_string(i), {0, 0}, {1, 1}, true);
    t.Frames(2);
    EXPECT_EQ(t.world.Physics().BodyCount(), 0u);
    EXPECT_EQ(t.world.Physics().ContactCount(), 0u);
    EXPECT_TRUE(log.empty());
}

}  // namespace
