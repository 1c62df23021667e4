// The menu's screens played as a player would: switches, skins for coins and for videos, the
// shop's purchases, the library's padlocks, and broken catalogues that leave the rest working.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Log.h"
#include "engine/data/Resources.h"
#include "sdk/AnalyticsClient.h"
#include "screens/MenuFixture.h"
#include "services/AudioManager.h"

namespace menu_test {
namespace {

using MenuScreens = MenuFixture;

// Plays the menu's screens through MenuFixture: a test taps controls by path, then reads the
// outcome from the preference store, the controls on show and the static ad, purchase and
// analytics clients. How a video or a purchase ends is chosen by setting the audience before the
// tap. Calling OpenMenu again loads the scene anew over the same store, which is how a later visit
// is played. The last test swaps in a damaged copy of the content before the menu opens and puts
// the real root back afterwards.
bool MenuMusicPlaying() {
    services::AudioManager* audio = services::AudioManager::instance;
    if (!audio) return false;
    // Only a looping sound counts as music, so a click still sounding after a tap cannot be
    // mistaken for it.
    for (const services::Sound& s : audio->sounds)
        if (s.loop && s.source && s.source->IsPlaying()) return true;
    return false;
}

int UnlockReports(const std::string& skin) {
    int n = 0;
    // Matches on the value of the first parameter, whatever its name; the empty check keeps the
    // index valid for an event without parameters.
    for (const sdk::AnalyticsClient::SentEvent& e : sdk::AnalyticsClient::Sent())
        if (e.name == "UnlockHero" && !e.parameters.empty() && e.parameters[0].value == skin) ++n;
    return n;
}

TEST_F(MenuScreens, TheMusicSwitchIsStoredOutlivesARestartAndStartsAndStopsTheMusic) {
    OpenMenu();
    EXPECT_TRUE(MenuMusicPlaying());
    Tap("settingBtn");
    Tap("Music");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs.GetInt("Music", -1), 0);
    EXPECT_FALSE(MenuMusicPlaying());

    OpenMenu();  // a new visit reads the store again
    EXPECT_FALSE(MenuMusicPlaying());
    Tap("settingBtn");
    Tap("Music");
    EXPECT_EQ(prefs.GetInt("Music", -1), 1);
    EXPECT_TRUE(MenuMusicPlaying());
    Tap("Sound");
    EXPECT_EQ(prefs.GetInt("Sound", -1), 0);
    EXPECT_TRUE(MenuMusicPlaying()) << "the sound switch leaves the music alone";
}

TEST_F(MenuScreens, ASkinForCoinsTakesExactlyItsPriceAndWithTooFewCoinsNothingHappens) {
    prefs.SetInt("Coin", 999);
    OpenMenu();
    Tap("skinBtn");
    ASSERT_TRUE(Shown("Main4/buyByCoinBtn"));
    // Tap fails if the control is not on screen, so the button must be shown even though pressing
    // it does nothing.
    Tap("Main4/buyByCoinBtn");  // priced 1000: grey and not interactable
    EXPECT_EQ(Coins(), 999);
    EXPECT_EQ(prefs.GetString("PlayerHeroSkin", "1-1"), "1-1");

    Tap("Main2/buyByCoinBtn");  // priced 500
    EXPECT_EQ(Coins(), 499);
    // Entries are joined by a bar, each a skin number and a flag that is 1 for the skin worn. From
    // the default "1-1", buying skin 2 gives "1-0|2-1": skin 1 stays owned but is no longer worn.
    // The coins go from 999 to 499.
    EXPECT_EQ(prefs.GetString("PlayerHeroSkin", "1-1"), "1-0|2-1");
    EXPECT_EQ(UnlockReports("02"), 1);
    EXPECT_TRUE(Shown("Main2/usedImg"));
    EXPECT_TRUE(Shown("Main1/selectBtn")) << "the skin worn before can be worn again";
}

TEST_F(MenuScreens, AVideoSkinNeedsItsCountOfCompletedVideosAndAClosedOneDoesNotCount) {
    OpenMenu();
    Tap("skinBtn");
    ASSERT_EQ(Text("Main3/viewAdBtn"), "AD(0/3)");
    sdk::MobileAds::SetAudience(sdk::AdAudience::ClosesEarly);
    // Eight seconds is 480 frames, which gives the video time to end before the store is read.
    Tap("Main3/viewAdBtn", 8);
    EXPECT_EQ(prefs.GetInt("Ad_Main3", 0), 0);
    sdk::MobileAds::SetAudience(sdk::AdAudience::WatchesToEnd);
    for (int watched = 1; watched <= 3; ++watched) {
        Tap("Main3/viewAdBtn", 8);
        EXPECT_EQ(prefs.GetInt("Ad_Main3", 0), watched);
        // The label is checked for 1 and 2 only, because the third completed video unlocks the
        // skin and the count is no longer what matters.
        if (watched < 3) {
            EXPECT_EQ(Text("Main3/viewAdBtn"), "AD(" + std::to_string(watched) + "/3)");
        }
    }
    EXPECT_EQ(prefs.GetString("PlayerHeroSkin", "1-1"), "1-0|3-1");
    EXPECT_EQ(UnlockReports("03"), 1);
}

TEST_F(MenuScreens, ACompletedCoinPackCreditsOnceAndACancelledOneNothing) {
    OpenMenu();
    Tap("coinView");
    ASSERT_TRUE(Shown("CoinPk2/buyBtn"));
    sdk::InAppPurchases::SetAudience(sdk::PurchaseAudience::Cancels);
    Tap("CoinPk2/buyBtn", 1);
    EXPECT_EQ(Coins(), 0);
    sdk::InAppPurchases::SetAudience(sdk::PurchaseAudience::Buys);
    Tap("CoinPk2/buyBtn", 1);
    EXPECT_EQ(Coins(), 2500);
    EXPECT_EQ(Text("shopScreen/coinView/coinTxt"), "2.500");
    // Two more seconds, so that a credit arriving late or a second time would show up in the next
    // check.
    Wait(2);
    EXPECT_EQ(Coins(), 2500);
}

TEST_F(MenuScreens, RemovingAdsHidesItsButtonsAndEndsBannersForGood) {
    OpenMenu();
    Tap("coinView");
    Tap("RemoveAd/buyBtn", 1);
    EXPECT_TRUE(sdk::MobileAds::IsAdRemoved());
    EXPECT_FALSE(Shown("RemoveAd/buyBtn"));
    EXPECT_FALSE(Shown("removeAdBtn"));
    EXPECT_FALSE(sdk::MobileAds::IsInterstitialAdReady());
    // The menu is built again here, so buttons hidden only on the earlier screens would come back.
    OpenMenu();
    EXPECT_FALSE(Shown("removeAdBtn"));
    Tap("coinView");
    EXPECT_FALSE(Shown("RemoveAd/buyBtn"));
}

TEST_F(MenuScreens, TheLibraryShowsPadlocksExactlyAboveTheStoredLevel) {
    prefs.SetInt("CurrentLevel", 5);
    OpenMenu();
    Tap("libraryBtn");
    for (const char* open : {"Crusader", "Lich", "Soldier", "Gorgon", "CielePrincess", "Zeus"})
        EXPECT_FALSE(Shown(std::string(open) + "/lockImg")) << open;
    for (const char* locked : {"Imhotep", "RedDragon", "KingGryphonheart"}) {
        EXPECT_TRUE(Shown(std::string(locked) + "/lockImg")) << locked;
    }
    // With level 5 stored, a creature that unlocks at 7 is still locked and shows the level it
    // needs.
    EXPECT_EQ(Text("Imhotep/lvlUnlockTxt"), "Lv:7");
    EXPECT_FALSE(Shown("SkeletonWarrior")) << "the skeleton warrior is never listed";
    Tap("RedDragon/mainBtn");
    EXPECT_EQ(Text("libInfoName"), "Red Dragon");
}

// A shipped copy of the content with the shop catalogue broken and the library's missing.
std::string BrokenContent() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(QM_TEST_TMP) / "menu-broken-content";
    // Clears what an earlier run left, so the copy holds exactly the shipped content before it is
    // damaged.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(QM_CONTENT_DIR, dir, fs::copy_options::recursive);
    // The text stops right after "price":, so it cannot be parsed. The stream is a temporary,
    // closed at the end of this statement, so the file is complete before the menu reads it.
    std::ofstream(dir / "shop.json") << "{\"data\": {\"0\": {\"shopType\": \"Coin\", \"price\": ";
    fs::remove(dir / "library.json");
    return dir.string();
}

