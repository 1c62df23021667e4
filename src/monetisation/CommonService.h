// Starts the outside services no screen asks for: switches the game's log off, starts the social
// SDK (or reports an app activation to it), schedules the daily reminder, and passes the
// application's pause and resume to the ad-mediation SDK.
//
// Contract: authored into the menu scene, the scene every run opens first; it keeps its scene
// object across loads. The first instance is the service of the run; one made by a later load of
// the menu destroys its own scene object at creation, so a return to the menu schedules no second
// reminder and passes no pause twice. Before its first frame, in this order: the log switch off,
// InitComponent, the scheduling routine. The log switch stops the game's log listeners only; the
// developer's taps (engine/data/Log.h) go on hearing every line. No access token or account detail
// is ever written to the log. Main thread only.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"

namespace monetisation {

class CommonService : public engine::Behaviour {
public:
    static constexpr const char* kTitle = "Quillmere";
    static constexpr const char* kBody = "Can you solve puzzle";
    static constexpr const char* kCategory = "notification.category.default";
    static constexpr double kFirstDeliverySeconds = 24.0 * 60 * 60;

    // The service of the run; null before the first is created.
    static CommonService* Instance();

    void ScheduleRepeatLocalNotification();
    void InitComponent();
    void OnInitComplete();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine ScheduleIE();
    bool duplicate_ = false;
};

}  // namespace monetisation
