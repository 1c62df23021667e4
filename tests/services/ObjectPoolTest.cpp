// The object pool: advance copies, handing out and taking back, growth with its error line,
// dead entries dropped lazily, and the one pool that lives across scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Log.h"
#include "services/ObjectPool.h"
#include "support/TestWorld.h"

using namespace engine;
using services::ObjectPool;
using services::PrefAmount;

namespace {

// Registers a Menu scene with the first pool and a Game scene that brings a second one, so tests
// can cross a scene load with a pool already alive. Log lines are captured because the pool
// reports its creation and its growth there.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sorts by level alone: errors go to one list and all other levels to the other.
        logId = Log::AddListener([this](LogLevel level, const std::string& line) {
            (level == LogLevel::Error ? errors : infos).push_back(line);
        });
        // Only registers the builder; nothing is created until Open loads the scene. The advance
        // list is read at that moment.
        t.world.RegisterScene("Menu", [this](World& w) {
            SceneObject* o = w.CreateObject("ObjectPool");
            o->AddBehaviour<ObjectPool>()->SetPrefAmount(advance);
            container = w.CreateObject("container");
        });
        t.world.RegisterScene("Game", [this](World& w) {
            secondPool = w.CreateObject("ObjectPool (later scene)");
            // Asks for two copies of a template that the first pool does not know, so any work
            // done by the duplicate would show as a pool size of 2.
            secondPool->AddBehaviour<ObjectPool>()->SetPrefAmount({{other, 2}});
            container = w.CreateObject("container");
        });
    }
    // The log is shared beyond this fixture and the listener captures this, so it has to be
    // removed before the fixture goes away.
    void TearDown() override { Log::RemoveListener(logId); }

    void Open() { t.world.LoadSceneNow("Menu"); }
    // Dereferences the instance directly, so Open must have run first.
    ObjectPool& Pool() { return *ObjectPool::Instance(); }
    size_t GrowthLines() const {
        size_t n = 0;
        for (const auto& e : errors) n += e.find("ObjectPool") != std::string::npos;
        return n;
    }

    // This template is in the advance list; the other one below is not, so its first request from
    // the pool has to grow.
    TemplatePtr effect = MakeTemplate("FxHit", [](SceneObject&) {});
    TemplatePtr other = MakeTemplate("LevelItem", [](SceneObject&) {});
    // The null template with a count of 5 checks that such a row is skipped: the pool must hold 3
    // copies, not 8.
    PrefAmount advance{{effect, 3}, {nullptr, 5}};
    testing_support::TestWorld t;
    // Set anew by each scene's builder. Objects placed under it leave the pool's own tree and
    // share the fate of the scene.
    SceneObject* container = nullptr;
    // A Ref, because the second pool destroys its own object and tests ask afterwards whether it
    // is gone.
    Ref<SceneObject> secondPool;
    std::vector<std::string> errors, infos;
    int logId = 0;
};

// The copies are children of the pool's object, which is what carries them across loads together
// with it. They wait inactive and bear the template's plain name.
TEST_F(ObjectPoolTest, CreationLogsKeepsTheObjectAcrossLoadsAndMakesTheAdvanceCopies) {
    Open();
    ASSERT_NE(ObjectPool::Instance(), nullptr);
    EXPECT_EQ(infos, (std::vector<std::string>{"ObjectPool init"}));
    EXPECT_TRUE(Pool().Owner().KeptAcrossLoads());
    EXPECT_EQ(Pool().instanceId, Pool().InstanceId());
    EXPECT_EQ(Pool().PoolSize(*effect), 3u) << "the absent template of the advance list is passed over";
    ASSERT_EQ(Pool().Owner().ChildCount(), 3u);
    for (SceneObject* c : Pool().Owner().Children()) {
        EXPECT_FALSE(c->ActiveSelf());
        EXPECT_EQ(c->Name(), "FxHit");
    }
}