TEST_F(MenuScreens, BrokenCataloguesAreReportedTheirScreensSayUnavailableAndNothingIsLost) {
    prefs.SetInt("Coin", 1200);
    prefs.SetInt("CurrentLevel", 9);
    prefs.SetString("PlayerHeroSkin", "1-0|2-1");
    t.world.GetResources().SetRoot(BrokenContent());
    std::vector<std::string> errors;
    // The tap holds a reference to the local errors vector, so it has to be removed before this
    // test returns. It is added before OpenMenu because the errors are expected while the menu
    // loads.
    const int listener = engine::Log::AddTap([&errors](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    OpenMenu();
    engine::Log::RemoveListener(listener);
    // The root is whole again from here on, yet the screens below must still say unavailable,
    // because they show what was read when the menu opened.
    t.world.GetResources().SetRoot(QM_CONTENT_DIR);

    const auto said = [&errors](const std::string& what) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(said("shop catalogue 'shop.json'"));
    EXPECT_TRUE(said("library catalogue"));
    EXPECT_EQ(Text("menu/levelTxt"), "Level 9");
    Tap("coinView");
    EXPECT_TRUE(Shown("shopScreen/unavailableTxt"));
    EXPECT_FALSE(Shown("CoinPk2/buyBtn"));
    Tap("shopScreen/backBtn");
    Tap("libraryBtn");
    EXPECT_TRUE(Shown("libraryScreen/unavailableTxt"));
    Tap("libraryScreen/backBtn");
    Tap("skinBtn");
    EXPECT_TRUE(Shown("Main2/usedImg")) << "the skins are read as usual";
    // The coins, level and skins set at the start must come through unchanged: a broken catalogue
    // may close its own screen but not touch the player's progress.
    EXPECT_EQ(Coins(), 1200);
    EXPECT_EQ(prefs.GetInt("CurrentLevel", 1), 9);
    EXPECT_EQ(prefs.GetString("PlayerHeroSkin", ""), "1-0|2-1");
}

}  // namespace
}  // namespace menu_test
