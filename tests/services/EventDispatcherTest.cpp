// The event dispatcher: order of delivery, the live list under registration and removal during a
// post, listener equality, the per-scene singleton and the cleanup operations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/EventDispatcher.h"
#include "services/EventDispatcherExtension.h"
#include "support/TestWorld.h"

using namespace engine;
using services::EventDispatcher;
using services::EventID;
using services::EventParam;
using services::Listener;

namespace {

// A listening behaviour with two handlers; each call is noted as "<id>" or "<id>.other", and the
// optional hook runs inside the call (to register, remove or post from a listener).
class Recorder : public Behaviour {
public:
    // Names the recorder in the call log. MakeRecorder gives the scene object the same name.
    std::string id;
    // Points at the fixture's shared log and is not owned here. OnEvent and OnOther use it without
    // a null check, so it must be set before the first delivery, which MakeRecorder does.
    std::vector<std::string>* calls = nullptr;
    // Hooks capture locals of the test body by reference, so a recorder with a hook must not
    // receive events after that body has ended.
    std::function<void(Behaviour*, const EventParam&)> hook;

    // The id is noted before the hook runs, so calls made from inside the hook appear after it in
    // the log. The nesting test relies on this to get "a", "inner", "b".
    void OnEvent(Behaviour* sender, const EventParam& param) {
        calls->push_back(id);
        if (hook) hook(sender, param);
    }
    // Ignores the hook on purpose of the tests' bookkeeping: a hook can register this handler many
    // times and each delivery adds just one note, with no further side effects.
    void OnOther(Behaviour*, const EventParam&) { calls->push_back(id + ".other"); }

    // Builds a new Listener on each call. A later a->Main() can still remove an earlier
    // registration because listeners compare by object and handler, not by identity.
    Listener Main() { return Listener::Bind(this, &Recorder::OnEvent); }
};

// Gives each test a fresh world and an empty call log. Recorders created in that world all write
// to the one log, so its order is the order of delivery across objects.
class EventDispatcherTest : public ::testing::Test {
protected:
    // An empty scene is enough: it gives the recorders a place to live, and the dispatcher comes
    // into being when a test first asks for it.
    void SetUp() override { t.BuildScene([](World&) {}); }

    // Sets the id and log pointer straight after creation, before the recorder can be registered
    // anywhere.
    Recorder* MakeRecorder(const std::string& id) {
        auto* r = t.world.CreateObject(id)->AddBehaviour<Recorder>();
        r->id = id;
        r->calls = &calls;
        return r;
    }
    // Asks for the instance on each use instead of keeping a pointer. After a scene load the old
    // dispatcher is gone, and the same call then reaches the one of the new scene.
    EventDispatcher& D() { return *EventDispatcher::Instance(); }

