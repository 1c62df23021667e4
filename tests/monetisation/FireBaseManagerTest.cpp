// The analytics manager: one instance per process, events and their parameters exactly as sent,
// what drops an event, and the retention day counted from the first run with a network.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/DataFolder.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "monetisation/FireBaseManager.h"
#include "sdk/AnalyticsClient.h"
#include "support/TestWorld.h"

using namespace engine;
using monetisation::FireBaseManager;
using sdk::AnalyticsClient;
using Params = std::vector<AnalyticsClient::Parameter>;

namespace {

// Plays runs of the game against the analytics manager and checks the events that reach the fake
// client and the first-run date kept in the preferences. A GameRun sets up the store and network,
// builds a world and obtains the manager; Settle() then lets the analytics check complete, which
// is when the manager starts accepting events and works out retention. Runs sharing one store act
// as successive starts of the same installation. The client's sent list is static and outlives a
// run, so tests reset it where they need a clean count.
constexpr long long kMsPerDay = 86400000;

// One run of the process: a world sharing the preference store of earlier runs, started up until
// the analytics check has had time to complete.
class GameRun {
public:
    // Store and network are in place before the manager is obtained. The start-up work is still
    // pending when this returns, so a test can change the stored date or the clock before calling
    // Settle(). The run keeps using the caller's store, which must outlive it.
    explicit GameRun(PreferenceStore& prefs, bool network = true) {
        t.world.SetPrefs(&prefs);
        t.world.SetReachability(network ? NetworkReachability::ReachableViaCarrierDataNetwork
                                         : NetworkReachability::NotReachable);
        t.BuildScene([](World&) {});
        // In this empty scene no manager was authored, so this call is what creates one; it
        // therefore has to come after the world is built.
        manager = FireBaseManager::instance();
    }
    void Settle() { t.Advance(0.5); }
    // Whole days since 1970-01-01 by the UTC clock: 1767225600000 / 86400000 = 20454, which is
    // 1/1/2026. No local offset is added, so it equals the manager's day only in runs without one.
    long long Today() const { return t.world.Time().wallClockMs / kMsPerDay; }

    testing_support::TestWorld t;
    FireBaseManager* manager = nullptr;
};

class FireBaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override { AnalyticsClient::Reset(); }
    void TearDown() override { AnalyticsClient::Reset(); }
    static std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const auto& e : AnalyticsClient::Sent()) names.push_back(e.name);
        return names;
    }
    // One store for the whole test, so a date written by one GameRun is found by the next.
    MemoryPreferenceStore prefs;
};

TEST_F(FireBaseManagerTest, TheInstanceIsMadeOnFirstUseKeptAcrossLoadsAndADuplicateRemovesItself) {
    GameRun run(prefs);
    ASSERT_NE(run.manager, nullptr);
    EXPECT_EQ(run.manager->Name(), "FireBaseManager");
    EXPECT_TRUE(run.manager->Owner().KeptAcrossLoads());
    EXPECT_EQ(FireBaseManager::instance(), run.manager);
    // The loaded scene brings a manager of its own on an object called "Authored". The kept one
    // must win, or state such as inited would start again at a scene change.
    run.t.world.RegisterScene("Menu", [](World& w) { w.CreateObject("Authored")->AddBehaviour<FireBaseManager>(); });
    run.t.world.LoadScene("Menu");
    run.t.Frames(2);
    EXPECT_EQ(FireBaseManager::instance(), run.manager);
    EXPECT_EQ(run.t.world.FindObjectsOfType<FireBaseManager>().size(), 1u);
}

TEST_F(FireBaseManagerTest, AnAuthoredManagerBecomesTheInstance) {
    testing_support::TestWorld t;
    FireBaseManager* authored = nullptr;
    // Nothing has asked for instance() yet, so the authored manager gets there first and no second
    // one is made.
    t.BuildScene([&](World& w) { authored = w.CreateObject("Services")->AddBehaviour<FireBaseManager>(); });
    EXPECT_EQ(FireBaseManager::instance(), authored);
    EXPECT_TRUE(authored->Owner().KeptAcrossLoads());
}

TEST_F(FireBaseManagerTest, EventsBeforeTheCheckHasCompletedAreDropped) {
    GameRun run(prefs);
    // Three identical calls are made: before any frame, after one frame, and after the check. Only
    // the last arrives, so early events are dropped and not queued for later.
    run.manager->LogWin(3);
    run.t.Frame();
    run.manager->LogWin(3);
    EXPECT_FALSE(run.manager->inited);
    EXPECT_TRUE(AnalyticsClient::Sent().empty());
    run.Settle();
    ASSERT_TRUE(run.manager->inited);
    run.manager->LogWin(3);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"GameWin"}));
}

