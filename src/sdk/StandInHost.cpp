// The stand-ins' host object.
#include "sdk/StandInHost.h"

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "sdk/InAppPurchases.h"
#include "sdk/MobileAds.h"
#include "sdk/StandInViews.h"
#include "sdk/StoreReview.h"

namespace sdk {

namespace {
engine::Ref<StandInHost>& Current() {
    thread_local engine::Ref<StandInHost> host;
    return host;
}
}  // namespace

StandInHost* StandInHost::Get() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    StandInHost* host = Current().Get();
    if (host && &host->GetWorld() == world) return host;
    engine::SceneObject* object = world->CreateObject("ServiceStandIns");
    object->DontDestroyOnLoad();
    host = object->AddBehaviour<StandInHost>();
    Current() = host;
    StandInViews::Build(*world);
    return host;
}

void StandInHost::OnDestroy() {
    if (Current().Get() != this) return;
    Current().Reset();
    // What was on screen ended with this World; the stand-ins must not show it in the next one.
    MobileAds::WorldEnded();
    InAppPurchases::WorldEnded();
    StoreReview::CloseCard();
}

}  // namespace sdk