    testing_support::TestWorld t;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// One unrelated registration is made first, so the dispatcher is not empty and the post for Music
// has to miss by its event id.
TEST_F(EventDispatcherTest, PostingAnEventNobodyListensToDoesNothing) {
    Recorder* a = MakeRecorder("a");
    D().RegisterListener(EventID::GameOver, a->Main());
    D().PostEvent(EventID::Music, a);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(D().HasEntry(EventID::Music)) << "a post must not create an entry";
}

// The recorders are created as a, b but registered as b, a, so the expected log can come only from
// registration order, not from creation order.
TEST_F(EventDispatcherTest, ListenersRunInRegistrationOrderWithTheSenderAndTheSharedParameter) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    std::vector<const Behaviour*> senders;
    std::vector<const std::any*> boxes;
    for (Recorder* r : {b, a})
        r->hook = [&](Behaviour* s, const EventParam& p) {
            senders.push_back(s);
            boxes.push_back(p.get());
        };
    D().RegisterListener(EventID::GameOver, b->Main());
    D().RegisterListener(EventID::GameOver, a->Main());
    const EventParam won = services::BoxBool(true);
    D().PostEvent(EventID::GameOver, a, won);
    EXPECT_EQ(calls, (Calls{"b", "a"}));
    EXPECT_EQ(senders, (std::vector<const Behaviour*>{a, a}));
    // Compares addresses, not contents: both listeners must see the very box that was posted, so a
    // copy made for each listener would fail here.
    EXPECT_EQ(boxes, (std::vector<const std::any*>{won.get(), won.get()}));
    ASSERT_NE(services::Unbox<bool>(won), nullptr);
    EXPECT_TRUE(*services::Unbox<bool>(won));
}

// Registrations are not merged: two equal listeners take two places and give two calls. One
// removal takes out a single match, so the count of calls goes from 2 to 1.
TEST_F(EventDispatcherTest, ListenerRegisteredTwiceRunsTwiceAndOneRemovalLeavesOne) {
    Recorder* a = MakeRecorder("a");
    D().RegisterListener(EventID::EnemyDied, a->Main());
    D().RegisterListener(EventID::EnemyDied, a->Main());
    D().PostEvent(EventID::EnemyDied, a);
    EXPECT_EQ(calls, (Calls{"a", "a"}));
    D().RemoveListener(EventID::EnemyDied, a->Main());
    calls.clear();
    D().PostEvent(EventID::EnemyDied, a);
    EXPECT_EQ(calls, (Calls{"a"}));
}

// Follows one event through entry made, entry dropped, and entry made again. The second
// registration uses the other handler, so a leftover of the first would show up as "a" in the log.
TEST_F(EventDispatcherTest, RemovingTheLastListenerDropsTheEntryAndALaterRegistrationStartsAfresh) {
    Recorder* a = MakeRecorder("a");
    D().RegisterListener(EventID::ZeusDie, a->Main());
    ASSERT_TRUE(D().HasEntry(EventID::ZeusDie));
    D().RemoveListener(EventID::ZeusDie, a->Main());
    EXPECT_FALSE(D().HasEntry(EventID::ZeusDie));
    EXPECT_EQ(D().EntryCount(), 0u);
    D().RemoveListener(EventID::ZeusDie, a->Main());  // no entry: a silent no-op
    D().RegisterListener(EventID::ZeusDie, Listener::Bind(a, &Recorder::OnOther));
    EXPECT_EQ(D().ListenerCount(EventID::ZeusDie), 1u);
    D().PostEvent(EventID::ZeusDie, a);
    EXPECT_EQ(calls, (Calls{"a.other"}));
}

// Each probe is tried against a list holding just a's OnEvent. Both the object and the handler
// have to match, so only the first probe brings the count from 1 to 0.
TEST_F(EventDispatcherTest, RemovalMatchesTheSameHandlerOfTheSameObjectOnly) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    struct Case {
        const char* what;
        // The listener handed to RemoveListener, which need not be the one that was registered.
        Listener probe;
        bool removes;
    };
    const Case cases[] = {
        {"a fresh listener of the same binding", Listener::Bind(a, &Recorder::OnEvent), true},
        {"the same handler of another object", Listener::Bind(b, &Recorder::OnEvent), false},
        {"another handler of the same object", Listener::Bind(a, &Recorder::OnOther), false},
        {"an empty listener", Listener(), false},
    };
    for (const Case& c : cases) {
        // Three of the four probes leave the registration in place. Without this reset the next
        // case would start with two listeners and its expected count of 1 would be wrong.
        D().ClearAllListener();
        D().RegisterListener(EventID::PlayerDie, a->Main());
        D().RemoveListener(EventID::PlayerDie, c.probe);
        EXPECT_EQ(D().ListenerCount(EventID::PlayerDie), c.removes ? 0u : 1u) << c.what;
    }
}

// The walk follows the live list by position. With [a, b, c], a runs at slot 0 and removes itself,
// leaving [b, c]; the walk goes on to slot 1, which is now c, so b misses this one delivery.
TEST_F(EventDispatcherTest, ListenerRemovingItselfDuringDeliverySkipsTheOneThatSlidesIntoItsSlot) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    Recorder* c = MakeRecorder("c");
    a->hook = [&](Behaviour*, const EventParam&) { D().RemoveListener(EventID::PlayerEndMove, a->Main()); };
    for (Recorder* r : {a, b, c}) D().RegisterListener(EventID::PlayerEndMove, r->Main());
    D().PostEvent(EventID::PlayerEndMove, a);
    EXPECT_EQ(calls, (Calls{"a", "c"}));
    calls.clear();
    // The second post walks [b, c] with no removal under way, so b is reached again: it was
    // skipped before, not lost.
    D().PostEvent(EventID::PlayerEndMove, a);
    EXPECT_EQ(calls, (Calls{"b", "c"}));
}

