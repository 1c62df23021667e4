// The menu played through `quillmere-cli app` as a player plays it, from a stored profile: the
// way into a level, the switches across a restart, skins, the shop's purchases, ad removal and
// the library's padlocks. Each run reads and writes a real preference file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/cli/AppCommand.h"
#include "engine/data/Json.h"
#include "engine/store/FilePreferenceStore.h"

namespace {

// What one run of the app gave back: its exit code, its standard output as one JSON value per line
// in the order printed, and its error text. The tests ask about a run through the helpers here.
struct Session {
    int exitCode = 0;
    std::vector<engine::JsonValue> lines;
    std::string err;
    // The app's closing line holds the final coins, level and preferences. There must be at least
    // one line, and the reference lasts only as long as this session.
    const engine::JsonValue& Summary() const { return lines.back(); }
    std::vector<engine::JsonValue> Kind(const std::string& kind) const {
        std::vector<engine::JsonValue> out;
        for (const auto& l : lines)
            if (l["kind"].AsString() == kind) out.push_back(l);
        return out;
    }
    // Happenings of `kind` whose `field` reads `value`.
    size_t Count(const std::string& kind, const std::string& field, const std::string& value) const {
        size_t n = 0;
        for (const auto& l : Kind(kind))
            if (l[field].AsString() == value) ++n;
        return n;
    }
    // True as soon as one tap found nothing to hit. A script without taps misses nothing.
    bool Missed() const {
        for (const auto& t : Kind("tap"))
            if (!t["hit"].AsBool()) return true;
        return false;
    }
    // The fallback decides how an absent key reads: -1 for Music tells it apart from a stored 0,
    // while 0 for a video counter treats absent and zero alike.
    int Pref(const std::string& key, int fallback) const { return Summary()["prefs"][key].AsInt(fallback); }
};

// Each test owns one preference file, and every App call in it reads and writes that file. A
// second call therefore acts as a restart of the app with what the first one stored.
class MenuApp : public ::testing::Test {
protected:
    std::string folder = QM_TEST_TMP;
    std::string name;
    std::string Path() const { return folder + "/" + name; }

