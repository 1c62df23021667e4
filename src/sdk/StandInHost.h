// The scene object the outside services' stand-ins live on: it runs their timed parts (an ad's
// running time, the purchase sheet's answer, the social SDK's start) as routines of the frame,
// so the headless platform knows when they are due, and it holds their on-screen views.
//
// Contract: made on first use in the current World (an object "ServiceStandIns" kept across scene
// loads), never by a scene; one per World. The stand-ins call Get() when they need a routine.
// Null only when there is no World.
#pragma once

#include "engine/scene/Behaviour.h"

namespace sdk {

class StandInHost final : public engine::Behaviour {
public:
    static StandInHost* Get();

protected:
    void OnDestroy() override;
};

}  // namespace sdk
