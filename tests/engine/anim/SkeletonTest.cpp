// Skeleton data loading, figure playback, notice order across big jumps, skins, pose and NextDue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/data/Log.h"
#include "engine/data/Resources.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The path is looked up through Resources, not relative to this source file. Most figures below
// use it, and their expected times and positions are those written in that file.
constexpr const char* kFigurePath = "skeletons/test_figure.json";

// A clip whose notices sit at the start, inside and at the very end of its 0.3 s run.
constexpr const char* kClipJson = R"({
  "name": "clip",
  "parts": [{"name": "p", "shape": "rect", "size": [1, 1]}],
  "animations": {
    "clip": {"duration": 0.3, "events": [
      {"name": "end", "time": 0.3}, {"name": "start", "time": 0}, {"name": "e", "time": 0.1}]},
    "other": {"duration": 1}
  }
})";

// EXPECT is used because ASSERT cannot leave a function that returns a value. On bad JSON the
// failure is recorded and null comes back. MakeFigure would take that null as a request for the
// example file.
std::shared_ptr<const SkeletonData> ParseOrDie(const char* json) {
    Result<SkeletonDataPtr> r = SkeletonData::Parse(json, "inline");
    EXPECT_TRUE(r.ok()) << r.error();
    return std::move(r).ValueOr(nullptr);
}

// Collects log lines while alive.
class LogCapture {
public:
    // The listener holds `this`, and `lines` is declared before `id_`, so the vector already
    // exists when the listener is registered.
    LogCapture() : id_(Log::AddListener([this](LogLevel, const std::string& m) { lines.push_back(m); })) {}
    // Without this the log would go on calling a listener whose object is gone.
    ~LogCapture() { Log::RemoveListener(id_); }
    // A copy would remove the same listener a second time, while the listener itself would still
    // write to the original.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Matches a part of one line, so tests need not repeat prefixes or the rest of the wording.
    bool Contains(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_;
};

// GoogleTest makes a new fixture for each test, so world and notices start fresh there, but not
// between the cases of a table inside one test.
class SkeletonFigureTest : public ::testing::Test {
protected:
    // A figure on its own object at `position`, from inline data or (when null) the example file.
    SkeletonAnimation* MakeFigure(std::shared_ptr<const SkeletonData> data, const std::string& animation = "",
                                  bool loop = false, Vector3 position = {}) {
        // Filled in by the builder below. The scene object owns the figure, and this raw pointer
        // is good only while that object lives.
        SkeletonAnimation* figure = nullptr;
        t.BuildScene([&](World& w) {
            SceneObject* o = w.CreateObject("figure");
            o->SetPosition(position);
            figure = o->AddBehaviour<SkeletonAnimation>();
            if (data) figure->skeletonData = data;
            else figure->skeletonDataPath = kFigurePath;
            // The flag is set before the name, so that the run which the name starts has it. The
            // switching tests keep the same order.
            figure->loop = loop;
            figure->SetAnimationName(animation);
        }, "Figure" + std::to_string(++scenes));  // a fresh scene per figure: tables build several
        return figure;
    }

    // Records "C:<animation>" for completions and the event name for events, in delivery order.
    void Record(SkeletonAnimation* figure, bool withNames = false) {
        // Each call adds two more subscribers and removes none, so it belongs once on each figure.
        // Subscribers run in the order they were added, which tests rely on when they add their
        // own afterwards.
        figure->AnimationState().Complete.Add([this, withNames](TrackEntry& e) {
            notices.push_back(withNames ? "C:" + e.AnimationName() : "C");
        });
        figure->AnimationState().Event.Add([this](TrackEntry&, const SkeletonEvent& ev) { notices.push_back(ev.name); });
    }

    // One line of text makes an expected order easy to read and shows the whole sequence when it
    // differs.
    std::string Notices() const {
        std::string s;
        for (const std::string& n : notices) s += (s.empty() ? "" : " ") + n;
        return s;
    }

    testing_support::TestWorld t;
    // Shared by the figures of one test, so a table of cases has to clear it before each case.
    std::vector<std::string> notices;
    int scenes = 0;
};

// Joins with single spaces, as Notices does: Repeat("a b", 2) gives "a b a b", and n = 0 gives an
// empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (out.empty() ? "" : " ") + s;
    return out;
}

}  // namespace

// ---------------------------------------------------------------- data