    void SetUp() override {
        // One file per test: CTest runs them side by side.
        name = std::string("menu-app-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run would carry its coins and skins into this one. When there
        // is nothing to remove the call just fails, and the result is ignored.
        std::remove(Path().c_str());
        std::remove((Path() + ".bak").c_str());
    }
    // A profile as a player who got this far would have it.
    void Profile(const std::map<std::string, int>& ints, const std::map<std::string, std::string>& texts = {}) {
        engine::FilePreferenceStore store(folder, name);
        // Loading before setting lets a second call in the same test change the named keys on top
        // of what the last run stored.
        store.Load();
        for (const auto& [k, v] : ints) store.SetInt(k, v);
        for (const auto& [k, v] : texts) store.SetString(k, v);
        ASSERT_TRUE(store.Save()) << store.LastError();
    }
    Session App(const std::string& script, std::vector<std::string> options = {}) {
        std::vector<std::string> args = {"--prefs", Path()};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("--script");
        args.push_back(script);
        Session r;
        char* outBuf = nullptr;
        char* errBuf = nullptr;
        size_t outLen = 0, errLen = 0;
        std::FILE* out = open_memstream(&outBuf, &outLen);
        std::FILE* err = open_memstream(&errBuf, &errLen);
        r.exitCode = cli::RunApp(args, out, err);
        // The memory streams settle their buffers and lengths on closing, so both are closed
        // before the text is read. The buffers belong to the caller, who frees them once they are
        // copied.
        std::fclose(out);
        std::fclose(err);
        const std::string text(outBuf, outLen);
        r.err.assign(errBuf, errLen);
        std::free(outBuf);
        std::free(errBuf);
        // Splits the output at newlines. For "a\nb\n" start goes 0, 2, 4 and stops at the size, so
        // the final newline adds no empty entry that Summary would take for the last line. Without
        // a final newline, substr cuts the overlong length to the rest and the loop breaks.
        for (size_t start = 0; start < text.size();) {
            const size_t end = text.find('\n', start);
            // A line that does not parse becomes a default value instead of being dropped, so the
            // other lines keep their places.
            r.lines.push_back(engine::ParseJson(text.substr(start, end - start)).ValueOr(engine::JsonValue()));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        // Cancelled purchases and closed ads must also exit with 0; they are outcomes of play, not
        // errors of the command.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r;
    }
};

TEST_F(MenuApp, PlayOpensTheStoredLevelAndALevelButtonItsOwnWhoseWinLeavesProgressAlone) {
    Profile({{"CurrentLevel", 3}});
    const Session play = App("wait 0.5; tap playBtn; until scene:Game 5; wait 1");
    EXPECT_EQ(play.Count("analytics", "event", "PlayLevel"), 1u);
    EXPECT_EQ(play.Count("analytics", "Level", "3"), 1u) << "the stored level is played";

    // The profile still says level 3, so level 1 can only come from the button. The drag 0:0:u is
    // the move that solves level 1.
    const Session pick = App("wait 0.5; tap mapBtn; wait 0.4; tap level1; until scene:Game 5; wait 2; drag 0:0:u; "
                         "until GameOver 30; wait 6");
    ASSERT_FALSE(pick.Missed());
    size_t plays = 0;
    for (const auto& a : pick.Kind("analytics"))
        if (a["event"].AsString() == "PlayLevel") {
            ++plays;
            EXPECT_EQ(a["Level"].AsString(), "1") << "the picked level is played";
        }
    EXPECT_GE(plays, 1u);
    // Each GameOver overwrites the flag, so the last one decides; with none at all the run counts
    // as not won.
    bool won = false;
    for (const auto& e : pick.Kind("event"))
        if (e["name"].AsString() == "GameOver") won = e["param"].AsBool();
    EXPECT_TRUE(won);
    EXPECT_EQ(pick.Summary()["currentLevel"].AsInt(), 3) << "a picked level's win leaves CurrentLevel alone";
}

TEST_F(MenuApp, MusicOffOutlivesARestartAndOnAgainPlaysTheMenuMusic) {
    const Session off = App("wait 0.5; tap settingBtn; wait 0.4; tap Music; wait 0.5");
    EXPECT_EQ(off.Pref("Music", -1), 0);
    const Session again = App("wait 2");
    EXPECT_EQ(again.Count("sound", "name", "MenuMusic1"), 0u) << "no music plays";
    // This run starts with the music stored as off, so the single MenuMusic1 must come from
    // switching it on.
    const Session on = App("wait 0.5; tap settingBtn; wait 0.4; tap Music; wait 0.5");
    EXPECT_EQ(on.Pref("Music", -1), 1);
    EXPECT_EQ(on.Count("sound", "name", "MenuMusic1"), 1u);
}

// The two purses bracket the price of 1000: 999 is one coin short and stays whole, and 1250 leaves
// 250.
TEST_F(MenuApp, ACoinSkinTakesExactlyItsPriceAndWithTooFewCoinsNothing) {
    Profile({{"Coin", 999}});
    const Session poor = App("wait 0.5; tap skinBtn; wait 0.4; tap Main4/buyByCoinBtn; wait 0.5");
    EXPECT_EQ(poor.Summary()["coins"].AsInt(), 999);
    EXPECT_FALSE(poor.Summary()["prefs"].Has("PlayerHeroSkin"));
    Profile({{"Coin", 1250}});
    const Session rich = App("wait 0.5; tap skinBtn; wait 0.4; tap Main4/buyByCoinBtn; wait 0.5");
    ASSERT_FALSE(rich.Missed());
    EXPECT_EQ(rich.Summary()["coins"].AsInt(), 250);
    EXPECT_EQ(rich.Summary()["prefs"]["PlayerHeroSkin"].AsString(), "1-0|4-1");
    EXPECT_EQ(rich.Count("analytics", "event", "UnlockHero"), 1u);
}

TEST_F(MenuApp, AVideoSkinNeedsItsCountOfCompletedVideosAndAClosedOneDoesNotCount) {
    const Session closed = App("wait 0.5; tap skinBtn; wait 0.4; tap Main3/viewAdBtn; wait 8", {"--ads", "close"});
    EXPECT_EQ(closed.Pref("Ad_Main3", 0), 0);
    const Session watched = App("wait 0.5; tap skinBtn; wait 0.4; tap Main3/viewAdBtn; wait 7; tap Main3/viewAdBtn; wait 7");
    EXPECT_EQ(watched.Pref("Ad_Main3", 0), 2);
    EXPECT_FALSE(watched.Summary()["prefs"].Has("PlayerHeroSkin")) << "two of three videos wear nothing";
    // A new run adds one video to the two already stored, so reaching 3 also shows that the count
    // survives a restart.
    const Session third = App("wait 0.5; tap skinBtn; wait 0.4; tap Main3/viewAdBtn; wait 7");
    EXPECT_EQ(third.Pref("Ad_Main3", 0), 3);
    EXPECT_EQ(third.Summary()["prefs"]["PlayerHeroSkin"].AsString(), "1-0|3-1");
}

TEST_F(MenuApp, ACompletedCoinPackCreditsItsAmountOnceAndACancelledOneNothing) {
    const Session cancelled = App("wait 0.5; tap coinView; wait 0.4; tap CoinPk2/buyBtn; wait 1", {"--store", "cancel"});
    EXPECT_EQ(cancelled.Summary()["coins"].AsInt(), 0);
    // Uses the same file as the cancelled run, which left 0 coins, so 2500 is exactly one pack.
    const Session bought = App("wait 0.5; tap coinView; wait 0.4; tap CoinPk2/buyBtn; wait 3");
    EXPECT_EQ(bought.Count("purchase", "outcome", "completed"), 1u);
    EXPECT_EQ(bought.Summary()["coins"].AsInt(), 2500);
}

TEST_F(MenuApp, RemoveAdHidesItsButtonAndEndsBannersAndInterstitialsForGood) {
    const Session bought = App("wait 0.5; tap removeAdBtn; wait 1");
    EXPECT_EQ(bought.Count("purchase", "outcome", "completed"), 1u);
    const Session later = App("wait 0.5; tap removeAdBtn; tap coinView; wait 0.4; tap RemoveAd/buyBtn; wait 0.5; "
                          "tap shopScreen/backBtn; wait 0.4; tap playBtn; until scene:Game 5; wait 3");
    // Missed only tells whether some tap failed. Here two of the five must fail while the other
    // three land, so the misses are counted.
    size_t missed = 0;
    for (const auto& t : later.Kind("tap"))
        if (!t["hit"].AsBool()) ++missed;
    EXPECT_EQ(missed, 2u) << "neither remove-ad button is there";
    EXPECT_EQ(later.Count("ad", "kind", "banner"), later.Count("ad", "outcome", "removed")) << "no banner shows";
    for (const auto& a : later.Kind("ad")) EXPECT_NE(a["outcome"].AsString(), "shown") << a.Dump();
}

TEST_F(MenuApp, TheLibraryShowsPadlocksExactlyOnEntriesAboveTheStoredLevel) {
    Profile({{"CurrentLevel", 10}});
    // A tap on a padlock that is not shown finds nothing to tap; on a shown one it lands (on the
    // entry beneath it, since locked entries can still be viewed).
    std::string script = "wait 0.5; tap libraryBtn; wait 0.5";
    // The order matters, since the results are matched to this table by position. With level 10
    // stored, the first eight entries are open and the last six locked.
    const std::vector<std::pair<const char*, bool>> entries = {
        {"Crusader", false}, {"Lich", false},  {"Soldier", false}, {"Gorgon", false}, {"CielePrincess", false},
        {"Zeus", false},     {"Imhotep", false}, {"Monte", false}, {"SirMulich", true}, {"Michael", true},
        {"RedDragon", true}, {"Vlad", true},   {"Xyron", true},    {"KingGryphonheart", true}};
    for (const auto& [entry, locked] : entries) script += std::string("; tap ") + entry + "/lockImg";
    script += "; tap Vlad/mainBtn; wait 0.3";
    const Session r = App(script);
    const auto taps = r.Kind("tap");
    // The library button comes first and the view of Vlad last, so 14 entries make 16 taps and
    // entry i is tap i + 1. A different count would misalign the loop, so the test stops here.
    ASSERT_EQ(taps.size(), entries.size() + 2);
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(taps[i + 1]["error"].AsString().empty(), entries[i].second) << entries[i].first;
    EXPECT_TRUE(taps.back()["hit"].AsBool()) << "a locked entry can still be viewed";
}

}  // namespace