// The end of the walk is not fixed when the post starts. Listeners appended by a's hook are
// reached before PostEvent returns, even when the list has had to grow.
TEST_F(EventDispatcherTest, ListenerAddedDuringDeliveryRunsInTheSameDelivery) {
    Recorder* a = MakeRecorder("a");
    Recorder* late = MakeRecorder("late");
    bool added = false;
    a->hook = [&](Behaviour*, const EventParam&) {
        // Keeps any further call of a from adding another batch, which would upset the exact count
        // below.
        if (added) return;
        added = true;
        // Enough registrations to make the list move its storage while it is being walked.
        for (int i = 0; i < 16; ++i) D().RegisterListener(EventID::CoinChange, Listener::Bind(late, &Recorder::OnOther));
        // Registered after the sixteen others, so finding "late" at the back of the log shows that
        // the walk got to the very end of the grown list.
        D().RegisterListener(EventID::CoinChange, late->Main());
    };
    D().RegisterListener(EventID::CoinChange, a->Main());
    D().PostEvent(EventID::CoinChange, a);
    // 1 call of a, 16 of late's other handler and 1 of its main handler make 18.
    ASSERT_EQ(calls.size(), 18u);
    EXPECT_EQ(calls.front(), "a");
    EXPECT_EQ(calls.back(), "late");
}

// Removing both listeners drops the event's entry while its list is still being walked, so that
// list has to outlive the entry until the walk ends. The new registration of b lands in a separate
// list and gets no call from this post.
TEST_F(EventDispatcherTest, ListenerEmptyingTheListMidDeliveryEndsItSafely) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    a->hook = [&](Behaviour*, const EventParam&) {
        D().RemoveListener(EventID::ZeusEndAttack, a->Main());
        D().RemoveListener(EventID::ZeusEndAttack, b->Main());
        // A new list for the event: the walk under way keeps to its own, now empty, list.
        D().RegisterListener(EventID::ZeusEndAttack, b->Main());
    };
    D().RegisterListener(EventID::ZeusEndAttack, a->Main());
    D().RegisterListener(EventID::ZeusEndAttack, b->Main());
    D().PostEvent(EventID::ZeusEndAttack, a);
    EXPECT_EQ(calls, (Calls{"a"}));
    // The one listener counted is b in the new list, ready for the next post.
    EXPECT_EQ(D().ListenerCount(EventID::ZeusEndAttack), 1u);
}

// Posts are not queued. The inner event is delivered in full within a's call, and only then does
// the outer walk go on to b, which gives "a", "inner", "b".
TEST_F(EventDispatcherTest, PostFromAListenerNestsInsideTheCurrentDelivery) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    Recorder* inner = MakeRecorder("inner");
    a->hook = [&](Behaviour* s, const EventParam&) { D().PostEvent(EventID::PlayerDie, s); };
    D().RegisterListener(EventID::EnemyDied, a->Main());
    D().RegisterListener(EventID::EnemyDied, b->Main());
    D().RegisterListener(EventID::PlayerDie, inner->Main());
    D().PostEvent(EventID::EnemyDied, a);
    EXPECT_EQ(calls, (Calls{"a", "inner", "b"}));
}

// The dead listener is registered first, so the test also shows that passing over it does not stop
// the walk before it reaches a.
TEST_F(EventDispatcherTest, ListenerOfADestroyedObjectIsNotCalled) {
    Recorder* a = MakeRecorder("a");
    Recorder* gone = MakeRecorder("gone");
    D().RegisterListener(EventID::GameOver, gone->Main());
    D().RegisterListener(EventID::GameOver, a->Main());
    gone->Owner().Destroy();
    // Destroy is a request that is carried out in the course of a frame. Without this step the
    // object might still be there when the event is posted.
    t.Frame();
    D().PostEvent(EventID::GameOver, a);
    EXPECT_EQ(calls, (Calls{"a"}));
}