TEST(SkeletonDataTest, LoadsTheExampleFigureWithPartsSkinsAnimationsAndEvents) {
    Resources resources;
    Result<SkeletonDataPtr> r = SkeletonData::Load(resources, kFigurePath);
    ASSERT_TRUE(r.ok()) << r.error();
    // The first star opens the Result and the second the shared pointer. `d` refers to data that
    // `r` keeps alive.
    const SkeletonData& d = **r;
    EXPECT_EQ(d.Name(), "test_figure");
    ASSERT_EQ(d.Parts().size(), 5u);
    // FindPart gives an index into Parts(), and `parent` is an index of the same kind, so the two
    // can be compared directly.
    EXPECT_EQ(d.Parts()[static_cast<size_t>(d.FindPart("head"))].parent, d.FindPart("body"));
    EXPECT_EQ(d.Parts()[static_cast<size_t>(d.FindPart("arm"))].attachment.shape, SkeletonShape::Polygon);
    ASSERT_NE(d.FindSkin("red"), nullptr);
    ASSERT_NE(d.FindAnimation("idle"), nullptr);
    ASSERT_NE(d.FindAnimation("die"), nullptr);
    const SkeletonAnimationData* attack = d.FindAnimation("attack");
    ASSERT_NE(attack, nullptr);
    // Two events are needed before events[1] may be read.
    ASSERT_EQ(attack->events.size(), 2u);
    EXPECT_EQ(attack->events[1].name, "shoot");
    EXPECT_FLOAT_EQ(attack->events[1].time, 0.3f);
    EXPECT_EQ(attack->events[1].intValue, 1);
    EXPECT_EQ(attack->events[1].stringValue, "arrow");
}

TEST(SkeletonDataTest, EventsAreOrderedByTimeKeepingAuthoredOrderForTies) {
    // "late" is written first, so the list is out of order on purpose and has to be sorted. The
    // two ties test that the sort keeps equal times in their written order.
    auto d = ParseOrDie(R"({"parts": [{"name": "p"}], "animations": {"a": {"duration": 1, "events": [
        {"name": "late", "time": 0.9}, {"name": "tie1", "time": 0.5}, {"name": "tie2", "time": 0.5}]}}})");
    // ParseOrDie gives null on failure, and the next line reads through it.
    ASSERT_TRUE(d);
    const auto& ev = d->FindAnimation("a")->events;
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].name, "tie1");
    EXPECT_EQ(ev[1].name, "tie2");
    EXPECT_EQ(ev[2].name, "late");
}

