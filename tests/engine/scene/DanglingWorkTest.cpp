// Work left waiting on the dead: routines stopped mid-wait, tweens and routines that still name
// objects being destroyed, and scene loads with both in flight. Run under the sanitizers these
// are where a freed coroutine frame or object would be touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenManager.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Counts its own live instances, so a coroutine that holds one as a local shows whether its frame
// still exists: the count rises once the body runs and falls when the frame is destroyed, by
// finishing or by being stopped. Copying is deleted because a copy would lower the count on its
// death without having raised it.
struct Alive {
    static inline int count = 0;
    Alive() { ++count; }
    ~Alive() { --count; }
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
};

class Waiter : public Behaviour {
public:
    std::vector<std::string> log;

    // The Ref is taken by value and so lives in the coroutine frame, where it can still be asked
    // after the wait whether the target exists. The log records that answer, then proves that the
    // routine can wait once more.
    Routine AwaitMove(Ref<SceneObject> target) {
        Alive keep;
        co_await Tween::Move(target, {3, 0, 0}, 0.5f);
        log.push_back(target ? "resumed, target here" : "resumed, target gone");
        co_await NextFrame();
        log.push_back("next frame");
    }
    Routine AwaitUntilGone(Ref<SceneObject> target) {
        Alive keep;
        // Named first: GCC 12 destroys a lambda written inside a co_await operand twice.
        auto gone = [target] { return !target; };
        co_await WaitUntil(gone);
        log.push_back("saw it go");
    }
    // Holds no Alive, so it never shows in the count. The victim may die by other means during the
    // sleep, hence the check; "destroyed" is logged either way.
    Routine SleepThenDestroy(Ref<SceneObject> victim, float seconds) {
        co_await WaitSeconds(seconds);
        if (victim) victim->Destroy();
        log.push_back("destroyed");
    }
    Routine Sleep(float seconds) {
        Alive keep;
        co_await WaitSeconds(seconds);
        log.push_back("woke");
    }
};

class DanglingWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is static and outlives each fixture, so a count left by an earlier test
        // would carry over without this.
        Alive::count = 0;
        t.BuildScene([this](World& w) {
            a = w.CreateObject("a");
            b = w.CreateObject("b");
            waiterA = a->AddBehaviour<Waiter>();
            waiterB = b->AddBehaviour<Waiter>();
        });
        t.Frame();
    }
    testing_support::TestWorld t;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    Waiter* waiterA = nullptr;
    Waiter* waiterB = nullptr;
};

TEST_F(DanglingWorkTest, RoutineAwaitingATweenOfAnObjectDestroyedMidTweenResumesAndSeesItGone) {
    // The routine belongs to b while its tween moves a, so destroying a takes away the tween's
    // target but not the routine's owner.
    waiterB->StartRoutine(waiterB->AwaitMove(a));
    t.Frames(5);
    a->Destroy();
    t.Frames(5);
    // The first entry shows that the await returned although the tween lost its target; the second
    // shows that the routine went on to complete a further wait.
    EXPECT_EQ(waiterB->log, (std::vector<std::string>{"resumed, target gone", "next frame"}));
    EXPECT_EQ(Alive::count, 0);
    EXPECT_EQ(t.world.Tweens().ActiveCount(), 0);
}

TEST_F(DanglingWorkTest, RoutineWhoseOwnerDiesWhileItAwaitsATweenIsFreedAndTheTweenRunsOn) {
    bool completed = false;
    // Captured by value in the callback below, so completed turns true only if the waiter is
    // already dead when the tween ends.
    Ref<Waiter> owner(waiterA);
    waiterA->StartRoutine(waiterA->AwaitMove(b));
    Tween::MoveY(b, 2, 0.5f).OnComplete([&completed, owner] { completed = !owner; });
    t.Frames(5);
    a->Destroy();
    // Destroy only requests the death, so a frame has to pass before the locals can be expected to
    // be gone.
    t.Frame();
    EXPECT_EQ(Alive::count, 0) << "the stopped routine's locals are freed with its owner";
    t.Advance(1);
    EXPECT_TRUE(completed) << "another object's tween ends normally and sees the owner gone";
    // The x of 3 comes from the tween started inside the freed routine, the y of 2 from the second
    // tween, so both ran to their end.
    EXPECT_EQ(b->Position(), (Vector3{3, 2, 0}));
}

TEST_F(DanglingWorkTest, TweenCallbackMayDestroyTheOwnerOfTheRoutineAwaitingIt) {
    waiterA->StartRoutine(waiterA->AwaitMove(b));
    // A second tween on the same object ends in the same frame and destroys the waiter's object.
    Tween::MoveX(b, 1, 0.5f).OnComplete([this] { a->Destroy(); });
    t.Advance(1);
    EXPECT_EQ(Alive::count, 0);
    EXPECT_EQ(t.world.FindObjectByName("a"), nullptr);
}

TEST_F(DanglingWorkTest, RoutineStoppedMidWaitUntilNeverPollsAgain) {
    const RoutineHandle h = waiterA->StartRoutine(waiterA->AwaitUntilGone(b));
    t.Frames(3);
    waiterA->StopRoutine(h);
    // Checked with no frame in between: StopRoutine itself frees the coroutine frame, rather than
    // leaving it for a later step.
    EXPECT_EQ(Alive::count, 0);
    b->Destroy();
    t.Frames(3);
    // Destroying b after the stop makes the awaited condition true, so a routine still being
    // polled would have logged "saw it go" by now.
    EXPECT_TRUE(waiterA->log.empty());
}

TEST_F(DanglingWorkTest, OneRoutineDestroysTheObjectAnotherIsWaitingOnInTheSameFrame) {
    waiterB->StartRoutine(waiterB->AwaitUntilGone(a));
    waiterB->StartRoutine(waiterB->SleepThenDestroy(a, 0.25f));
    waiterA->StartRoutine(waiterA->Sleep(0.25f));  // due in the very frame its object dies
    t.Advance(1);
    // The waiting routine was started first but logs last, because its condition becomes true only
    // after the other one has called Destroy.
    EXPECT_EQ(waiterB->log, (std::vector<std::string>{"destroyed", "saw it go"}));
    EXPECT_EQ(Alive::count, 0);
}

TEST_F(DanglingWorkTest, SceneLoadWithRoutinesWaitingAndTweensRunningLetsThemAllGo) {
    int fired = 0;
    waiterA->StartRoutine(waiterA->Sleep(0.5f));
    waiterB->StartRoutine(waiterB->AwaitMove(a));
    waiterB->StartRoutine(waiterB->AwaitUntilGone(a));
    Sequence seq = Tween::NewSequence();
    seq.Append(Tween::MoveY(a, 2, 0.5f)).AppendCallback([&fired] { ++fired; }).Append(Tween::MoveX(b, 2, 0.5f));
    seq.OnComplete([&fired] { ++fired; });
    t.Frames(3);
    t.world.RegisterScene("Other", [](World& w) { w.CreateObject("fresh"); });
    t.world.LoadScene("Other");
    t.Frame();
    EXPECT_EQ(Alive::count, 0) << "every waiting routine was freed with its scene";
    EXPECT_EQ(t.world.RunningRoutineCount(), 0u);
    // The sequence would last 0.5 + 0.5 = 1, so advancing by 2 goes past its end and gives a
    // leftover tween the chance to touch the dead a or b.
    t.Advance(2);
    EXPECT_EQ(t.world.Tweens().ActiveCount(), 0);
    EXPECT_NE(t.world.FindObjectByName("fresh"), nullptr);
}

}  // namespace