// GameOver starts with four listeners: two of destroyed objects, one live and one empty. Only a
// stays, so the count falls from 4 to 1, while ZeusDie, which held nothing but x, loses its entry
// altogether.
TEST_F(EventDispatcherTest, RemoveRedundanciesDropsDeadAndEmptyListenersAndEmptiedEntries) {
    Recorder* a = MakeRecorder("a");
    Recorder* x = MakeRecorder("x");
    Recorder* y = MakeRecorder("y");
    D().RegisterListener(EventID::GameOver, x->Main());
    // After x is erased y slides into its place, so a cleanup that steps on after each erase would
    // leave y behind.
    D().RegisterListener(EventID::GameOver, y->Main());  // adjacent to x: both must go
    D().RegisterListener(EventID::GameOver, a->Main());
    D().RegisterListener(EventID::GameOver, Listener());
    D().RegisterListener(EventID::ZeusDie, x->Main());
    x->Owner().Destroy();
    y->Owner().Destroy();
    t.Frame();
    D().RemoveRedundancies();
    EXPECT_EQ(D().ListenerCount(EventID::GameOver), 1u);
    EXPECT_FALSE(D().HasEntry(EventID::ZeusDie));
    D().PostEvent(EventID::GameOver, a);
    EXPECT_EQ(calls, (Calls{"a"}));
}

// Uses two events, so clearing just one entry would leave an entry count of 1. The later post
// checks that a cleared dispatcher can still be used.
TEST_F(EventDispatcherTest, ClearAllListenerRemovesEveryRegistration) {
    Recorder* a = MakeRecorder("a");
    D().RegisterListener(EventID::GameOver, a->Main());
    D().RegisterListener(EventID::EnemyDied, a->Main());
    D().ClearAllListener();
    EXPECT_EQ(D().EntryCount(), 0u);
    D().PostEvent(EventID::GameOver, a);
    EXPECT_TRUE(calls.empty());
}

// The dispatcher is not carried across loads, so registrations last no longer than their scene.
// Listeners of the next scene have to register again, and before the event they wait for is
// posted.
TEST_F(EventDispatcherTest, SingletonIsMadeOnFirstUseOnANamedObjectThatEndsWithItsScene) {
    EventDispatcher* first = EventDispatcher::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EventDispatcher::Instance(), first);
    EXPECT_EQ(first->Owner().Name(), "Singleton - EventDispatcher");
    EXPECT_FALSE(first->Owner().KeptAcrossLoads());

    Recorder* a = MakeRecorder("a");
    first->RegisterListener(EventID::GameOver, a->Main());
    // A Ref can be asked whether its object still lives; the raw pointer must not be used once the
    // scene has ended.
    const Ref<EventDispatcher> old(first);
    t.world.RegisterScene("Next", [](World&) {});
    t.world.LoadScene("Next");
    // LoadScene only asks for the change; the frame carries it out, ending the old scene and its
    // dispatcher.
    t.Frame();
    EXPECT_FALSE(old.Alive());

    // Recorder a went with the old scene, so the new one needs a recorder of its own.
    Recorder* b = MakeRecorder("b");
    EXPECT_EQ(D().EntryCount(), 0u) << "a new scene starts with no registrations";
    D().PostEvent(EventID::GameOver, b);  // posted before anyone registered: lost
    D().RegisterListener(EventID::GameOver, b->Main());
    EXPECT_TRUE(calls.empty());
    D().PostEvent(EventID::GameOver, b);
    EXPECT_EQ(calls, (Calls{"b"}));
}

