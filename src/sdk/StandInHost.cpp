// The stand-ins' host object.
#include "sdk/StandInHost.h"

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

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
    return host;
}

void StandInHost::OnDestroy() {
    if (Current().Get() == this) Current().Reset();
}

}  // namespace sdk
