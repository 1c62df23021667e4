// The whole game around the level, played through `quillmere-cli app` from an empty profile as a
// player would: wins paid and progress stored, a loss replayed, the interstitial rule and its
// pacing, the one-time rate prompt, the skip video, home to the menu, and every analytics event
// at its moment as analytics.jsonl holds it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/AppCommand.h"
#include "engine/data/Json.h"

namespace fs = std::filesystem;

namespace {

struct AppRun {
    int exitCode = 0;
    std::vector<engine::JsonValue> lines;
    std::string err;
    fs::path folder;

    const engine::JsonValue& Summary() const { return lines.back(); }
    // "name k=v k=v" of every line of one kind whose `field` is set, in order.
    std::vector<std::string> Of(const std::string& kind, const std::string& field) const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            if (!l.IsObject() || l["kind"].AsString() != kind || l[field].IsNull()) continue;
            std::string text;
            for (const auto& [name, value] : l.Members()) {
                if (name == "t" || name == "kind") continue;
                text += (text.empty() ? "" : " ") + name + "=" + (value.IsString() ? value.AsString() : value.Dump());
            }
            out.push_back(text);
        }
        return out;
    }
    // The events of analytics.jsonl as "Name k=v ...".
    std::vector<std::string> AnalyticsFile() const {
        std::vector<std::string> out;
        std::ifstream in(folder / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto parsed = engine::ParseJson(line);
            if (!parsed.ok()) continue;
            std::string text = (*parsed)["event"].AsString();
            for (const auto& [name, value] : (*parsed)["params"].Members()) text += " " + name + "=" + value.AsString();
            out.push_back(text);
        }
        return out;
    }
};

// A new player's run wipes the folder `name` first; a later run on it is the same installation
// started again (same preference file, same data folder).
AppRun App(const std::string& name, const std::string& ads, const std::string& script, bool newPlayer = true) {
    AppRun r;
    r.folder = fs::path(QM_TEST_TMP) / ("gameflow-" + name);
    if (newPlayer) fs::remove_all(r.folder);
    fs::create_directories(r.folder);
    char* outBuf = nullptr;
    char* errBuf = nullptr;
    size_t outLen = 0, errLen = 0;
    std::FILE* out = open_memstream(&outBuf, &outLen);
    std::FILE* err = open_memstream(&errBuf, &errLen);
    std::vector<std::string> args = {"--prefs", (r.folder / "prefs.json").string(), "--ads", ads, "--script", script};
    if (newPlayer) args.insert(args.begin(), "--new-player");
    r.exitCode = cli::RunApp(args, out, err);
    std::fclose(out);
    std::fclose(err);
    const std::string text(outBuf, outLen);
    r.err.assign(errBuf, errLen);
    std::free(outBuf);
    std::free(errBuf);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto parsed = engine::ParseJson(line);
        EXPECT_TRUE(parsed.ok()) << line;
        r.lines.push_back(parsed.ValueOr(engine::JsonValue()));
    }
    return r;
}

// Levels 1 and 2 won through the menu's Play, each continued from its win screen. A new player
// closes the first-level tutorial's lesson before the first drag.
const char* kFirstTwoLevels =
    "tap playBtn; wait 2.5; tap btnNext; drag 0:0:u; until screen:winScreen 30; wait 0.5; tap touchToContinue; wait 3; "
    "drag 2:0:d; drag 2:1:d; until screen:winScreen 30; wait 0.5; tap touchToContinue; wait 3; ";