// The duplicate takes its whole scene object with it, not just the behaviour, so a dispatcher
// should not share an object with anything that must stay.
TEST_F(EventDispatcherTest, SecondDispatcherDestroysItsOwnObjectAtCreation) {
    // Asking for the instance first settles which dispatcher is the earlier one; otherwise the one
    // made by hand would take its place.
    EventDispatcher* first = EventDispatcher::Instance();
    const Ref<SceneObject> second(t.world.CreateObject("by hand"));
    second->AddBehaviour<EventDispatcher>();
    t.Frame();
    EXPECT_FALSE(second.Alive());
    EXPECT_EQ(EventDispatcher::Instance(), first);
}

// Instance has to find the dispatcher that the scene brought along and not make another.
// LoadSceneNow finishes the load before it returns, so placed is set by the time it is compared.
TEST_F(EventDispatcherTest, DispatcherPlacedInASceneByHandBecomesTheInstance) {
    EventDispatcher* placed = nullptr;
    t.world.RegisterScene("Authored", [&](World& w) { placed = w.CreateObject("Dispatcher")->AddBehaviour<EventDispatcher>(); });
    t.world.LoadSceneNow("Authored");
    EXPECT_EQ(EventDispatcher::Instance(), placed);
}

// The shortcuts take the calling behaviour first and pass it on as the sender, which the hook
// checks by noting "a:" or "?:". The post after the removal must add no third note.
TEST_F(EventDispatcherTest, ShortcutsForwardToTheSceneDispatcher) {
    Recorder* a = MakeRecorder("a");
    std::vector<std::string> names;
    a->hook = [&](Behaviour* s, const EventParam& p) {
        const std::string* text = services::Unbox<std::string>(p);
        // A post without a parameter unboxes to null, which is noted as "none".
        names.push_back((s == a ? "a:" : "?:") + (text ? *text : std::string("none")));
    };
    RegisterListener(a, EventID::PurchaseSuccess, a->Main());
    PostEvent(a, EventID::PurchaseSuccess, services::BoxText("RemoveAd"));
    services::EventDispatcherExtension::PostEvent(a, EventID::PurchaseSuccess);
    RemoveListener(a, EventID::PurchaseSuccess, a->Main());
    PostEvent(a, EventID::PurchaseSuccess);
    EXPECT_EQ(names, (std::vector<std::string>{"a:RemoveAd", "a:none"}));
}

// The first listener is called inside StartRoutine, before any frame has passed, and each later
// one waits a frame. With two listeners the log is complete after one frame.
TEST_F(EventDispatcherTest, StaggeredDeliveryCallsOneListenerPerFrame) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    // The listeners come from the list passed in; neither is registered with the dispatcher for
    // this event.
    D().StartRoutine(D().UpdateChanger(EventID::GameOver, {a->Main(), b->Main()}, a, nullptr));
    EXPECT_EQ(calls, (Calls{"a"}));
    t.Frame();
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    t.Frames(3);
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    // The routine must end after its last listener instead of staying in the world's list.
    EXPECT_EQ(t.world.RunningRoutineCount(), 0u);
}

// Unboxing asks for the exact boxed type and gives null on a mismatch. Kind::Second has the
// underlying value 1, yet it does not unbox as int, so poster and listener must agree on the type.
TEST_F(EventDispatcherTest, BoxedParametersUnboxOnlyAsTheirOwnType) {
    enum class Kind { First, Second };
    const EventParam kind = services::BoxEnum(Kind::Second);
    ASSERT_NE(services::Unbox<Kind>(kind), nullptr);
    EXPECT_EQ(*services::Unbox<Kind>(kind), Kind::Second);
    EXPECT_EQ(services::Unbox<int>(kind), nullptr);
    EXPECT_EQ(services::Unbox<bool>(nullptr), nullptr);

    Recorder* block = MakeRecorder("block");
    // BoxRef keeps a reference that knows about destruction, so a listener that unboxes late gets
    // null, not a stale pointer.
    const EventParam ref = services::BoxRef(block);
    EXPECT_EQ(services::UnboxRef<Recorder>(ref), block);
    block->Owner().Destroy();
    t.Frame();
    EXPECT_EQ(services::UnboxRef<Recorder>(ref), nullptr) << "a boxed reference reads absent once destroyed";
}

}  // namespace
