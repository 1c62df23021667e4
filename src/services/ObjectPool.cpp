// The run-long pool singleton: first instance wins, its object survives scene loads.
#include "services/ObjectPool.h"

#include "engine/data/Log.h"

namespace services {

thread_local engine::Ref<ObjectPool> ObjectPool::s_instance;

ObjectPool* ObjectPool::Instance() { return s_instance.Get(); }

void ObjectPool::OnCreate() {
    ObjectPool* existing = s_instance.Get();
    if (existing && existing != this) {
        Owner().Destroy();
        return;
    }
    s_instance = this;
    Owner().DontDestroyOnLoad();
    instanceId = InstanceId();
    engine::Log::Info("ObjectPool init");
    PreCreate();
}

}  // namespace services