TEST_F(FireBaseManagerTest, AFailedCheckSilencesAnalyticsForTheRun) {
    AnalyticsClient::SetCheckResult(AnalyticsClient::DependencyStatus::UnavailableOther);
    GameRun run(prefs);
    run.t.Advance(3);
    EXPECT_FALSE(run.manager->inited);
    run.manager->LogPlayLevel(1, "01");
    EXPECT_TRUE(AnalyticsClient::Sent().empty());
    // A run whose check failed does not store the date either, so it does not begin the retention
    // count.
    EXPECT_FALSE(prefs.HasKey("FirstLogin"));
}

TEST_F(FireBaseManagerTest, EachOperationSendsItsEventWithExactlyItsParameters) {
    struct Case {
        const char* label;
        std::function<void(FireBaseManager&)> call;
        std::string event;
        Params params;
    };
    // Pins the names and parameter keys exactly, since a renamed key would split the data from
    // what was sent before. Note LogShowIntersAd: above level 0 it sends "EventName" and "Level",
    // while at 0 it sends a single "Event" and no level. Numbers travel as decimal text.
    const Case cases[] = {
        {"LogPlayLevel", [](FireBaseManager& m) { m.LogPlayLevel(7, "04"); }, "PlayLevel", {{"Level", "7"}, {"Skin", "04"}}},
        {"LogWin", [](FireBaseManager& m) { m.LogWin(12); }, "GameWin", {{"Level", "12"}}},
        {"LogLoose", [](FireBaseManager& m) { m.LogLoose(3); }, "GameLoose", {{"Level", "3"}}},
        {"LogShowRewardedAd", [](FireBaseManager& m) { m.LogShowRewardedAd("WinMoreCoin"); }, "ShowVideo",
         {{"Event", "WinMoreCoin"}}},
        {"LogShowIntersAd above 0", [](FireBaseManager& m) { m.LogShowIntersAd("GameWin", 12); }, "ShowIntersAd",
         {{"EventName", "GameWin"}, {"Level", "12"}}},
        {"LogShowIntersAd at 0", [](FireBaseManager& m) { m.LogShowIntersAd("GameWin", 0); }, "ShowIntersAd",
         {{"Event", "GameWin"}}},
        {"UnlockHeroSkin", [](FireBaseManager& m) { m.UnlockHeroSkin("04"); }, "UnlockHero", {{"Hero", "04"}}},
        {"LogClickBanner", [](FireBaseManager& m) { m.LogClickBanner(); }, "ClickBanner", {}},
        {"LogRate", [](FireBaseManager& m) { m.LogRate("5"); }, "Rate", {{"Star", "5"}}},
        {"LogOther", [](FireBaseManager& m) { m.LogOther("TutorialDone", "step2"); }, "TutorialDone",
         {{"event_name", "step2"}}},
        {"negative numbers as decimal text", [](FireBaseManager& m) { m.LogLoose(-4); }, "GameLoose",
         {{"Level", "-4"}}},
    };
    GameRun run(prefs);
    run.Settle();
    ASSERT_TRUE(run.manager->inited);
    // Clears whatever the start sent, leaving only the table's events. The manager's own inited
    // flag is not touched by this.
    AnalyticsClient::Reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const size_t before = AnalyticsClient::Sent().size();
        c.call(*run.manager);
        // Exactly one event per call. As an ASSERT it also stops the test before back() could be
        // taken of an empty list.
        ASSERT_EQ(AnalyticsClient::Sent().size(), before + 1);
        EXPECT_EQ(AnalyticsClient::Sent().back().name, c.event);
        EXPECT_EQ(AnalyticsClient::Sent().back().parameters, c.params);
    }
    // The same events, one JSON line each, in the world's data folder.
    const std::string text = run.t.world.Data().ReadText("analytics.jsonl").value_or("");
    // The search text ends just before the time's value, so the check does not depend on the
    // clock. An event without parameters still writes an empty "params" object.
    EXPECT_NE(text.find(R"({"event":"ShowIntersAd","params":{"EventName":"GameWin","Level":"12"},"time":)"),
              std::string::npos);
    EXPECT_NE(text.find(R"({"event":"ClickBanner","params":{},"time":)"), std::string::npos);
}