TEST(GameFlowApp, FiveLevelsWonPaidAndStoredWithTheInterstitialTheRatePromptAndHomeFromLevelSix) {
    const std::string script = std::string(kFirstTwoLevels) +
                               "drag 1:0:u; drag 0:0:u; until screen:interstitialAd 30; wait 4; tap touchToContinue; wait 3; "
                               "drag 2:0:d; drag 2:1:d; until screen:winScreen 30; wait 0.5; tap touchToContinue; wait 3; "
                               "drag 0:0:u; drag 1:1:u; until screen:rateScreen 60; tap rate4Btn; wait 0.5; "
                               "tap touchToContinue; wait 3; tap homeBtn; wait 1";
    const AppRun r = App("five", "fill", script);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // Level 1's payout: exactly 100, counted up in tenths, before level 2 opens.
    const std::vector<std::string> coins = r.Of("pref", "key");
    std::vector<std::string> firstPayout;
    for (const std::string& c : coins)
        if (c.rfind("key=Coin ", 0) == 0 && firstPayout.size() < 10) firstPayout.push_back(c);
    EXPECT_EQ(firstPayout, (std::vector<std::string>{"key=Coin value=10", "key=Coin value=20", "key=Coin value=30",
                                                     "key=Coin value=40", "key=Coin value=50", "key=Coin value=60",
                                                     "key=Coin value=70", "key=Coin value=80", "key=Coin value=90",
                                                     "key=Coin value=100"}));
    std::vector<std::string> levels;
    for (const std::string& c : coins)
        if (c.rfind("key=CurrentLevel", 0) == 0 || c.rfind("key=RateScreen", 0) == 0) levels.push_back(c);
    EXPECT_EQ(levels, (std::vector<std::string>{"key=CurrentLevel value=2", "key=CurrentLevel value=3",
                                                "key=CurrentLevel value=4", "key=CurrentLevel value=5",
                                                "key=RateScreen value=1", "key=CurrentLevel value=6"}));

    // Every event at its moment: a level's start, its win, the interstitial before level 3's win.
    EXPECT_EQ(r.AnalyticsFile(),
              (std::vector<std::string>{"PlayLevel Level=1 Skin=01", "GameWin Level=1", "PlayLevel Level=2 Skin=01",
                                        "GameWin Level=2", "PlayLevel Level=3 Skin=01",
                                        "ShowIntersAd EventName=GameWin Level=3", "GameWin Level=3",
                                        "PlayLevel Level=4 Skin=01", "GameWin Level=4", "PlayLevel Level=5 Skin=01",
                                        "GameWin Level=5", "PlayLevel Level=6 Skin=01"}));
    // The rate prompt once, before the win screen of level 5; no rating asked for on "Not now".
    std::vector<std::string> rate;
    for (const std::string& s : r.Of("screen", "name"))
        if (s.find("rateScreen") != std::string::npos || s.find("reviewCard") != std::string::npos) rate.push_back(s);
    EXPECT_EQ(rate, (std::vector<std::string>{"name=rateScreen shown=true", "name=rateScreen shown=false"}));
    // The banner from level 2 on, hidden on the way home.
    const std::vector<std::string> banner = r.Of("ad", "ad");
    ASSERT_FALSE(banner.empty());
    EXPECT_EQ(banner.front(), "ad=banner label= outcome=requested");
    EXPECT_EQ(r.Summary()["scene"].AsString(), "Menu");
    EXPECT_EQ(r.Summary()["currentLevel"].AsNumber(), 6);
    const double total = r.Summary()["coins"].AsNumber();
    EXPECT_GE(total, 500) << "four wins of 100 and level 5's 100 + twice the boss score";
    EXPECT_LE(total, 700);
    // The daily reminder, in the data folder.
    std::ifstream schedule(r.folder / "notifications.jsonl");
    std::string reminder;
    std::getline(schedule, reminder);
    EXPECT_NE(reminder.find("\"title\":\"Quillmere\""), std::string::npos) << reminder;
    EXPECT_NE(reminder.find("\"repeat\":\"EveryDay\""), std::string::npos) << reminder;
}