// Three requests use up the three advance copies in silence. The fourth finds none free, so one
// copy is added, one error line is logged and the size becomes 4.
TEST_F(ObjectPoolTest, AdvanceCountServesThatManyRequestsThenGrowsWithAnErrorNamingTheTemplate) {
    Open();
    std::vector<SceneObject*> handed;
    for (int i = 0; i < 3; ++i) handed.push_back(Pool().GetSceneObject(*effect, {1, 2, 0}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Pool().Owner().ChildCount(), 3u) << "no new copy while free ones last";
    SceneObject* fourth = Pool().GetSceneObject(effect, {4, 0, 0}, 90);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ObjectPool"), std::string::npos);
    // "FxHit" has five letters, so the last five characters of the line must be the template's
    // name.
    EXPECT_EQ(errors[0].substr(errors[0].size() - 5), "FxHit") << errors[0];
    EXPECT_EQ(Pool().PoolSize(*effect), 4u);
    EXPECT_EQ(fourth->Parent(), &Pool().Owner());
    EXPECT_EQ(fourth->Position(), (Vector3{4, 0, 0}));
    EXPECT_FLOAT_EQ(fourth->Rotation(), 90);
    for (SceneObject* h : handed) EXPECT_TRUE(h->ActiveSelf());
}

// Neither copy was made in advance, so a and b both come from growth. Once a is released it is the
// only free one, and the third request has to return it with position and rotation set afresh.
TEST_F(ObjectPoolTest, ReleasedObjectIsHandedOutAgainAtTheNewPosition) {
    Open();
    SceneObject* a = Pool().GetSceneObject(*other, {1, 1, 0});
    SceneObject* b = Pool().GetSceneObject(*other, {2, 2, 0});
    EXPECT_NE(a, b);
    Pool().ReleaseObject(a);
    SceneObject* again = Pool().GetSceneObject(*other, {7, -3, 0}, 45);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->Position(), (Vector3{7, -3, 0}));
    EXPECT_FLOAT_EQ(again->Rotation(), 45);
}

// The last argument makes the template inactive, and a copy grown from it stays that way: callers
// cannot count on an active object. A null template gives null and no copy.
TEST_F(ObjectPoolTest, GrownCopyIsAsActiveAsItsTemplate) {
    Open();
    TemplatePtr hidden = MakeTemplate("Hidden", [](SceneObject&) {}, {}, 0, false);
    EXPECT_FALSE(Pool().GetSceneObject(*hidden, {})->ActiveSelf());
    EXPECT_TRUE(Pool().GetSceneObject(*other, {})->ActiveSelf());
    EXPECT_EQ(Pool().GetSceneObject(TemplatePtr(), {}), nullptr);
}

// Copies are made only for a template the pool has no list for yet. Asking for 0 copies still
// records an empty list, so the later request for 3 is refused as well.
TEST_F(ObjectPoolTest, CreateSceneObjectForAKnownTemplateMakesNothing) {
    Open();
    EXPECT_EQ(Pool().CreateSceneObject(*effect, 4), nullptr);
    EXPECT_EQ(Pool().PoolSize(*effect), 3u);
    SceneObject* first = Pool().CreateSceneObject(*other, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(Pool().PoolSize(*other), 2u);
    TemplatePtr none = MakeTemplate("None", [](SceneObject&) {});
    EXPECT_EQ(Pool().CreateSceneObject(*none, 0), nullptr);
    EXPECT_EQ(Pool().CreateSceneObject(*none, 3), nullptr) << "an empty list still counts as known";
}

// The object is first moved under the container, so the release has to bring it back. The second
// release finds it already inactive under the pool and must change nothing.
TEST_F(ObjectPoolTest, ReleasingTwiceLeavesTheObjectInactiveUnderThePool) {
    Open();
    SceneObject* a = Pool().GetSceneObject(*effect, {3, 3, 0});
    a->SetParent(container);
    Pool().ReleaseObject(a);
    Pool().ReleaseObject(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), &Pool().Owner());
    EXPECT_EQ(a->Position(), (Vector3{3, 3, 0})) << "the world position is kept";
}