TEST_F(FireBaseManagerTest, EmptyLabelsAreDroppedAndSoIsEverythingWithoutANetwork) {
    GameRun run(prefs);
    run.Settle();
    AnalyticsClient::Reset();
    FireBaseManager& m = *run.manager;
    m.LogShowRewardedAd("");
    m.LogShowIntersAd("", 5);
    m.LogRate("");
    m.LogOther("", "x");
    m.LogOther("x", "");
    EXPECT_TRUE(AnalyticsClient::Sent().empty());

    // The network is looked at when an event is logged, not just at start: this manager is already
    // inited, yet sends nothing while offline.
    run.t.world.SetReachability(NetworkReachability::NotReachable);
    m.LogPlayLevel(1, "01");
    m.LogWin(1);
    m.LogLoose(1);
    m.LogShowRewardedAd("Skip");
    m.LogShowIntersAd("GameWin", 2);
    m.UnlockHeroSkin("02");
    m.LogClickBanner();
    m.LogRate("4");
    m.LogOther("a", "b");
    EXPECT_TRUE(AnalyticsClient::Sent().empty());
    run.t.world.SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    m.LogWin(1);
    // Only the event logged after the network came back is there, so those logged offline are lost
    // and not held for sending.
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"GameWin"}));
}

TEST_F(FireBaseManagerTest, TheFirstRunWithANetworkStoresTheDateAndSendsNothing) {
    {
        // The scope ends the offline run before the next begins, as with two real starts. The
        // offline run still completes its check and becomes inited; it just leaves the date unset,
        // so the count begins with the online run.
        GameRun offline(prefs, false);
        offline.Settle();
        EXPECT_TRUE(offline.manager->inited);
        EXPECT_FALSE(prefs.HasKey("FirstLogin"));
    }
    GameRun online(prefs);
    online.Settle();
    EXPECT_EQ(prefs.GetString("FirstLogin"), "1/1/2026");  // the virtual clock starts on that day
    EXPECT_TRUE(AnalyticsClient::Sent().empty());
}

TEST_F(FireBaseManagerTest, RetentionIsSentOnDaysOneThreeFiveAndSevenOnlyWithLevelOne) {
    // Pairs the days since the stored date with the expected event, nullptr meaning silence. The
    // neighbours 2, 4, 6 and 8 show that a day must match exactly, and -1 covers a stored date in
    // the future, as after the clock was set back.
    const std::pair<int, const char*> cases[] = {{0, nullptr},           {1, "D1Retention"}, {2, nullptr},
                                                 {3, "D3Retention"},     {4, nullptr},       {5, "D5Retention"},
                                                 {6, nullptr},           {7, "D7Retention"}, {8, nullptr},
                                                 {-1, nullptr},          {30, nullptr}};
    for (const auto& [days, event] : cases) {
        SCOPED_TRACE(days);
        AnalyticsClient::Reset();
        GameRun run(prefs);
        // Written after the run is made, because Today() needs its clock, but before Settle(),
        // which reads it. With today at 20454 and days = 3, day 20451 is stored as "12/29/2025"
        // and D3Retention is due.
        prefs.SetString("FirstLogin", FireBaseManager::ShortDateText(run.Today() - days));
        run.Settle();
        if (!event) {
            EXPECT_TRUE(AnalyticsClient::Sent().empty());
            continue;
        }
        ASSERT_EQ(AnalyticsClient::Sent().size(), 1u);
        EXPECT_EQ(AnalyticsClient::Sent()[0].name, event);
        EXPECT_EQ(AnalyticsClient::Sent()[0].parameters, (Params{{"Level", "1"}}));
        EXPECT_TRUE(run.manager->inited);
    }
}

TEST_F(FireBaseManagerTest, EveryStartOnTheSameDaySendsItAgainButNotWithoutANetwork) {
    for (int start = 0; start < 3; ++start) {
        GameRun run(prefs);
        // Only the first start writes the date. The later ones find it unchanged and are still
        // three days on, so nothing marks the event as already sent.
        if (start == 0) prefs.SetString("FirstLogin", FireBaseManager::ShortDateText(run.Today() - 3));
        run.Settle();
    }
    {
        // A fourth start on the same day, offline: the list below keeps three entries.
        GameRun offline(prefs, false);
        offline.Settle();
    }
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"D3Retention", "D3Retention", "D3Retention"}));
}

