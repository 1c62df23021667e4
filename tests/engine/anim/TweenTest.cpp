// Tweens and sequences: values over time, completion, loops, kill, dropped targets, time scale,
// jumping frames, and routines waiting on them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenManager.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A writer that does nothing: for parts whose timing is all a test looks at.
Tween Idle(float seconds) {
    // The empty first argument leaves the tween without an owner object, and the inner lambda
    // supplies a writer that ignores each value it is given. Only the duration, and whatever delay
    // or callback the caller chains on, can then affect a result.
    return Tween::Custom({}, [] { return Tween::Writer([](float) {}); }, seconds);
}

// GoogleTest builds a fresh fixture for each TEST_F, so every test starts with its own world, an
// empty log and a clock that no other test has advanced. Loops over cases inside one test do share
// all three.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.BuildScene([this](World& w) {
            a = w.CreateObject("a");
            b = w.CreateObject("b");
        });
    }
    // Builds a completion callback that appends a label to the log. The string is captured by
    // value, because the callback runs during a later frame, long after the argument is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    double Now() const { return t.world.Time().time; }
    TweenManager& Tweens() { return t.world.Tweens(); }

    testing_support::TestWorld t;
    // Both are filled in by SetUp, before any test body runs. The fixture never deletes them.
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    std::vector<std::string> log;
};

// ------------------------------------------------------------------ values

TEST(TweenEaseTest, CurvesStartAtZeroEndAtOneAndPassTheirMidpoint) {
    struct Case {
        Ease ease;
        float mid;
    };
    // The midpoints follow from the curve formulas at 0.5: InQuad is 0.5 * 0.5 = 0.25, OutCubic is
    // 1 - 0.5^3 = 0.875, and OutSine is sin(45 degrees) = 0.7071. OutBack exceeds 1 because it
    // overshoots before settling.
    const Case cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},     {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::OutCubic, 0.875f},  {Ease::InOutSine, 0.5f},
        {Ease::OutBack, 1.0876975f}, {Ease::InCubic, 0.125f}, {Ease::OutSine, 0.70710677f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The two ends are compared exactly while the midpoint gets a tolerance: a curve that
        // returned 0.99999 at 1 would leave a tween just short of its target.
        EXPECT_EQ(ApplyEase(c.ease, 0), 0.0f);
        EXPECT_EQ(ApplyEase(c.ease, 1), 1.0f);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.mid, 1e-5);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tween::Move(a, {10, 0, 0}, 1);
    t.Frame(0.5);
    // Half of the time under OutQuad gives 1 - 0.5 * 0.5 = 0.75 of the way, hence 7.5 out of 10. A
    // linear default would give 5.
    EXPECT_NEAR(a->Position().x, 7.5f, 1e-4);
}

