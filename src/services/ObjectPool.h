// The one object pool of the run, reached through ObjectPool::Instance().
//
// Authored into the scenes; the first pool created keeps its scene object across scene loads, so
// it and every object under it live for the whole run. A pool in a scene loaded later destroys its
// own scene object at creation. Fill prefAmount from the scene builder or template recipe (before
// the created moment) to have copies made in advance.
#pragma once

#include "engine/scene/Ref.h"
#include "services/ObjectPoolBase.h"

namespace services {

class ObjectPool : public ObjectPoolBase {
public:
    // The pool of the run; null before the first one is created.
    static ObjectPool* Instance();

    // Authored templates and advance counts; read once, when the pool is created.
    void SetPrefAmount(PrefAmount amounts) { prefAmount = std::move(amounts); }

    // The pool behaviour's own instance id, recorded at creation; nothing reads it.
    int instanceId = 0;

protected:
    void OnCreate() override;

private:
    static thread_local engine::Ref<ObjectPool> s_instance;
};

}  // namespace services