TEST_F(FireBaseManagerTest, DaysAreTheDevicesLocalDates) {
    // The platform's clock is UTC; the day is the player's local one. Just after midnight in Tokyo
    // it is still the afternoon before in UTC, and late evening in New York is already tomorrow there.
    constexpr long long kJan1 = 1767225600000LL;  // 2026-01-01 00:00 UTC
    constexpr long long kHour = 3600000LL;
    struct Case {
        const char* zone;
        long long utcMs;
        long long offsetMs;
        const char* firstLogin;  // stored before the start; nullptr for a first run
        const char* sent;        // the retention event, or nullptr
        const char* storedAfter;
    };
    // The local day is that of UTC time plus offset. Tokyo: 15:01 UTC on Jan 1 plus 9 h is 00:01
    // on Jan 2, one day after the stored date, so D1Retention is due. New York: 27 h after Jan 1
    // began is 03:00 UTC on Jan 2, and minus 5 h it is 22:00 on Jan 1, so zero days have passed.
    const Case cases[] = {
        {"Tokyo, 00:01 on Jan 2", kJan1 + 15 * kHour + 60000, 9 * kHour, "1/1/2026", "D1Retention", "1/1/2026"},
        {"Tokyo, first run at 00:01 on Jan 2", kJan1 + 15 * kHour + 60000, 9 * kHour, nullptr, nullptr, "1/2/2026"},
        {"New York, 22:00 on Jan 1", kJan1 + 27 * kHour, -5 * kHour, "1/1/2026", nullptr, "1/1/2026"},
        {"UTC, 00:01 on Jan 2", kJan1 + 24 * kHour + 60000, 0, "1/1/2026", "D1Retention", "1/1/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        AnalyticsClient::Reset();
        // A new store for each row, as a date left by one row would turn the first-run row into a
        // later start.
        MemoryPreferenceStore store;
        if (c.firstLogin) store.SetString("FirstLogin", c.firstLogin);
        GameRun run(store);
        // Clock and offset are set after the run is made and before Settle(), in time for the day
        // to be worked out from them.
        run.t.platform.SetWallClock(c.utcMs);
        run.t.platform.SetLocalOffset(c.offsetMs);
        run.Settle();
        EXPECT_EQ(run.t.world.Time().localOffsetMs, c.offsetMs);
        // Settle() advances half a second, hence the 500 ms; the tolerance of 20 ms absorbs the
        // frame steps.
        EXPECT_NEAR(static_cast<double>(run.t.world.Time().wallClockMs), static_cast<double>(c.utcMs) + 500, 20)
            << "the set clock runs on with the frames";
        EXPECT_EQ(SentNames(), c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
        EXPECT_EQ(store.GetString("FirstLogin"), c.storedAfter);
    }
}

TEST_F(FireBaseManagerTest, AStoredDateThatNoLongerReadsBackStartsTheCountAgain) {
    // Text that cannot be read is handled like a first run: no event, and today's date replaces
    // it. "31.12.2025" has the wrong shape, while "2/30/2025" has the right one but names a day
    // that does not exist.
    for (const char* text : {"31.12.2025", "", "2025-12-31", "2/30/2025"}) {
        SCOPED_TRACE(text);
        AnalyticsClient::Reset();
        prefs.SetString("FirstLogin", text);
        GameRun run(prefs);
        run.Settle();
        EXPECT_TRUE(AnalyticsClient::Sent().empty());
        EXPECT_EQ(prefs.GetString("FirstLogin"), "1/1/2026");
    }
}

TEST_F(FireBaseManagerTest, ShortDatesRoundTripAndOnlyRealDatesReadBack) {
    // Day numbers count from 1/1/1970 as 0. The pair 20453 and 20454 crosses a year's end, and
    // 19782 is a leap day.
    const std::pair<long long, const char*> dates[] = {
        {0, "1/1/1970"}, {20453, "12/31/2025"}, {20454, "1/1/2026"}, {19782, "2/29/2024"}};
    for (const auto& [day, text] : dates) {
        EXPECT_EQ(FireBaseManager::ShortDateText(day), text);
        // Starts at a value that matches none of the dates, so a reader that returned true without
        // writing the day would be caught.
        long long back = -1;
        EXPECT_TRUE(FireBaseManager::ReadShortDate(text, back)) << text;
        EXPECT_EQ(back, day);
    }
    long long ignored = 0;
    // The refused texts cover days and months out of range, a Feb 29 outside a leap year, other
    // separators, missing parts, a month of three digits and a trailing space. The last means the
    // whole text must match, not just its beginning.
    for (const char* bad : {"2/29/2025", "13/1/2026", "0/1/2026", "1/0/2026", "1-1-2026", "1/1/2026 ", "1/1/",
                            "", "/1/2026", "123/1/2026"})
        EXPECT_FALSE(FireBaseManager::ReadShortDate(bad, ignored)) << bad;
}

}  // namespace
