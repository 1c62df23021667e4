// Routines and delayed calls: the four waits, time scale, stopping, and what ends them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;

namespace {

// Counts how many of its kind are alive, so a test can see a stopped routine's locals freed.
struct Guard {
    static inline int alive = 0;
    Guard() { ++alive; }
    ~Guard() { --alive; }
    // A copy would not raise the count but its destructor would still lower it, so copying is
    // ruled out.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    // Stays -1 until a sleep has ended, so tests can tell that a routine did not resume.
    double resumedAt = -1;

    // `g` lives in the coroutine's frame across the wait, so it goes when the routine finishes or
    // when the frame is destroyed early. The time is taken from the scaled clock, unlike in
    // SleepRealtime.
    Routine Sleep(float seconds) {
        Guard g;
        co_await WaitSeconds(seconds);
        resumedAt = GetWorld().Time().time;
        log.push_back("woke");
    }
    Routine SleepRealtime(float seconds) {
        co_await WaitSecondsRealtime(seconds);
        resumedAt = GetWorld().Time().unscaledTime;
        log.push_back("woke");
    }
    Routine Frames() {
        log.push_back("0");
        co_await NextFrame();
        log.push_back("1");
        co_await NextFrame();
        log.push_back("2");
    }
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }

protected:
    void OnUpdate() override { log.push_back("update"); }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.BuildScene([this](World& w) {
            object = w.CreateObject("runner");
            runner = object->AddBehaviour<Runner>();
        });
        // The first frame can log an "update"; clearing the log lets each test start from an empty
        // one.
        t.Frame();
        runner->log.clear();
        Guard::alive = 0;
    }
    testing_support::TestWorld t;
    SceneObject* object = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesAfterUpdatesOncePerFrame) {
    runner->StartRoutine(runner->Frames());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"0"}));
    t.Frame();
    t.Frame();
    // "0" came from StartRoutine itself, before a frame ran. In both frames OnUpdate comes first,
    // then the routine goes on by one step.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"0", "update", "1", "update", "2"}));
}

TEST_F(RoutineTest, ScaledAndRealtimeWaitsUnderTimeScale) {
    struct Case {
        bool realtime;
        float scale;
        // Scaled waits last 1 / scale real seconds: 1 / 0.5 = 2 and 1 / 2 = 0.5. Realtime waits
        // stay at 1.
        double expectedRealSeconds;
    };
    for (const Case c : {Case{false, 1, 1.0}, Case{false, 0.5f, 2.0}, Case{false, 2, 0.5}, Case{true, 0.5f, 1.0},
                         Case{true, 2, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "realtime " << c.realtime << " scale " << c.scale);
        t.world.SetTimeScale(c.scale);
        t.Frame();
        // Without this the "woke" of the case before could end RunUntil too early.
        runner->log.clear();
        const double start = t.world.Time().unscaledTime;
        runner->StartRoutine(c.realtime ? runner->SleepRealtime(1) : runner->Sleep(1));
        ASSERT_TRUE(t.RunUntil([&] { return !runner->log.empty() && runner->log.back() == "woke"; }, 5));
        // A wait ends on a frame, so it may be off by up to one frame of 1/60 s.
        EXPECT_NEAR(t.world.Time().unscaledTime - start, c.expectedRealSeconds, 1.0 / 60 + 1e-6);
    }
    t.world.SetTimeScale(1);
}

TEST_F(RoutineTest, WaitUntilPollsEveryFrame) {
    bool flag = false;
    runner->StartRoutine(runner->Until(&flag));
    t.Frames(3);
    EXPECT_TRUE(runner->log.empty() || runner->log.back() != "until");
    flag = true;
    t.Frame();
    EXPECT_EQ(runner->log.back(), "until");
}

TEST_F(RoutineTest, StoppedRoutineNeverResumesAndFreesItsLocals) {
    const RoutineHandle h = runner->StartRoutine(runner->Sleep(0.5f));
    runner->StartRoutine(runner->Sleep(0.5f));
    // Both guards exist already, since StartRoutine runs each routine up to its first wait.
    EXPECT_EQ(Guard::alive, 2);
    runner->StopRoutine(h);
    EXPECT_EQ(Guard::alive, 1);
    runner->StopAllRoutines();
    EXPECT_EQ(Guard::alive, 0);
    t.Advance(1);
    EXPECT_EQ(runner->resumedAt, -1);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButNotDelayedCalls) {
    int called = 0;
    runner->StartRoutine(runner->Sleep(0.5f));
    runner->Invoke([&] { ++called; }, 0.5f);
    object->SetActive(false);
    // Checked before any frame runs: SetActive itself stops the routine, while the delayed call is
    // left to fire later.
    EXPECT_EQ(Guard::alive, 0);
    t.Advance(1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(runner->resumedAt, -1);
}

TEST_F(RoutineTest, DestructionStopsRoutinesAndDelayedCalls) {
    int called = 0;
    runner->StartRoutine(runner->Sleep(0.5f));
    runner->Invoke([&] { ++called; }, 0.5f);
    object->Destroy();
    t.Frame();
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_EQ(t.world.RunningRoutineCount(), 0u);
    t.Advance(1);
    EXPECT_EQ(called, 0);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObjectMidRun) {
    struct SelfDestroyer : Behaviour {
        bool after = false;
        Routine Run() {
            co_await NextFrame();
            // The owner is destroyed while the routine's own code is running, so the coroutine
            // frame must stay valid until the next co_await.
            Owner().Destroy();
            co_await NextFrame();
            after = true;
        }
    };
    auto* s = t.world.CreateObject("doomed")->AddBehaviour<SelfDestroyer>();
    // The raw pointer must not be used once the object is gone; the Ref can still be asked.
    Ref<SelfDestroyer> ref(s);
    s->StartRoutine(s->Run());
    t.Frames(3);
    EXPECT_FALSE(ref.Alive());
}

TEST_F(RoutineTest, JumpSteppingLandsOnEachWakeUp) {
    runner->StartRoutine(runner->Sleep(0.75f));
    const double start = t.world.Time().time;
    int frames = 0;
    while (runner->resumedAt < 0 && frames < 10) {
        t.platform.StepToNextDue(10);
        ++frames;
    }
    // At 60 frames a second this wait would take 45 frames. Two steps at most show that time jumps
    // to the wake-up.
    EXPECT_LE(frames, 2);
    EXPECT_NEAR(runner->resumedAt - start, 0.75, 1e-6);
}

}  // namespace