TEST(SkeletonDataTest, BadInputsAreRefusedInWords) {
    std::string manyParts = R"({"parts": [)";
    // Counting from 0 up to and including 256 makes 257 parts, one over the limit.
    for (int i = 0; i <= 256; ++i) manyParts += (i ? "," : "") + std::string(R"({"name": "p)") + std::to_string(i) + "\"}";
    manyParts += "]}";
    // The beginning of a sound file, left open after a comma. A case adds one more member and the
    // closing brace.
    const std::string part = R"({"parts": [{"name": "p"}], )";
    struct Case {
        std::string json;
        std::string expected;
    };
    // The expected texts name the place as well as the fault, since a message that does not lead
    // to the part, key or event is of little help. The last case is one byte over the size limit
    // and all spaces, so it must be refused for its size and not as empty JSON.
    const std::vector<Case> cases = {
        {"{", "line 1"},
        {"[]", "top level: must be an object"},
        {"{}", "'parts' must be a non-empty list"},
        {R"({"parts": [{"name": "p"}], "bones": []})", "top level: unknown field 'bones'"},
        {R"({"parts": [{"shape": "none"}]})", "part 1: has no 'name'"},
        {R"({"parts": [{"name": ""}]})", "part 1: name is empty"},
        {R"({"parts": [{"name": "a"}, {"name": "a"}]})", "part 'a': is declared twice"},
        {R"({"parts": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "part 'a': parent 'b' is not a part declared before it"},
        {R"({"parts": [{"name": "a", "shape": "circle"}]})", "part 'a': unknown shape 'circle'"},
        {R"({"parts": [{"name": "a", "shape": "rect"}]})", "part 'a': a rect or ellipse needs a positive 'size'"},
        {R"({"parts": [{"name": "a", "shape": "polygon", "points": [[0,0],[1,0]]}]})", "at least 3 'points'"},
        {R"({"parts": [{"name": "a", "shape": "sprite"}]})", "needs a 'sprite' name"},
        {R"({"parts": [{"name": "a", "color": "FFFFFF"}]})", "part 'a': unknown field 'color'"},
        {R"({"parts": [{"name": "a", "colour": "12345"}]})", "'colour' must be a hex text"},
        {R"({"parts": [{"name": "a", "position": [1]}]})", "'position' must be a pair of numbers"},
        {R"({"parts": [{"name": "a", "order": 1.5}]})", "'order' must be a whole number"},
        {manyParts, "more than 256 parts"},
        {part + R"("skins": {"s": {"nope": {"colour": "FF0000"}}}})", "skin 's', part 'nope': no such part"},
        {part + R"("skins": {"s": {"p": {"shape": "ellipse"}}}})", "skin 's', part 'p': a rect or ellipse needs"},
        {part + R"("animations": {"a": {}}})", "animation 'a': has no 'duration'"},
        {part + R"("animations": {"a": {"duration": 0}}})", "animation 'a': 'duration' must be more than 0"},
        {part + R"("animations": {"a": {"duration": 1, "parts": {"q": [{"time": 0, "alpha": 1}]}}}})",
         "animation 'a', part 'q': no such part"},
        {part + R"("animations": {"a": {"duration": 1, "parts": {"p": [{"time": 0.5, "alpha": 1}, {"time": 0.2, "alpha": 0}]}}}})",
         "animation 'a', part 'p', key 2: keys must be in increasing time order"},
        {part + R"("animations": {"a": {"duration": 1, "parts": {"p": [{"time": 2, "alpha": 1}]}}}})",
         "key 1: time 2.000000 is outside the animation"},
        {part + R"("animations": {"a": {"duration": 1, "parts": {"p": [{"time": 0}]}}}})", "key 1: sets nothing"},
        {part + R"("animations": {"a": {"duration": 1, "parts": {"p": [{"time": 0, "alpha": 1, "curve": "bezier"}]}}}})",
         "'curve' must be \"linear\" or \"stepped\""},
        {part + R"("animations": {"a": {"duration": 1, "parts": {"p": [{"time": 0, "colour": "FF000080"}]}}}})",
         "animate transparency with 'alpha'"},
        {part + R"("animations": {"a": {"duration": 1, "events": [{"time": 0.5}]}}})", "animation 'a', event 1: has no 'name'"},
        {part + R"("animations": {"a": {"duration": 1, "events": [{"name": "e", "time": 1.5}]}}})",
         "animation 'a', event 'e': time is outside the animation"},
        {part + R"("animations": {"a": {"duration": 1, "events": [{"name": "e", "time": 0, "int": 0.5}]}}})",
         "'int' must be a whole number"},
        {std::string(SkeletonData::kMaxBytes + 1, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        // Cut to 120 characters, because the case with too many parts and the one over the size
        // limit would flood a failure message.
        SCOPED_TRACE(c.json.substr(0, 120));
        Result<SkeletonDataPtr> r = SkeletonData::Parse(c.json, "bad.json");
        // EXPECT lets the remaining cases run after a failure.
        EXPECT_FALSE(r.ok());
        // The message has to begin with the source name given to Parse.
        EXPECT_EQ(r.error().rfind("bad.json: ", 0), 0u) << r.error();
        EXPECT_NE(r.error().find(c.expected), std::string::npos) << r.error();
    }
}

TEST(SkeletonDataTest, MissingAndUnsafePathsAreErrorsNotCrashes) {
    Resources resources;
    // Sound as a path, but no such file exists.
    EXPECT_NE(SkeletonData::Load(resources, "skeletons/nobody.json").error().find("no content file"), std::string::npos);
    // Refused for the form of the path, with other words than for a missing file.
    EXPECT_NE(SkeletonData::Load(resources, "../secret.json").error().find("not a content path"), std::string::npos);
}

// ---------------------------------------------------------------- notices

TEST_F(SkeletonFigureTest, NoticesArriveInTimeOrderHoweverTheTimeIsCut) {
    // `count` frames of `dt` seconds each.
    struct Step {
        double dt;
        int count;
    };
    struct Case {
        const char* what;
        bool loop;
        std::vector<Step> steps;
        std::string expected;
    };
    // One pass in time order, although the clip lists "end" first. At 0.3 s the event comes before
    // the completion.
    const std::string run = "start e end C";
    // In 2 s the 0.3 s clip runs six times (1.8 s), and the 0.2 s left over pass "start" at 0 and
    // "e" at 0.1. The third case adds up to 0.65 s: two runs and 0.05 s of the next, enough for
    // "start" alone. Without looping, time after the end brings nothing more.
    const std::vector<Case> cases = {
        {"looping, one 2 s jump", true, {{2.0, 1}}, Repeat(run, 6) + " start e"},
        {"looping, 2 s of 60 Hz frames", true, {{1.0 / 60.0, 120}}, Repeat(run, 6) + " start e"},
        {"looping, cuts on run boundaries", true, {{0.05, 1}, {0.3, 2}}, Repeat(run, 2) + " start"},
        {"non-looping, one 2 s jump", false, {{2.0, 1}}, run},
        {"non-looping, completes once however long it stays", false, {{0.2, 1}, {2.0, 3}}, run},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's list still holds the notices of the case before.
        notices.clear();
        SkeletonAnimation* figure = MakeFigure(ParseOrDie(kClipJson), "clip", c.loop);
        // Subscribing after the animation is set still catches "start" at time 0, because notices
        // go out when the figure is stepped and not when the animation is set.
        Record(figure);
        for (const Step& s : c.steps)
            for (int i = 0; i < s.count; ++i) t.platform.StepFixed(s.dt);
        EXPECT_EQ(Notices(), c.expected);
    }
}

TEST_F(SkeletonFigureTest, DuringANoticeTheEntryReadsTheNoticesMoment) {
    SkeletonAnimation* figure = MakeFigure(ParseOrDie(kClipJson), "clip", true);
    std::vector<double> at;
    figure->AnimationState().Event.Add([&](TrackEntry& e, const SkeletonEvent& ev) {
        // Track time runs on across loops, so the same event gives a later time in each run.
        if (ev.name == "e") at.push_back(e.TrackTime());
    });
    // At the moment of completion the time within the clip is its full length and has not yet
    // wrapped round to 0.
    figure->AnimationState().Complete.Add([&](TrackEntry& e) { EXPECT_FLOAT_EQ(e.AnimationTime(), 0.3f); });
    // One step covers two whole runs and half of a third, so "e" falls at 0.1, 0.3 + 0.1 and 0.6 +
    // 0.1.
    t.platform.StepFixed(0.75);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.1, 1e-6);  // authored times are floats
    EXPECT_NEAR(at[1], 0.4, 1e-6);
    EXPECT_NEAR(at[2], 0.7, 1e-6);
    // Once the notices are out, the entry reads the end of the step again, not the moment of the
    // last notice.
    EXPECT_NEAR(figure->AnimationState().GetCurrent(0)->TrackTime(), 0.75, 1e-9);
}

TEST_F(SkeletonFigureTest, EntryCallbacksComeBeforeStateCallbacks) {
    SkeletonAnimation* figure = MakeFigure(nullptr);
    Record(figure, true);
    // The arguments are the track, the animation and whether it loops. An unknown name gives null,
    // hence the check below.
    std::shared_ptr<TrackEntry> entry = figure->AnimationState().SetAnimation(0, "attack", false);
    ASSERT_TRUE(entry);
    // These callbacks are added after the state's own and still come first, so the order does not
    // depend on who subscribed earlier.
    entry->Event.Add([this](TrackEntry&, const SkeletonEvent& ev) { notices.push_back("entry:" + ev.name); });
    entry->Complete.Add([this](TrackEntry&) { notices.push_back("entry:C"); });
    t.platform.StepFixed(1.0);
    // The order holds notice by notice: both callbacks hear "windup" before either hears "shoot".
    EXPECT_EQ(Notices(), "entry:windup windup entry:shoot shoot entry:C C:attack");
}

// ---------------------------------------------------------------- switching and holding

TEST_F(SkeletonFigureTest, SettingTheCurrentNameAgainDoesNotRestart) {
    SkeletonAnimation* figure = MakeFigure(nullptr, "idle", true);
    t.platform.StepFixed(0.3);
    // The entry is kept to compare identity below: the same pointer means that no new run was
    // started.
    const std::shared_ptr<TrackEntry> idle = figure->AnimationState().GetCurrent(0);
    ASSERT_TRUE(idle);
    figure->SetAnimationName("idle");
    EXPECT_EQ(figure->AnimationState().GetCurrent(0), idle);
    // A restart would show 0 here.
    EXPECT_NEAR(idle->TrackTime(), 0.3, 1e-9);

    // The flag is read when a new run starts, so it must change before the name does.
    figure->loop = false;
    figure->SetAnimationName("attack");
    const std::shared_ptr<TrackEntry> attack = figure->AnimationState().GetCurrent(0);
    ASSERT_TRUE(attack);
    EXPECT_EQ(attack->AnimationName(), "attack");
    EXPECT_FALSE(attack->Loop());
    // A new run stands at 0 until the next step.
    EXPECT_EQ(attack->TrackTime(), 0);
    EXPECT_EQ(figure->AnimationName(), "attack");
}

TEST_F(SkeletonFigureTest, UnknownAnimationIsLoggedAndTheCurrentOneGoesOn) {
    SkeletonAnimation* figure = MakeFigure(nullptr, "idle", true);
    const std::shared_ptr<TrackEntry> idle = figure->AnimationState().GetCurrent(0);
    // Set up before the calls below, as it sees only lines logged while it exists.
    LogCapture log;
    // Refused with null and a log line; the track keeps what it was playing.
    EXPECT_EQ(figure->AnimationState().SetAnimation(0, "Idle", true), nullptr);  // names are case-sensitive
    figure->SetAnimationName("fly");
    EXPECT_TRUE(log.Contains("no animation 'Idle'"));
    EXPECT_TRUE(log.Contains("no animation 'fly'"));
    EXPECT_EQ(figure->AnimationState().GetCurrent(0), idle);
    // The name reports what is really running, not what was last asked for.
    EXPECT_EQ(figure->AnimationName(), "idle");
}

TEST_F(SkeletonFigureTest, NonLoopingRunStaysCurrentHeldAtItsEndAfterOneCompletion) {
    SkeletonAnimation* figure = MakeFigure(nullptr, "attack", false);
    Record(figure, true);
    // Attack lasts 0.5 s, so this goes far past its end.
    t.Advance(2.0);
    const std::shared_ptr<TrackEntry> entry = figure->AnimationState().GetCurrent(0);
    // The finished run is still the current one, so the track has not emptied itself.
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(entry->CompleteCount(), 1);
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.5f);
    // Track time stops at the end as well; it does not count on to 2.
    EXPECT_DOUBLE_EQ(entry->TrackTime(), 0.5);
    EXPECT_EQ(figure->AnimationName(), "attack");
    EXPECT_EQ(Notices(), "windup shoot C:attack");
    // Infinity means that nothing is due, so a held figure gives no reason to wake up.
    EXPECT_EQ(figure->AnimationState().TimeToNextNotice(), std::numeric_limits<double>::infinity());
}

TEST_F(SkeletonFigureTest, SwitchingFromACallbackCancelsTheOldNoticesAndStartsNextFrame) {
    SkeletonAnimation* figure = MakeFigure(nullptr, "attack", false);
    Record(figure, true);
    // Added after Record, so "shoot" is already written down when this callback switches the
    // animation.
    figure->AnimationState().Event.Add([figure](TrackEntry&, const SkeletonEvent& ev) {
        // Without this test "windup" would switch too, and "shoot" would not be reached.
        if (ev.name != "shoot") return;
        figure->AnimationState().SetAnimation(0, "die", false);
        figure->AnimationState().SetAnimation(1, "idle", true);  // a later track, not yet stepped
    });
    t.platform.StepFixed(2.0);  // passes shoot, attack's end, and would pass all of die too
    // Attack's completion at 0.5 s is missing: the switch at 0.3 s dropped what was left of the
    // old run.
    EXPECT_EQ(Notices(), "windup shoot");
    // Track 1 was filled during the step and must not be moved by that same step either.
    EXPECT_EQ(figure->AnimationState().GetCurrent(1)->TrackTime(), 0);
    const std::shared_ptr<TrackEntry> die = figure->AnimationState().GetCurrent(0);
    ASSERT_TRUE(die);
    EXPECT_EQ(die->AnimationName(), "die");
    EXPECT_EQ(die->TrackTime(), 0);  // the rest of the 2 s is not used
    t.platform.StepFixed(0.25);
    EXPECT_NEAR(die->TrackTime(), 0.25, 1e-9);
    t.platform.StepFixed(1.0);
    // 1.25 s after the switch, "die" has completed for good and "idle" has gone round once.
    EXPECT_EQ(Notices(), "windup shoot C:die C:idle");
}

TEST_F(SkeletonFigureTest, OnCompleteOfAttackSetIdle) {
    SkeletonAnimation* figure = MakeFigure(nullptr, "attack", false);
    Record(figure, true);
    // Added after Record, so "C:attack" is noted before the switch.
    figure->AnimationState().Complete.Add([figure](TrackEntry& e) {
        if (e.AnimationName() == "attack") {
            // Set before the name, so that idle starts as a loop.
            figure->loop = true;
            figure->SetAnimationName("idle");
        }
    });
    t.platform.StepFixed(3.0);
    // Attack ends at 0.5 s, which leaves 2.5 s of this step. Had they gone to idle, two
    // completions would follow here, as they do after the next step.
    EXPECT_EQ(Notices(), "windup shoot C:attack");
    EXPECT_EQ(figure->AnimationName(), "idle");
    EXPECT_TRUE(figure->AnimationState().GetCurrent(0)->Loop());
    t.platform.StepFixed(2.5);
    // The 2.5 s now count in full, and idle completes twice in them.
    EXPECT_EQ(Notices(), "windup shoot C:attack C:idle C:idle");
}

TEST_F(SkeletonFigureTest, QueuedAnimationFollowsInTheSameFrameWithTheLeftoverTime) {
    SkeletonAnimation* figure = MakeFigure(nullptr, "attack", false);
    Record(figure, true);
    // Queued behind attack with a wait of 0.1 s after its end. The entry is handed back at once,
    // before it plays.
    const std::shared_ptr<TrackEntry> idle = figure->AnimationState().AddAnimation(0, "idle", true, 0.1f);
    ASSERT_TRUE(idle);
    t.platform.StepFixed(0.75);  // attack ends at 0.5, idle waits 0.1, then plays 0.15
    EXPECT_EQ(Notices(), "windup shoot C:attack");
    // The entry from AddAnimation is itself the one that becomes current; no second one is made.
    EXPECT_EQ(figure->AnimationState().GetCurrent(0), idle);
    // 0.75 - 0.5 - 0.1 = 0.15. A queued animation uses up the rest of the frame, unlike one set
    // from a callback, which waits for the next frame.
    EXPECT_NEAR(idle->TrackTime(), 0.15, 1e-6);
}

// ---------------------------------------------------------------- world

TEST_F(SkeletonFigureTest, InactiveFigureHoldsStillAndDestroyedFigureIsDropped) {
    SkeletonAnimation* figure = MakeFigure(nullptr, "attack", false);
    Record(figure);
    // Stops short of "windup" at 0.1 s, so that a notice is still ahead when the figure is
    // switched off.
    t.platform.StepFixed(0.05);
    figure->Owner().SetActive(false);
    t.platform.StepFixed(1.0);
    // The second that went by would have passed both events and the end.
    EXPECT_TRUE(notices.empty());
    EXPECT_NEAR(figure->AnimationState().GetCurrent(0)->TrackTime(), 0.05, 1e-9);
    // An inactive figure must not make the world wake for a notice that it will not send.
    EXPECT_EQ(t.world.Animation().NextDue(t.world), std::numeric_limits<double>::infinity());
    figure->Owner().SetActive(true);
    // Goes on from 0.05 to 0.15, which passes "windup" and nothing else. Had the lost second been
    // caught up, more notices would have come.
    t.platform.StepFixed(0.1);
    EXPECT_EQ(notices.size(), 1u);

    EXPECT_EQ(t.world.Animation().FigureCount(), 1u);
    figure->Owner().Destroy();
    // The count is read after another frame, which gives the world the chance to let the destroyed
    // object go.
    t.Frame();
    EXPECT_EQ(t.world.Animation().FigureCount(), 0u);
}

TEST_F(SkeletonFigureTest, StepToNextDueLandsExactlyOnEachNotice) {
    struct Case {
        float timeScale;
    };
    for (const Case c : {Case{1}, Case{2}}) {
        SCOPED_TRACE(c.timeScale);
        SkeletonAnimation* figure = MakeFigure(nullptr, "attack", false);
        figure->timeScale = c.timeScale;
        std::vector<double> at;
        // The moments are taken from the world's unscaled clock, not from the track, to show when
        // the notice really arrives.
        figure->AnimationState().Event.Add(
            [&](TrackEntry&, const SkeletonEvent&) { at.push_back(t.world.Time().unscaledTime); });
        figure->AnimationState().Complete.Add([&](TrackEntry&) { at.push_back(t.world.Time().unscaledTime); });
        // The world and its clock are shared by both cases, so moments are measured from here.
        const double start = t.world.Time().unscaledTime;
        t.Frame();
        // Three steps for three notices: windup, shoot and the completion. A step that landed
        // short of a notice would leave the list incomplete.
        for (int i = 0; i < 3; ++i) t.platform.StepToNextDue(1.0);
        ASSERT_EQ(at.size(), 3u);
        // Exactly on the authored (float) moments, scaled by the figure's time scale.
        const double scale = c.timeScale;
        // The cast from 0.1f matters: as a float the value is about 0.1000000015, which is further
        // from 0.1 than the tolerance of 1e-9. At time scale 2 the notice is due after half that
        // time, about 0.05 s.
        EXPECT_NEAR(at[0] - start, static_cast<double>(0.1f) / scale, 1e-9);
        EXPECT_NEAR(at[1] - start, static_cast<double>(0.3f) / scale, 1e-9);
        EXPECT_NEAR(at[2] - start, static_cast<double>(0.5f) / scale, 1e-9);
        // Attack has ended and does not loop, so nothing is due any more.
        EXPECT_EQ(t.world.Animation().NextDue(t.world), std::numeric_limits<double>::infinity());
    }
}

// ---------------------------------------------------------------- skins and pose

TEST_F(SkeletonFigureTest, SkinsOverrideByNameAndUnknownSkinsAreIgnored) {
    SkeletonAnimation* figure = MakeFigure(nullptr);
    Skeleton& s = figure->Skeleton();
    const SkeletonData& d = *s.Data();
    // The indexes belong to the data and not to a skin, so they stay good through the changes
    // below.
    const int body = d.FindPart("body"), hat = d.FindPart("hat"), head = d.FindPart("head");
    figure->SetSkin("red");
    EXPECT_EQ(s.SkinName(), "red");
    Color red;
    ASSERT_TRUE(Color::FromHex("C03030", red));
    EXPECT_EQ(s.Attachment(body).color, red);
    EXPECT_EQ(s.Attachment(hat).sprite, "hat_red");
    // "red" leaves the head alone, so the part keeps the shape from its own declaration.
    EXPECT_EQ(s.Attachment(head).shape, SkeletonShape::Ellipse);

    LogCapture log;
    s.SetSkin("Red");
    EXPECT_TRUE(log.Contains("no skin 'Red'"));
    // A refused name leaves the earlier skin in place, both by name and in what is drawn.
    EXPECT_EQ(s.SkinName(), "red");
    EXPECT_EQ(s.Attachment(hat).sprite, "hat_red");

    figure->SetSkin("ghost");  // overrides of the earlier skin do not linger
    // "ghost" changes the head and says nothing of the hat, so the hat goes back to its declared
    // sprite and not to hat_red.
    EXPECT_EQ(s.Attachment(hat).sprite, "hat_plain");
    EXPECT_EQ(s.Attachment(head).shape, SkeletonShape::Rect);
    // An empty name takes the skin off without putting another on.
    figure->SetSkin("");
    EXPECT_EQ(s.Attachment(head).shape, SkeletonShape::Ellipse);
}

TEST_F(SkeletonFigureTest, InitialSkinAndReinitialisationKeepSubscribers) {
    SkeletonAnimation* figure = nullptr;
    // Built by hand because MakeFigure has no argument for the initial skin, which has to be set
    // along with the path while the scene is being built.
    t.BuildScene([&](World& w) {
        figure = w.CreateObject("figure")->AddBehaviour<SkeletonAnimation>();
        figure->skeletonDataPath = kFigurePath;
        figure->initialSkinName = "red";
        figure->SetAnimationName("attack");
    });
    ASSERT_TRUE(figure->Valid());
    EXPECT_EQ(figure->Skeleton().SkinName(), "red");
    Record(figure, true);
    // Passes "windup" at 0.1 s but not "shoot" at 0.3 s.
    t.platform.StepFixed(0.2);
    figure->Initialize(true);  // restarts "attack" from 0 with the same subscribers
    EXPECT_EQ(figure->AnimationState().GetCurrent(0)->TrackTime(), 0);
    t.platform.StepFixed(1.0);
    // The second "windup" comes from the restart. Each notice appears once per run, so the
    // subscribers were kept and not added twice.
    EXPECT_EQ(Notices(), "windup windup shoot C:attack");

    LogCapture log;
    // A new path changes nothing by itself; Initialize(true) is what loads it.
    figure->skeletonDataPath = "skeletons/missing.json";
    figure->Initialize(true);
    EXPECT_FALSE(figure->Valid());
    EXPECT_TRUE(log.Contains("no content file 'skeletons/missing.json'"));
    // A figure without data has an empty pose, so code that draws it needs no case of its own.
    EXPECT_TRUE(figure->EvaluatePose().empty());
    t.platform.StepFixed(1.0);  // an invalid figure is stepped harmlessly
}

TEST_F(SkeletonFigureTest, FiguresOfOnePathShareTheLoadedData) {
    SkeletonAnimation* a = MakeFigure(nullptr);
    SkeletonAnimation* b = t.world.CreateObject("second")->AddBehaviour<SkeletonAnimation>();
    b->skeletonDataPath = kFigurePath;
    // This object is made outside BuildScene and gets its path after the behaviour was added, so
    // it is initialised by hand.
    b->Initialize(true);
    // The comparison is of the shared pointers, so equal content loaded twice would not pass.
    EXPECT_EQ(a->Skeleton().SharedData(), b->Skeleton().SharedData());
}

TEST_F(SkeletonFigureTest, PoseInterpolatesKeysAndFollowsParents) {
    struct Case {
        const char* animation;
        double time;
        const char* part;
        // The expected values are in world space, with the rotation in degrees, counter-clockwise
        // when positive.
        float x, y, rotation, alpha;
    };
    // The figure stands at (2, 1): body's setup is (0, 0.45) from root, head 0.65 above body.
    const std::vector<Case> cases = {
        {"idle", 0.25, "body", 2, 1.5f, 0, 1},        // linear, halfway from +0 to +0.1
        {"idle", 0.25, "head", 2, 2.15f, 0, 1},       // the child moves with its parent
        {"idle", 0.75, "body", 2, 1.5f, 0, 1},        // on the way back down
        {"attack", 0.1, "arm", 2.25f, 1.65f, -15, 1},  // linear towards the stepped key
        {"attack", 0.25, "arm", 2.25f, 1.65f, -30, 1}, // stepped: holds until the next key
        {"attack", 0.4, "arm", 2.25f, 1.65f, 22.5f, 1},
        {"die", 0.4, "body", 2, 1.45f, 45, 0.5f},
        {"die", 0.4, "head", 2 - 0.65f * 0.70710678f, 1.45f + 0.65f * 0.70710678f, 45, 0.5f},  // rotated with body
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " " + c.part + " at " + std::to_string(c.time));
        // At rest the body stands at 1 + 0.45 = 1.45. Halfway to idle's +0.1 that makes 1.5, and
        // the head is at 1.5 + 0.65 = 2.15. In "die" at 45 degrees the head's offset (0, 0.65)
        // turns to about (-0.46, 0.46), which puts the head at about (1.54, 1.91).
        SkeletonAnimation* figure = MakeFigure(nullptr, c.animation, false, {2, 1, 0});
        // A single step from 0 goes straight to the moment being tested.
        t.platform.StepFixed(c.time);
        const std::vector<SkeletonPosePart> pose = figure->EvaluatePose();
        ASSERT_EQ(pose.size(), 5u);
        // Points into `pose`, which lives until the end of this case.
        const SkeletonPosePart* found = nullptr;
        for (const SkeletonPosePart& p : pose)
            if (p.part->name == c.part) found = &p;
        ASSERT_NE(found, nullptr);
        EXPECT_NEAR(found->position.x, c.x, 1e-4);
        EXPECT_NEAR(found->position.y, c.y, 1e-4);
        EXPECT_NEAR(found->rotation, c.rotation, 1e-4);
        EXPECT_NEAR(found->alpha, c.alpha, 1e-4);
        // The colour given for drawing already carries the animated alpha, so the two must not
        // drift apart.
        EXPECT_FLOAT_EQ(found->color.a, found->alpha);
    }
}

TEST_F(SkeletonFigureTest, PoseComesInDrawOrderWithTheSkinsDrawings) {
    SkeletonAnimation* figure = MakeFigure(nullptr, "idle", true);
    figure->SetSkin("red");
    const std::vector<SkeletonPosePart> pose = figure->EvaluatePose();
    std::vector<std::string> names;
    for (const SkeletonPosePart& p : pose) names.push_back(p.part->name);
    // The list is in draw order, not in the order of parents and children: the arm comes before
    // the body.
    EXPECT_EQ(names, (std::vector<std::string>{"root", "arm", "body", "head", "hat"}));  // arm ties root
    // The hat is last in the order checked above, so back() is the hat, and its drawing comes from
    // the skin.
    EXPECT_EQ(pose.back().attachment->sprite, "hat_red");
}