TEST_F(TweenTest, MoveReachesItsExactEndAndCompletesOnce) {
    int completed = 0;
    // These decimals have no exact binary form, so start plus a scaled difference could miss them
    // by a rounding step. The exact comparison below demands that the final write lands on the
    // given end itself.
    const Vector3 end{1.3f, -2.7f, 0.1f};
    Tween tween = Tween::Move(a, end, 0.2f).OnComplete([&] { ++completed; });
    t.Frames(20);
    EXPECT_EQ(a->Position(), end);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, EveryTransformTweenReachesItsEndAndLeavesOtherAxesAlone) {
    struct Case {
        const char* name;
        std::function<Tween(SceneObject*)> make;
        // Reads back the value in the same space the tween works in, world or local. Rotation is a
        // single float, so its reader packs it into x to share the one Vector3 comparison.
        std::function<Vector3(SceneObject*)> read;
        Vector3 expected;
    };
    // The object sits at local (1, 2) under a parent at (5, 5).
    const std::vector<Case> cases = {
        {"Move", [](SceneObject* o) { return Tween::Move(o, {7, 8, 0}, 0.3f); },
         [](SceneObject* o) { return o->Position(); }, {7, 8, 0}},
        {"MoveLocal", [](SceneObject* o) { return Tween::MoveLocal(o, {-1, -2, 0}, 0.3f); },
         [](SceneObject* o) { return o->LocalPosition(); }, {-1, -2, 0}},
        {"MoveX", [](SceneObject* o) { return Tween::MoveX(o, 9, 0.3f); },
         [](SceneObject* o) { return o->Position(); }, {9, 7, 0}},
        {"MoveY", [](SceneObject* o) { return Tween::MoveY(o, -3, 0.3f); },
         [](SceneObject* o) { return o->Position(); }, {6, -3, 0}},
        {"MoveLocalX", [](SceneObject* o) { return Tween::MoveLocalX(o, 4, 0.3f); },
         [](SceneObject* o) { return o->LocalPosition(); }, {4, 2, 0}},
        {"MoveLocalY", [](SceneObject* o) { return Tween::MoveLocalY(o, 0.5f, 0.3f); },
         [](SceneObject* o) { return o->LocalPosition(); }, {1, 0.5f, 0}},
        {"Rotate", [](SceneObject* o) { return Tween::Rotate(o, 90, 0.3f); },
         [](SceneObject* o) { return Vector3{o->Rotation(), 0, 0}; }, {90, 0, 0}},
        {"Scale", [](SceneObject* o) { return Tween::Scale(o, 2.5f, 0.3f); },
         [](SceneObject* o) { return o->LocalScale(); }, {2.5f, 2.5f, 2.5f}},
    };
    // Parent (5, 5) plus local (1, 2) puts each child at world (6, 7). That is why MoveX to 9
    // expects y 7 and MoveY to -3 expects x 6, while the local variants keep 1 and 2.
    a->SetPosition({5, 5, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new child, so no earlier tween has already moved the object under test.
        SceneObject* o = t.world.CreateObject(c.name, a);
        o->SetLocalPosition({1, 2, 0});
        c.make(o);
        t.Frame(0.1);
        // At 0.1 of 0.3 seconds the value must still differ from the end, which rules out a tween
        // that jumps there at once. The next 0.25 brings the total to 0.35, past the end.
        EXPECT_NE(c.read(o), c.expected);
        t.Frame(0.25);
        EXPECT_EQ(c.read(o), c.expected);
    }
}

TEST_F(TweenTest, MoveXAndMoveYOfOneObjectCombine) {
    // The two tweens overlap on one object and end at different times. Each must leave the other's
    // axis as it finds it; writing back a whole stored start position would undo the other's
    // movement.
    Tween::MoveX(a, 2, 0.2f);
    Tween::MoveY(a, 3, 0.4f);
    t.Frame(0.5);
    EXPECT_EQ(a->Position(), (Vector3{2, 3, 0}));
}

class Tinted : public Behaviour {
public:
    Color colour{1, 1, 1, 1};
    float alpha = 1;
};

TEST_F(TweenTest, ColourAndFloatTweensWriteThroughTheirSetters) {
    Tinted* tint = a->AddBehaviour<Tinted>();
    // The first argument is the owner under which KillTweensOf later finds the tween. The getter
    // supplies the start value and the setter receives each new one.
    Tween::To(tint, [tint] { return tint->colour; }, [tint](Color c) { tint->colour = c; }, Color{0, 0.5f, 1, 0}, 1)
        .SetEase(Ease::Linear);
    Tween::To(tint, [tint] { return tint->alpha; }, [tint](float v) { tint->alpha = v; }, 0.0f, 2)
        .SetEase(Ease::Linear);
    t.Frame(0.5);
    EXPECT_NEAR(tint->colour.r, 0.5f, 1e-5);
    EXPECT_NEAR(tint->colour.b, 1.0f, 1e-5);
    // Alpha runs from 1 to 0 over 2 seconds, so 0.5 seconds in it has lost a quarter. Red runs
    // from 1 to 0 over 1 second and is half way.
    EXPECT_NEAR(tint->alpha, 0.75f, 1e-5);
    t.Frame(0.5);
    EXPECT_EQ(tint->colour, (Color{0, 0.5f, 1, 0}));
    // The owner's remaining tween is the one KillTweensOf finds.
    EXPECT_EQ(Tweens().KillTweensOf(tint), 1);
    t.Frame(0.5);
    // Alpha had reached 0.5 after one second, when it was killed. Had it kept running, this extra
    // half second would have taken it to 0.25.
    EXPECT_NEAR(tint->alpha, 0.5f, 1e-5);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tween::MoveX(a, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    t.Frame(0.25);
    a->SetPosition({4, 0, 0});  // moved by someone else while the tween waits
    t.Frame(0.25);
    EXPECT_FLOAT_EQ(a->Position().x, 4);
    t.Frame(0.5);
    // Half way from 4 to 10 is 7. A start value captured when the tween was created would have
    // been 0, giving 5 here.
    EXPECT_NEAR(a->Position().x, 7, 1e-4);
}

// ------------------------------------------------------------------ sequences

TEST_F(TweenTest, SequenceAppendJoinAndIntervalsPlacePartsInTime) {
    struct Part {
        char op;  // A append, J join, I interval, C callback
        float seconds;
        // A delay pushes the part's own end back, and with it whatever is appended later: after a
        // first part of 0.2, a delay of 0.1 and a length of 0.2 end at 0.5.
        float delay;
    };
    struct Case {
        const char* name;
        std::vector<Part> parts;
        std::vector<double> ends;  // when each tween or callback part ends, in part order
        double total;
    };
    // A join starts where the latest appended item starts, and an interval counts as such an item.
    // In "join after an interval" the interval begins at 0.2, so the joined 0.3 seconds end at
    // 0.5, not at 0.6. An append starts at the longest end so far: after parts of 0.3 and 0.1 it
    // begins at 0.3.
    const std::vector<Case> cases = {
        {"append runs after", {{'A', 0.2f, 0}, {'A', 0.3f, 0}}, {0.2, 0.5}, 0.5},
        {"join runs with the last", {{'A', 0.2f, 0}, {'J', 0.3f, 0}}, {0.2, 0.3}, 0.3},
        {"append waits for the longest", {{'A', 0.3f, 0}, {'J', 0.1f, 0}, {'A', 0.2f, 0}}, {0.3, 0.1, 0.5}, 0.5},
        {"interval first", {{'I', 0.25f, 0}, {'A', 0.2f, 0}}, {0.45}, 0.45},
        {"join after an interval", {{'A', 0.2f, 0}, {'I', 0.1f, 0}, {'J', 0.3f, 0}}, {0.2, 0.5}, 0.5},
        {"callback between", {{'A', 0.2f, 0}, {'C', 0, 0}, {'A', 0.1f, 0}}, {0.2, 0.2, 0.3}, 0.3},
        {"trailing interval", {{'A', 0.2f, 0}, {'I', 0.3f, 0}}, {0.2}, 0.5},
        {"a part's delay", {{'A', 0.2f, 0}, {'A', 0.2f, 0.1f}}, {0.2, 0.5}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world's clock keeps running from case to case, so times are measured from the start
        // of each case.
        const double start = Now();
        std::vector<double> ends;
        double total = -1;
        Sequence seq = Tween::NewSequence();
        for (const Part& p : c.parts) {
            if (p.op == 'I') {
                seq.AppendInterval(p.seconds);
                continue;
            }
            // The placeholder of -1 makes a part that never completes fail the comparison below,
            // as no expected end is negative.
            ends.push_back(-1);
            // The index is copied and the vector is captured by reference, since later push_back
            // calls may move its elements; a pointer to the element could dangle.
            auto mark = [this, &ends, start, i = ends.size() - 1] { ends[i] = Now() - start; };
            if (p.op == 'A') seq.Append(Idle(p.seconds).SetDelay(p.delay).OnComplete(mark));
            else if (p.op == 'J') seq.Join(Idle(p.seconds).SetDelay(p.delay).OnComplete(mark));
            else seq.AppendCallback(mark);
        }
        seq.OnComplete([&] { total = Now() - start; });
        // Jumping from due moment to due moment lands on each end exactly.
        ASSERT_TRUE(t.RunUntil([&] { return !seq.IsActive(); }, 5, true));
        ASSERT_EQ(ends.size(), c.ends.size());
        for (size_t i = 0; i < ends.size(); ++i) EXPECT_NEAR(ends[i], c.ends[i], 1e-6) << "part " << i;
        EXPECT_NEAR(total, c.total, 1e-6);
    }
}

TEST_F(TweenTest, OneHugeFrameRunsEverySequencePartInOrder) {
    // Created before the sequence, so its completion is logged ahead of the sequence's parts,
    // although its end at 0.2 coincides with the first part's.
    Tween::Move(b, {5, 0, 0}, 0.2f).OnComplete(Note("solo"));
    Vector3 atSecondCallback;
    Sequence seq = Tween::NewSequence();
    seq.Append(Tween::Move(a, {1, 0, 0}, 0.2f).OnComplete(Note("move")))
        .AppendCallback(Note("cb1"))
        .Append(Tween::MoveX(a, 3, 0.3f).OnComplete(Note("x")))
        .Join(Tween::MoveY(a, 2, 0.1f).OnComplete(Note("y")))
        .AppendCallback([&] {
            // Reading the position inside the callback shows that both joined moves had written
            // their final values before the callback ran, even though everything happens within a
            // single frame.
            atSecondCallback = a->Position();
            log.push_back("cb2");
        })
        .OnComplete(Note("seq"));
    t.Frame(5.0);
    // Within the sequence the order is by end time, not by order of adding: "y" ends at 0.2 + 0.1
    // = 0.3 and "x" at 0.2 + 0.3 = 0.5, so "y" comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"solo", "move", "cb1", "y", "x", "cb2", "seq"}));
    EXPECT_EQ(atSecondCallback, (Vector3{3, 2, 0}));
    EXPECT_EQ(b->Position(), (Vector3{5, 0, 0}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, NestedTweensAreDrivenByTheirSequenceOnly) {
    Tween move = Tween::MoveX(a, 1, 0.2f).SetEase(Ease::Linear);
    Sequence seq = Tween::NewSequence();
    seq.AppendInterval(0.5f).Append(move);
    t.Frame(0.3);
    EXPECT_EQ(a->Position().x, 0);  // waits for its place in the sequence
    EXPECT_TRUE(move.IsActive());
    t.Frame(0.3);
    // At 0.6 the part has run for 0.6 - 0.5 = 0.1 of its 0.2 seconds. Had it also been stepped on
    // its own from the start, it would have finished by now.
    EXPECT_NEAR(a->Position().x, 0.5f, 1e-4);
    // A tween that already played, or a sequence already under way, cannot be taken.
    Tween played = Tween::MoveY(b, 1, 1);
    t.Frame();
    Sequence late = Tween::NewSequence();
    // The refused tween stays independent and goes on playing by itself, which the IsPlaying check
    // confirms.
    late.Append(played);
    seq.Append(Idle(1));
    EXPECT_TRUE(played.IsPlaying());
    // The interval of 0.5 plus the move of 0.2. Had the late Append been accepted, the extra
    // second would make it 1.7.
    EXPECT_NEAR(seq.Duration(), 0.7f, 1e-6);
}

TEST_F(TweenTest, SequenceInsideASequencePlaysInItsPlace) {
    std::vector<double> at;
    auto mark = [&](const char* what) {
        return [&, what] {
            log.push_back(what);
            at.push_back(Now());
        };
    };
    Sequence inner = Tween::NewSequence();
    inner.Append(Idle(0.2f).OnComplete(mark("inner part"))).AppendCallback(mark("inner cb"));
    Sequence outer = Tween::NewSequence();
    // The join lines up with the start of the inner sequence at 0.1, so "joined" ends at 0.2. The
    // inner part ends at 0.1 + 0.2 = 0.3, and both callbacks follow at that same moment, inner
    // before outer.
    outer.AppendInterval(0.1f).Append(inner).Join(Idle(0.1f).OnComplete(mark("joined"))).AppendCallback(mark("outer cb"));
    ASSERT_TRUE(t.RunUntil([&] { return !outer.IsActive(); }, 5, true));
    EXPECT_EQ(log, (std::vector<std::string>{"joined", "inner part", "inner cb", "outer cb"}));
    ASSERT_EQ(at.size(), 4u);
    EXPECT_NEAR(at[0], 0.2, 1e-6);
    EXPECT_NEAR(at[1], 0.3, 1e-6);
    EXPECT_NEAR(at[3], 0.3, 1e-6);
    EXPECT_FALSE(inner.IsActive());
}

// ------------------------------------------------------------------ loops

TEST_F(TweenTest, EndlessRestartLoopRestartsFromItsStartAndNeverCompletes) {
    bool completed = false;
    Tween loop = Tween::MoveX(a, 1, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { completed = true; });
    t.Frame(0.5);
    EXPECT_NEAR(a->Position().x, 0.5f, 1e-5);
    t.Frame(0.75);
    // 1.25 seconds in total is one full pass plus a quarter of the next. Ten more seconds are ten
    // whole passes, so the position below must come out the same.
    EXPECT_NEAR(a->Position().x, 0.25f, 1e-5);
    t.Frame(10);
    EXPECT_NEAR(a->Position().x, 0.25f, 1e-4);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(loop.IsActive());
    // An endless loop has no end to aim for, so it contributes no due moment and the result is
    // infinity.
    EXPECT_TRUE(std::isinf(Tweens().NextDue(t.world)));
}

TEST_F(TweenTest, FiniteLoopsEndAfterTheirLastPass) {
    struct Case {
        LoopType type;
        int loops;
        float endX;
    };
    // A yoyo reverses on every second pass, so an even count finishes back at the start (0) and an
    // odd count at the target (1). A restart finishes at the target.
    for (const Case& c : {Case{LoopType::Restart, 3, 1}, Case{LoopType::Yoyo, 2, 0}, Case{LoopType::Yoyo, 3, 1}}) {
        SCOPED_TRACE(c.loops);
        // The tween takes its start value from the object, and an earlier case may have left it at
        // 1, so each case puts it back to 0.
        a->SetPosition({0, 0, 0});
        const double start = Now();
        double endedAt = -1;
        Tween::MoveX(a, 1, 0.2f).SetLoops(c.loops, c.type).OnComplete([&] { endedAt = Now() - start; });
        ASSERT_TRUE(t.RunUntil([&] { return endedAt >= 0; }, 5, true));
        EXPECT_NEAR(endedAt, 0.2 * c.loops, 1e-6);
        EXPECT_EQ(a->Position().x, c.endX);
    }
}

TEST_F(TweenTest, EndlessSequenceReplaysItsPartsFromTheStart) {
    int passes = 0;
    Sequence seq = Tween::NewSequence();
    seq.Append(Tween::MoveX(a, 1, 0.2f).SetEase(Ease::Linear)).AppendCallback([&] { ++passes; }).SetLoops(-1);
    t.Frame(0.3);
    EXPECT_EQ(passes, 1);
    EXPECT_NEAR(a->Position().x, 0.5f, 1e-4);  // back at the start, half way again
    t.Frame(1.0);  // one frame over five more passes
    // 1.3 seconds in total over passes of 0.2 makes six full passes with 0.1 left over. The
    // callback must fire once for each pass, even when one frame spans several.
    EXPECT_EQ(passes, 6);
    EXPECT_TRUE(seq.IsActive());
}

// ------------------------------------------------------------------ kill

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    int completed = 0;
    Tween stop = Tween::MoveX(a, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // Adding 10 here, against 1 in the other callback, lets the single total show which of the two
    // completed.
    Tween finish = Tween::MoveY(a, 1, 1).SetEase(Ease::Linear).OnComplete([&] { completed += 10; });
    t.Frame(0.5);
    stop.Kill();
    finish.Kill(true);
    EXPECT_EQ(completed, 10);
    EXPECT_EQ(a->Position().y, 1);
    t.Frames(3, 0.5);
    EXPECT_NEAR(a->Position().x, 0.5f, 1e-5);
    EXPECT_FALSE(stop.IsActive());
    EXPECT_FALSE(finish.IsActive());
    // Handles to ended tweens stay safe and do nothing.
    stop.Kill(true);
    finish.Kill(true);
    finish.SetDelay(1).OnComplete([&] { completed += 100; });
    EXPECT_EQ(completed, 10);
}

TEST_F(TweenTest, KillCompleteOnASequenceFiresItsRemainingPartsInOrder) {
    Sequence seq = Tween::NewSequence();
    seq.Append(Tween::MoveX(a, 1, 0.2f).OnComplete(Note("x")))
        .AppendCallback(Note("cb"))
        .Append(Tween::MoveY(a, 2, 0.2f).OnComplete(Note("y")))
        .OnComplete(Note("seq"));
    t.Frame(0.1);
    seq.Kill(true);
    // The kill comes at 0.1, inside the first part. Completing still plays through all that is
    // left, including the callback between the moves, before the sequence's own completion.
    EXPECT_EQ(log, (std::vector<std::string>{"x", "cb", "y", "seq"}));
    EXPECT_EQ(a->Position(), (Vector3{1, 2, 0}));
}

TEST_F(TweenTest, CompletionsRunInCreationOrderAndMayKillOrMakeTweens) {
    // Declared ahead of the callback that uses them and captured by reference, so the callback
    // sees the handles assigned later. They have to outlive the frames in which it runs.
    Tween later;
    Tween made;
    Tween first = Tween::MoveX(b, 1, 0.2f).OnComplete(Note("first"));
    Tween self = Tween::MoveX(a, 1, 0.1f);
    self.OnComplete([&] {
        log.push_back("self");
        self.Kill(true);   // already ended: nothing more
        later.Kill(true);  // completes the other at once
        made = Tween::MoveY(a, 4, 0.1f).OnComplete(Note("made"));
    });
    later = Tween::MoveY(b, 1, 1).OnComplete(Note("later"));
    t.Frame(0.3);
    // "self" ends at 0.1 and "first" at 0.2, yet "first" is logged first: among separate tweens
    // that end in one frame, creation order decides, not end time.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self", "later"}));
    EXPECT_EQ(b->Position().y, 1);
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(a->Position().y, 0);  // made during the step: first steps next frame
    t.Frame(0.2);
    EXPECT_EQ(log.back(), "made");
    EXPECT_EQ(a->Position().y, 4);
}

TEST_F(TweenTest, KillInsideItsOwnSequenceCallbackStopsTheRest) {
    Sequence seq = Tween::NewSequence();
    // Kill(true) from within a callback completes what follows it, so "idle" and "seq" are logged
    // without waiting 0.2 seconds. The callbacks already run, including the one making the call,
    // are not repeated.
    seq.AppendCallback(Note("cb")).AppendCallback([&] { seq.Kill(true); }).Append(Idle(0.2f).OnComplete(Note("idle")));
    seq.OnComplete(Note("seq"));
    Sequence killed = Tween::NewSequence();
    // A plain Kill from within a callback ends the sequence there: the next callback is skipped,
    // although it is due at the same moment.
    killed.AppendCallback([&] { killed.Kill(); }).AppendCallback(Note("never"));
    t.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"cb", "idle", "seq"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(killed.IsActive());
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatObjectsTweens) {
    Tween::MoveX(a, 1, 1);
    Tween::Rotate(a, 90, 1);
    Tween other = Tween::MoveX(b, 1, 1);
    Sequence seq = Tween::NewSequence();
    seq.Append(Tween::MoveY(a, 1, 0.2f)).AppendCallback(Note("cb"));
    t.Frame(0.1);
    const Vector3 held = a->Position();
    // The three are the move, the rotation and the MoveY nested in the sequence, which counts
    // although the sequence drives it. The second call finds nothing left.
    EXPECT_EQ(Tweens().KillTweensOf(a), 3);
    EXPECT_EQ(Tweens().KillTweensOf(a), 0);
    t.Frame(0.5);
    EXPECT_EQ(a->Position(), held);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"cb"}));  // the sequence kept its timing
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayedAgain) {
    Tween move = Tween::MoveX(a, 1, 1).SetEase(Ease::Linear);
    t.Frame(0.25);
    move.Pause();
    t.Frame(1);
    // The paused second would have been enough to finish the tween. Its progress stays at 0.25
    // instead, and the 0.25 seconds after Play bring it to 0.5.
    EXPECT_NEAR(a->Position().x, 0.25f, 1e-5);
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(move.IsPlaying());
    move.Play();
    t.Frame(0.25);
    EXPECT_NEAR(a->Position().x, 0.5f, 1e-5);
}

TEST_F(TweenTest, TweenOfDestroyedObjectIsDroppedSilently) {
    bool completed = false;
    Tween gone = Tween::Move(a, {1, 1, 0}, 0.5f).OnComplete([&] { completed = true; });
    Sequence seq = Tween::NewSequence();
    seq.Append(Tween::Move(b, {2, 0, 0}, 0.5f).OnComplete(Note("nested"))).AppendCallback(Note("cb")).OnComplete(Note("seq"));
    t.Frame(0.1);
    a->Destroy();
    b->Destroy();
    t.Frame(0.1);
    // The drop is checked after a further frame has been stepped, not straight after Destroy.
    EXPECT_FALSE(gone.IsActive());
    t.Frames(10, 0.1);
    EXPECT_FALSE(completed);
    // The nested move loses its target and its "nested" completion with it, but its 0.5 seconds
    // still count in the sequence, so the callback and the sequence's completion run.
    EXPECT_EQ(log, (std::vector<std::string>{"cb", "seq"}));
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

// ------------------------------------------------------------------ routines and time

class Awaiter : public Behaviour {
public:
    // Stays negative until the routine has passed both waits, which is what the test polls for.
    double resumedAt = -1;
    Vector3 seenAtResume;
    Routine Run(SceneObject* o) {
        co_await Tween::Move(o, {2, 0, 0}, 0.5f);
        // Recorded between the two waits, so the test can tell that the first move had fully
        // landed before the routine went on.
        seenAtResume = o->Position();
        Sequence seq = Tween::NewSequence();
        seq.Append(Tween::MoveY(o, 1, 0.25f));
        co_await seq;
        resumedAt = GetWorld().Time().time;
    }
};

TEST_F(TweenTest, RoutineAwaitingATweenResumesTheFrameAfterItEnds) {
    Awaiter* awaiter = b->AddBehaviour<Awaiter>();
    t.Frame();
    const double start = Now();
    const std::int64_t frames = t.platform.FramesStepped();
    awaiter->StartRoutine(awaiter->Run(a));
    ASSERT_TRUE(t.RunUntil([&] { return awaiter->resumedAt >= 0; }, 5, true));
    EXPECT_EQ(awaiter->seenAtResume, (Vector3{2, 0, 0}));
    EXPECT_EQ(a->Position(), (Vector3{2, 1, 0}));
    // Each wait: a jump onto the end, then the one minimum frame after which routines resume.
    EXPECT_EQ(t.platform.FramesStepped() - frames, 4);
    // The two durations plus one minimum frame of 1/60 second for each of the two waits. The
    // sequence is created only after the first wait has ended, so the times add up rather than
    // overlap.
    EXPECT_NEAR(awaiter->resumedAt - start, 0.5 + 0.25 + 2.0 / 60.0, 1e-6);
}

TEST_F(TweenTest, HalfTimeScaleDoublesTheRealDurationOfScaledTweensOnly) {
    t.world.SetTimeScale(0.5f);
    Tween scaled = Tween::MoveX(a, 1, 1);
    // SetUpdate(true) makes the tween follow real time, so it ends after 1 second while the scaled
    // one has covered only half of its duration.
    Tween real = Tween::MoveX(b, 1, 1).SetUpdate(true);
    t.Frame(1.0);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(b->Position().x, 1);
    // 1.999 real seconds are 0.9995 scaled ones, just short of the end. The last 0.001 completes
    // it at exactly twice its nominal duration.
    t.Frame(0.999);
    EXPECT_TRUE(scaled.IsActive());
    t.Frame(0.001);
    EXPECT_FALSE(scaled.IsActive());
}

TEST_F(TweenTest, StepToNextDueLandsExactlyOnEachTweenEnd) {
    t.world.SetTimeScale(0.5f);
    Tween::MoveX(a, 1, 0.35f).OnComplete(Note("scaled"));        // real 0.7
    Tween::MoveX(b, 1, 0.4f).SetUpdate(true).OnComplete(Note("real"));  // real 0.4
    Sequence seq = Tween::NewSequence();
    seq.Append(Idle(0.1f)).AppendCallback(Note("cb")).Append(Idle(0.2f)).OnComplete(Note("seq"));  // 0.2, 0.6
    struct Landing {
        // Real seconds since the previous landing, not since the start. The due moments are 0.2,
        // 0.4, 0.6 and 0.7, which gives steps of 0.2, 0.2, 0.2 and 0.1.
        double dt;
        // The whole log so far, so each row also shows that nothing fired before its time.
        std::vector<std::string> log;
    };
    const Landing landings[] = {
        {0.2, {"cb"}},
        {0.2, {"cb", "real"}},
        {0.2, {"cb", "real", "seq"}},
        {0.1, {"cb", "real", "seq", "scaled"}},
    };
    for (const Landing& l : landings) {
        EXPECT_NEAR(t.platform.StepToNextDue(5), l.dt, 1e-6);
        EXPECT_EQ(log, l.log);
    }
    // With every tween ended, nothing is due any more, which is reported as infinity.
    EXPECT_TRUE(std::isinf(Tweens().NextDue(t.world)));
}

}  // namespace
