// The lifecycle moments, their order within a frame, deferred destruction and Ref.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;

namespace {

// Set only between SetUp and TearDown. Probes reach the log through this pointer because they are
// built by the world and have no link to the fixture.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Writes each moment as "id.moment", so several probes can share one log and still be told apart,
// and their relative order can be compared as a whole.
class Probe : public Behaviour {
public:
    std::string id;
    explicit Probe(std::string name = "p") : id(std::move(name)) {}

protected:
    void OnCreate() override { Note(id + ".create"); }
    void OnEnable() override { Note(id + ".enable"); }
    void OnDisable() override { Note(id + ".disable"); }
    void OnStart() override { Note(id + ".start"); }
    void OnUpdate() override { Note(id + ".update"); }
    void OnDestroy() override { Note(id + ".destroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Runs before the fixture's members are destroyed, so moments that fire while the world is
    // torn down are dropped by Note.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
    testing_support::TestWorld t;
};

TEST_F(LifecycleTest, MomentsRunInOrderAcrossFrames) {
    t.BuildScene([](World& w) {
        w.CreateObject("a")->AddBehaviour<Probe>("a");
        w.CreateObject("b")->AddBehaviour<Probe>("b");
    });
    // Each object is created and enabled before the next one is made; the creates are not gathered
    // ahead of the enables. No start appears, since no frame has run yet.
    EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
    log.clear();
    t.Frame();
    // The first frame runs the starts of both objects before either update, so an update can rely
    // on what another object's OnStart set up.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
    log.clear();
    t.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    SceneObject* o = nullptr;
    t.BuildScene([&](World& w) {
        o = w.CreateObject("a");
        // Must come before AddBehaviour: on an active object the behaviour would get its create
        // and enable at once, as in the test above.
        o->SetActive(false);
        o->AddBehaviour<Probe>("a");
    });
    t.Frame();
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    // No frame runs between the activation and this check, so SetActive delivers the moments
    // within the call.
    EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enable"}));
    o->SetActive(false);
    o->SetActive(true);
    // The second activation brings only an enable; create happens once in a behaviour's life,
    // however often its object is switched.
    EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enable", "a.disable", "a.enable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndRefsGoAbsent) {
    // Refs instead of raw pointers, because both are asked about their objects after those have
    // been freed.
    Ref<Probe> ref;
    Ref<SceneObject> child;
    t.BuildScene([&](World& w) {
        SceneObject* parent = w.CreateObject("parent");
        ref = parent->AddBehaviour<Probe>("a");
        child = w.CreateObject("child", parent);
    });
    t.Frame();
    log.clear();
    ref->Owner().Destroy();
    EXPECT_TRUE(ref.Alive()) << "still there until the end of the frame";
    t.Frame();
    EXPECT_FALSE(ref.Alive());
    EXPECT_FALSE(child.Alive()) << "children go with their parent";
    EXPECT_TRUE(ref == nullptr);
    // The doomed object still gets its update in the frame after the request, and only then its
    // disable and destroy. The child carries no Probe, so it leaves no trace here.
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsObjectsMarkedToSurvive) {
    Ref<SceneObject> kept, dropped;
    t.world.RegisterScene("First", [&](World& w) {
        kept = w.CreateObject("kept");
        kept->DontDestroyOnLoad();
        dropped = w.CreateObject("dropped");
    });
    t.world.RegisterScene("Second", [](World& w) { w.CreateObject("fresh"); });
    // Takes effect within the call, unlike LoadScene below, which waits for a frame.
    t.world.LoadSceneNow("First");
    // Scenes are numbered from 0 in the order they were registered, so 1 is "Second".
    t.world.LoadScene(1);
    EXPECT_EQ(t.world.ActiveSceneName(), "First") << "loads wait for the end of the frame";
    t.Frame();
    EXPECT_EQ(t.world.ActiveSceneName(), "Second");
    EXPECT_EQ(t.world.ActiveSceneBuildIndex(), 1);
    EXPECT_TRUE(kept.Alive());
    EXPECT_FALSE(dropped.Alive());
    EXPECT_NE(t.world.FindObjectByName("fresh"), nullptr);
}

TEST_F(LifecycleTest, ASceneLoadedInAFrameHasItsFirstFrameBeforeThePlatformDraws) {
    // The platform draws when Step returns; a scene loaded at the frame's end must by then be set
    // up by its own first frame, which takes no time and leaves the next frame to routines that
    // wait for it.
    class Starter : public Probe {
    public:
        Starter() : Probe("n") {}

    protected:
        void OnStart() override {
            Probe::OnStart();
            // Started during the new scene's first frame, so the log shows whether NextFrame is
            // used up by that frame or waits for the following one.
            StartRoutine(Later());
        }
        Routine Later() {
            co_await NextFrame();
            Note("n.next frame dt=" + std::to_string(GetWorld().Time().deltaTime > 0));
        }
        void OnUpdate() override {
            Probe::OnUpdate();
            // The base class has already logged "n.update", so each update leaves two entries.
            // std::to_string turns the bool into "0" or "1".
            Note("n.update dt=" + std::to_string(GetWorld().Time().deltaTime > 0) +
                 " pressed=" + std::to_string(GetWorld().Pointer().pressed));
        }
    };
    t.world.RegisterScene("First", [](World& w) { w.CreateObject("old")->AddBehaviour<Probe>("o"); });
    t.world.RegisterScene("Second", [](World& w) { w.CreateObject("new")->AddBehaviour<Starter>(); });
    t.world.LoadSceneNow("First");
    t.Frame();
    t.world.LoadScene(1);
    // Pressed before the frame that swaps the scenes: the press belongs to the old scene's frame,
    // and the new scene's first update must read pressed=0.
    t.platform.PointerDownScreen({10, 10});
    log.clear();
    t.Frame();
    // One Frame call covers the old scene's last update and its destruction, then the new scene
    // from create to update. The dt=0 shows that the extra first frame takes no time.
    EXPECT_EQ(log, (std::vector<std::string>{"o.update", "o.disable", "o.destroy", "n.create", "n.enable", "n.start",
                                             "n.update", "n.update dt=0 pressed=0"}));
    log.clear();
    t.Frame();
    // The routine wakes here, after the update and with dt=1, so the frame without time did not
    // count as the one it was waiting for.
    EXPECT_EQ(log, (std::vector<std::string>{"n.update", "n.update dt=1 pressed=0", "n.next frame dt=1"}));
}

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeTheCreatedMoment) {
    std::string seen;
    class Reader : public Behaviour {
    public:
        std::string value;
        std::string* out = nullptr;

    protected:
        // Copies the field at the moment of creation, so a value filled in later would not reach
        // the test's string.
        void OnCreate() override { *out = value; }
    };
    // The lambda sets the fields on the template's root. The out pointer leads to a local of the
    // test, so instances must not be created after that local is gone.
    auto tmpl = MakeTemplate("Thing", [&](SceneObject& root) {
        auto* r = root.AddBehaviour<Reader>();
        r->out = &seen;
        r->value = "authored";
    });
    t.BuildScene([](World&) {});
    SceneObject* made = t.world.Instantiate(*tmpl, Vector3{1, 2, 0}, 0);
    EXPECT_EQ(seen, "authored");
    EXPECT_EQ(made->Position(), (Vector3{1, 2, 0}));
    // An instance must have an identity of its own, or lookups by id could confuse it with its
    // template.
    EXPECT_NE(made->InstanceId(), tmpl->InstanceId());
}

}  // namespace

TEST_F(LifecycleTest, TheStructureVersionMovesExactlyWhenObjectsOrBehavioursAreMadeOrFreed) {
    // A search's result cached against the version must be redone after each of these steps that
    // says so, and may be kept after the others.
    SceneObject* a = nullptr;
    Probe* lone = nullptr;
    t.BuildScene([&](World& w) {
        a = w.CreateObject("a");
        a->AddBehaviour<Probe>("a");
        lone = w.CreateObject("b")->AddBehaviour<Probe>("b");
    });
    t.Frame();
    // The steps run in the listed order on the same world and build on each other: a frame that
    // frees something counts only because the step before it requested the destroy.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    const std::vector<Step> steps = {
        {"an object made", [&] { t.world.CreateObject("c"); }, true},
        {"a behaviour added", [&] { a->AddBehaviour<Probe>("a2"); }, true},
        {"an object deactivated", [&] { a->SetActive(false); }, false},
        {"an object activated", [&] { a->SetActive(true); }, false},
        {"a frame with nothing made or freed", [&] { t.Frame(); }, false},
        {"a destroy requested", [&] { lone->Destroy(); }, false},
        {"the frame that frees that behaviour", [&] { t.Frame(); }, true},
        {"an object's destroy requested", [&] { a->Destroy(); }, false},
        {"the frame that frees that object", [&] { t.Frame(); }, true},
    };
    for (const Step& s : steps) {
        const std::uint64_t before = t.world.StructureVersion();
        s.act();
        // Only a difference is checked, not its size, so one step may raise the version several
        // times, as when an object is freed along with its behaviours.
        EXPECT_EQ(t.world.StructureVersion() != before, s.moves) << s.what;
    }
}
