// The start-up service: the log switched off (taps still hear), the social SDK started or told of
// an activation, the daily reminder scheduled once the module is up, pauses passed on, one
// service per run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/Log.h"
#include "monetisation/CommonService.h"
#include "sdk/AdMediation.h"
#include "sdk/LocalNotifications.h"
#include "sdk/SocialSdk.h"
#include "support/TestWorld.h"

using monetisation::CommonService;

namespace {

// Starts the service in a test world and checks what it logs and what it asks of the social,
// notification and mediation fakes. SetUp resets the fakes and hooks a tap and a listener onto the
// log, which fill two separate lists. Start() is left to the tests, so that they can first decide
// how the fakes will answer. The service switches the log off for the whole process, so TearDown
// switches it on again.
class CommonServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // Both callbacks capture this fixture, so TearDown has to remove them by these ids before
        // it is destroyed.
        tap = engine::Log::AddTap([this](engine::LogLevel, const std::string& line) { tapped.push_back(line); });
        listener = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) { heard.push_back(line); });
    }
    void TearDown() override {
        engine::Log::RemoveListener(tap);
        engine::Log::RemoveListener(listener);
        engine::Log::SetEnabled(true);
        Reset();
    }
    static void Reset() {
        sdk::SocialSdk::Reset();
        sdk::LocalNotifications::Reset();
        sdk::AdMediation::Reset();
    }
    void Start() {
        t.BuildScene([](engine::World& w) { w.CreateObject("CommonService")->AddBehaviour<CommonService>(); });
    }
    // Compares whole lines, so a trailing newline counts, as in "Success Response: OnInitComplete
    // Called\n".
    bool Tapped(const std::string& line) const {
        for (const std::string& l : tapped)
            if (l == line) return true;
        return false;
    }

    testing_support::TestWorld t;
    int tap = 0, listener = 0;
    std::vector<std::string> tapped, heard;
};

TEST_F(CommonServiceTest, TheLogGoesOffBeforeItsOwnLinesWhileTapsHearThemAll) {
    Start();
    t.Advance(2);
    EXPECT_FALSE(engine::Log::Enabled());
    // The streamed front() is evaluated only when the expectation fails, which is when the list
    // has an entry.
    EXPECT_TRUE(heard.empty()) << heard.front();
    EXPECT_TRUE(Tapped("Begin InitComponent"));
    EXPECT_TRUE(Tapped("End InitComponent"));
    EXPECT_TRUE(Tapped("Success Response: OnInitComplete Called\n"));
    EXPECT_TRUE(Tapped("OnInitCompleteCalled IsLoggedIn='False' IsInitialized='True'"));
    EXPECT_TRUE(Tapped("ScheduleRepeatLocalNotification isInit:True"));
}

TEST_F(CommonServiceTest, AnInitialisedSdkIsOnlyToldOfAnActivation) {
    sdk::SocialSdk::Init({});
    // A separate world runs the SDK's start to its end before the service exists, so the service
    // finds it already initialised.
    testing_support::TestWorld earlier;
    earlier.BuildScene([](engine::World&) {});
    sdk::SocialSdk::Init({});
    earlier.Frames(2);
    ASSERT_TRUE(sdk::SocialSdk::IsInitialized());
    // The setup has made requests of its own, so the count is compared with this baseline and not
    // with zero.
    const int requests = sdk::SocialSdk::InitRequests();
    Start();
    t.Frames(3);
    EXPECT_EQ(sdk::SocialSdk::InitRequests(), requests);
    EXPECT_EQ(sdk::SocialSdk::Activations(), 1);
}

TEST_F(CommonServiceTest, AFailedStartOnlySaysSo) {
    sdk::SocialSdk::SetInitSucceeds(false);
    Start();
    t.Frames(3);
    EXPECT_TRUE(Tapped("Failed to Initialize the Social SDK"));
    EXPECT_EQ(sdk::SocialSdk::Activations(), 0);
}

TEST_F(CommonServiceTest, ATokenIsNeverWrittenToTheLog) {
    sdk::SocialSdk::SignIn({"tok-SECRET", "account-42", 0});
    Start();
    t.Frames(3);
    EXPECT_TRUE(Tapped("OnInitCompleteCalled IsLoggedIn='True' IsInitialized='True'"));
    // Searches the tap's lines, since the tap still hears what is logged after the log goes off;
    // the listener's list would prove nothing. A substring search also catches a value embedded in
    // a longer line.
    for (const std::string& line : tapped) {
        EXPECT_EQ(line.find("tok-SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find("account-42"), std::string::npos) << line;
    }
}

TEST_F(CommonServiceTest, TheReminderIsScheduledAtThePollAfterTheModuleIsUp) {
    // The module comes up at 3.0 s. At 2.5 s nothing is scheduled; by 3.5 s a poll has found it up
    // and scheduled the reminder, first due 24 × 3600 × 1000 = 86,400,000 ms later.
    sdk::LocalNotifications::SetInitialisedAfter(3.0);
    Start();
    t.Advance(2.5);
    EXPECT_TRUE(sdk::LocalNotifications::Scheduled().empty());
    t.Advance(1.0);
    ASSERT_EQ(sdk::LocalNotifications::Scheduled().size(), 1u);
    const sdk::ScheduledNotification& n = sdk::LocalNotifications::Scheduled()[0];
    EXPECT_EQ(n.content.title, "Quillmere");
    EXPECT_EQ(n.content.body, "Can you solve puzzle");
    EXPECT_EQ(n.content.categoryId, "notification.category.default");
    EXPECT_EQ(n.firstDeliveryMs - n.scheduledAtMs, 24LL * 3600 * 1000);
    EXPECT_EQ(n.repeat, sdk::NotificationRepeat::EveryDay);
    EXPECT_NEAR(t.world.Time().time, 3.5, 0.05);
    t.Advance(10);
    EXPECT_EQ(sdk::LocalNotifications::Scheduled().size(), 1u) << "one per start";
    // Two polls found the module down before the one that scheduled. The count is taken ten
    // seconds later, so it also shows that polling has stopped.
    EXPECT_EQ(std::count(tapped.begin(), tapped.end(), "ScheduleRepeatLocalNotification isInit:False"), 2);
}

TEST_F(CommonServiceTest, PausesArePassedOnAndALaterMenuMakesNoSecondService) {
    Start();
    t.world.RegisterScene("Menu again", [](engine::World& w) { w.CreateObject("CommonService")->AddBehaviour<CommonService>(); });
    t.Frame();
    t.world.LoadScene("Menu again");
    t.Advance(3);
    EXPECT_EQ(t.world.FindObjectsOfType<CommonService>().size(), 1u);
    // The removed second service must not leave a second daily reminder behind.
    EXPECT_EQ(sdk::LocalNotifications::Scheduled().size(), 1u);
    t.world.SendApplicationPause(true);
    t.world.SendApplicationPause(false);
    EXPECT_EQ(sdk::AdMediation::PauseFlags(), (std::vector<bool>{true, false}));
}

}  // namespace