// Four requests run through the three free copies and one growth, so the foreign object is passed
// over even when the pool has nothing else to give.
TEST_F(ObjectPoolTest, ForeignObjectIsHiddenUnderThePoolButNeverHandedOut) {
    Open();
    SceneObject* foreign = t.world.CreateObject("foreign");
    Pool().ReleaseObject(foreign);
    EXPECT_EQ(foreign->Parent(), &Pool().Owner());
    EXPECT_FALSE(foreign->ActiveSelf());
    for (int i = 0; i < 4; ++i) EXPECT_NE(Pool().GetSceneObject(*effect, {}), foreign);
}

// The placed copy sits under the container and dies with the Menu scene; the freed one is under
// the pool and survives. The next request meets the dead entry, drops it and moves on, which takes
// the size from 3 to 2.
TEST_F(ObjectPoolTest, SceneChangeWithoutReleaseAllLosesPlacedItemsAndTheDeadEntryIsDropped) {
    Open();
    SceneObject* placed = Pool().GetSceneObject(*effect, {});
    placed->SetParent(container);
    const Ref<SceneObject> placedRef(placed);
    SceneObject* freed = Pool().GetSceneObject(*effect, {});
    Pool().ReleaseObject(freed);
    t.world.LoadScene("Game");
    t.Frame();
    EXPECT_FALSE(placedRef.Alive());
    SceneObject* next = Pool().GetSceneObject(*effect, {});
    EXPECT_EQ(next, freed) << "another free copy is handed out";
    EXPECT_EQ(Pool().PoolSize(*effect), 2u) << "the dead entry is gone";
    EXPECT_TRUE(errors.empty());
}

// The way to keep placed copies through a scene change: call ReleaseAll before the load, so they
// hang under the pool again when the old scene ends.
TEST_F(ObjectPoolTest, ReleaseAllBringsEveryLiveObjectBackAndDropsDestroyedOnes) {
    Open();
    SceneObject* kept = Pool().GetSceneObject(*effect, {});
    kept->SetParent(container);
    SceneObject* doomed = Pool().GetSceneObject(*effect, {});
    // No frame follows, so the object is only marked for destruction when ReleaseAll runs. It has
    // to count as gone already, leaving 2 of 3.
    doomed->Destroy();
    Pool().ReleaseAll();
    EXPECT_EQ(Pool().PoolSize(*effect), 2u);
    EXPECT_EQ(kept->Parent(), &Pool().Owner());
    const Ref<SceneObject> keptRef(kept);
    t.world.LoadScene("Game");
    t.Frame();
    EXPECT_TRUE(keptRef.Alive()) << "released before the load, so it survives with the pool";
    for (int i = 0; i < 2; ++i) Pool().GetSceneObject(*effect, {});
    EXPECT_TRUE(errors.empty());
}

// The first frame carries out the load, in which the duplicate sees the existing pool and asks for
// its own destruction. The second frame completes that. A single init line shows that it stopped
// before its normal start.
TEST_F(ObjectPoolTest, FirstPoolWinsAndALaterSceneOfThePoolRemovesItself) {
    Open();
    ObjectPool* first = ObjectPool::Instance();
    t.world.LoadScene("Game");
    t.Frame();
    EXPECT_EQ(ObjectPool::Instance(), first);
    ASSERT_TRUE(secondPool.Alive());
    EXPECT_TRUE(secondPool->IsDestroyRequested()) << "the duplicate removes itself at creation";
    t.Frame();
    EXPECT_FALSE(secondPool.Alive());
    EXPECT_EQ(first->PoolSize(*other), 0u) << "the duplicate made no advance copies";
    EXPECT_EQ(infos, (std::vector<std::string>{"ObjectPool init"}));
}

}  // namespace