TEST(GameFlowApp, ALossReplaysTheLevelTheSecondInterstitialIsPacedAndASkipVideoPaysOnlyWhenWatched) {
    const std::string script = std::string(kFirstTwoLevels) +
                               "drag 3:1:d; until screen:loseScreen 30; wait 4; tap touchToReplay; wait 2; "
                               "drag 3:1:d; until screen:loseScreen 30; wait 1; tap touchToReplay; wait 2; "
                               "tap skipBtn; wait 6";
    struct Case {
        const char* ads;
        int levelAfter;
        std::vector<std::string> tail;  // analytics from the first loss on
    };
    const Case cases[] = {
        {"fill", 4,
         {"ShowIntersAd EventName=GameLoose Level=3", "GameLoose Level=3", "PlayLevel Level=3 Skin=01", "GameLoose Level=3",
          "PlayLevel Level=3 Skin=01", "ShowVideo Event=Skip", "PlayLevel Level=4 Skin=01"}},
        {"close", 3,
         {"ShowIntersAd EventName=GameLoose Level=3", "GameLoose Level=3", "PlayLevel Level=3 Skin=01", "GameLoose Level=3",
          "PlayLevel Level=3 Skin=01", "ShowVideo Event=Skip"}},
    };
    for (const Case& c : cases) {
        const AppRun r = App(std::string("loss-") + c.ads, c.ads, script);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> events = r.AnalyticsFile();
        ASSERT_GE(events.size(), 5u) << c.ads;
        events.erase(events.begin(), events.begin() + 5);  // levels 1 and 2, and level 3's start
        EXPECT_EQ(events, c.tail) << c.ads;
        std::vector<std::string> inter;
        for (const std::string& a : r.Of("ad", "label"))
            if (a.find("ad=interstitial") == 0 && a.find("outcome=paced") != std::string::npos) inter.push_back(a);
        EXPECT_EQ(inter, std::vector<std::string>{"ad=interstitial label=GameLoose level=3 outcome=paced"}) << c.ads;
        EXPECT_EQ(r.Summary()["currentLevel"].AsNumber(), c.levelAfter) << c.ads;
        EXPECT_EQ(r.Summary()["coins"].AsNumber(), 200) << c.ads;
    }
}

TEST(GameFlowApp, RemoveAdBoughtInTheShopEndsBannersAndInterstitialsAlsoAfterARestart) {
    const AppRun bought = App("removead", "fill", "wait 0.5; tap coinView; wait 0.4; tap RemoveAd/buyBtn; wait 1; "
                                                  "tap shopScreen/backBtn; wait 0.5");
    ASSERT_EQ(bought.exitCode, 0) << bought.err;
    ASSERT_EQ(bought.Of("purchase", "product"), (std::vector<std::string>{"product=RemoveAd outcome=asked",
                                                                           "product=RemoveAd outcome=completed"}));
    // The restart: same profile and data folder. Levels 2 and 3 ask for the banner, level 3's win
    // for an interstitial (which a profile with ads shows, see the five-level test above).
    const AppRun later = App("removead", "fill",
                             std::string(kFirstTwoLevels) +
                                 "drag 1:0:u; drag 0:0:u; until screen:winScreen 30; wait 0.5; tap touchToContinue; wait 3",
                             false);
    ASSERT_EQ(later.exitCode, 0) << later.err;
    for (const std::string& s : later.Of("screen", "name"))
        EXPECT_TRUE(s.find("bannerAd") == std::string::npos && s.find("interstitialAd") == std::string::npos) << s;
    EXPECT_EQ(later.Of("ad", "ad"), (std::vector<std::string>{"ad=banner label= outcome=requested",
                                                              "ad=banner label= outcome=requested",
                                                              "ad=interstitial label=GameWin level=3 outcome=not ready",
                                                              "ad=banner label= outcome=requested"}));
    for (const std::string& s : later.Of("ad", "call"))
        if (s.find("call=banner") != std::string::npos) {
            EXPECT_NE(s.find("outcome=removed"), std::string::npos) << s;
        }
    EXPECT_EQ(later.AnalyticsFile(),
              (std::vector<std::string>{"PlayLevel Level=1 Skin=01", "GameWin Level=1", "PlayLevel Level=2 Skin=01",
                                        "GameWin Level=2", "PlayLevel Level=3 Skin=01", "GameWin Level=3",
                                        "PlayLevel Level=4 Skin=01"}))
        << "no ShowIntersAd: nothing was about to be shown";
    EXPECT_EQ(later.Summary()["currentLevel"].AsNumber(), 4);
    EXPECT_EQ(later.Summary()["coins"].AsNumber(), 300);
}

TEST(GameFlowApp, TheStartUpServiceSwitchesTheLogOffYetADragStillSaysWhyItWasRefused) {
    // A new player closes the first-level lesson first; its dialogue would refuse the drag itself.
    const AppRun r = App("refused", "fill", "tap playBtn; wait 2.5; tap btnNext; drag 0:0:d; wait 1");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.Of("drag", "cell"), std::vector<std::string>{"cell=[0,0] dir=d accepted=false reason=out of bounds"});
}

}  // namespace
