// Start-up: the log switch, the social SDK, the daily reminder and the pause notice.
#include "monetisation/CommonService.h"

#include "engine/data/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "sdk/AdMediation.h"
#include "sdk/LocalNotifications.h"
#include "sdk/SocialSdk.h"

namespace monetisation {

using engine::BoolText;
using engine::Log;

namespace {
// Brings the outside services up once and keeps a single service object across scene loads. The
// Ref held here is the shared state: OnCreate either claims it or marks its object a duplicate,
// and OnStart and OnApplicationPause do nothing on a marked object. OnStart starts the social SDK,
// whose callback leads to OnInitComplete, and then launches a routine that waits for the
// notification service before scheduling the reminder.
engine::Ref<CommonService>& Current() {
    thread_local engine::Ref<CommonService> service;
    return service;
}
}  // namespace

CommonService* CommonService::Instance() { return Current().Get(); }

void CommonService::OnCreate() {
    if (CommonService* first = Current().Get(); first && first != this) {
        // The mark covers a start or pause that still reaches this object after Destroy is called.
        duplicate_ = true;
        Owner().Destroy();
        return;
    }
    Current() = this;
    Owner().DontDestroyOnLoad();
}

void CommonService::OnDestroy() {
    // Only the holder clears the Ref; a dying duplicate leaves the first instance in place.
    if (Current().Get() == this) Current().Reset();
}

void CommonService::OnStart() {
    if (duplicate_) return;
    Log::SetEnabled(false);
    InitComponent();
    ScheduleRepeatLocalNotification();
}

void CommonService::InitComponent() {
    Log::Info("Begin InitComponent");
    if (sdk::SocialSdk::IsInitialized()) {
        sdk::SocialSdk::ActivateApp();
    } else {
        // Initialisation may finish after this object is gone; the Ref then yields null and the
        // callback does nothing, where a raw this would dangle.
        engine::Ref<CommonService> self(this);
        sdk::SocialSdk::Init([self] {
            if (CommonService* service = self.Get()) service->OnInitComplete();
        });
    }
    Log::Info("End InitComponent");
}

void CommonService::OnInitComplete() {
    // The callback carries no result, so success has to be read from the SDK itself.
    if (!sdk::SocialSdk::IsInitialized()) {
        Log::Info("Failed to Initialize the Social SDK");
        return;
    }
    sdk::SocialSdk::ActivateApp();
    Log::Info("Success - Check log for details");
    Log::Info("Success Response: OnInitComplete Called\n");
    Log::Info("OnInitCompleteCalled IsLoggedIn='" + BoolText(sdk::SocialSdk::IsLoggedIn()) + "' IsInitialized='" +
              BoolText(sdk::SocialSdk::IsInitialized()) + "'");
    // The token and its account are secrets: say only that one is held.
    if (sdk::SocialSdk::CurrentAccessToken()) Log::Info("Access token held (not shown)");
}

void CommonService::ScheduleRepeatLocalNotification() { StartRoutine(ScheduleIE()); }

engine::Routine CommonService::ScheduleIE() {
    // Polls once a second, with no limit on attempts, and waits before the first check too. The
    // routine ends after scheduling once.
    for (;;) {
        co_await engine::WaitSeconds(1.0f);
        const bool ready = sdk::LocalNotifications::IsInitialized();
        Log::Info("ScheduleRepeatLocalNotification isInit:" + BoolText(ready));
        if (ready) break;
    }
    sdk::LocalNotifications::ScheduleLocalNotification(kFirstDeliverySeconds, {kTitle, kBody, kCategory},
                                                       sdk::NotificationRepeat::EveryDay);
}

void CommonService::OnApplicationPause(bool paused) {
    if (duplicate_) return;
    sdk::AdMediation::OnApplicationPause(paused);
}

}  // namespace monetisation
