// Making, handing out and taking back pooled copies of templates.
#include "services/ObjectPoolBase.h"

#include "engine/data/Log.h"
#include "engine/scene/World.h"

namespace services {

bool ObjectPoolBase::Gone(const engine::Ref<engine::SceneObject>& entry) {
    // An object marked for destruction vanishes at the end of this frame: handing it out would
    // give the caller an object that dies under it.
    return !entry || entry->IsDestroyRequested();
}

engine::SceneObject* ObjectPoolBase::MakeCopy(const engine::Template& prefab, engine::Vector3 position, float rotation) {
    engine::SceneObject* copy = GetWorld().Instantiate(prefab, position, rotation);
    copy->SetParent(&Owner(), true);
    return copy;
}

engine::SceneObject* ObjectPoolBase::CreateSceneObject(const engine::Template& prefab, int amount) {
    if (pools.count(prefab.InstanceId())) return nullptr;
    auto& list = pools[prefab.InstanceId()];
    for (int i = 0; i < amount; ++i) {
        engine::SceneObject* copy = MakeCopy(prefab, prefab.Position(), prefab.Rotation());
        copy->SetActive(false);
        list.emplace_back(copy);
    }
    // Looked up again: deactivating a copy runs its behaviours, which may have used the pool.
    auto& made = pools[prefab.InstanceId()];
    return made.empty() ? nullptr : made.front().Get();
}

engine::SceneObject* ObjectPoolBase::GetSceneObject(const engine::Template& prefab, engine::Vector3 position,
                                                    float rotation) {
    auto& list = pools[prefab.InstanceId()];
    for (size_t i = 0; i < list.size();) {
        if (Gone(list[i])) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        engine::SceneObject* entry = list[i].Get();
        if (!entry->ActiveSelf()) {
            entry->SetPosition(position);
            entry->SetRotation(rotation);
            entry->SetActive(true);
            return entry;
        }
        ++i;
    }
    engine::Log::Error("ObjectPool has no free object, instantiating:" + prefab.Name());
    engine::SceneObject* copy = MakeCopy(prefab, position, rotation);
    pools[prefab.InstanceId()].emplace_back(copy);
    return copy;
}

engine::SceneObject* ObjectPoolBase::GetSceneObject(const engine::TemplatePtr& prefab, engine::Vector3 position,
                                                    float rotation) {
    return prefab ? GetSceneObject(*prefab, position, rotation) : nullptr;
}

void ObjectPoolBase::ReleaseObject(engine::SceneObject* go) {
    if (!go || go->IsDestroyRequested()) return;
    go->SetParent(&Owner(), true);
    go->SetActive(false);
}

void ObjectPoolBase::ReleaseAll() {
    // Releasing runs the objects' inactive moments, which may ask the pool for more: walk by key
    // and index, re-reading the list each step, so growth under the walk is safe.
    std::vector<int> keys;
    keys.reserve(pools.size());
    for (const auto& [key, list] : pools) keys.push_back(key);
    for (int key : keys) {
        for (size_t i = 0; i < pools[key].size();) {
            auto& list = pools[key];
            if (Gone(list[i])) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            const engine::Ref<engine::SceneObject> entry = list[i];
            ReleaseObject(entry.Get());
            ++i;
        }
    }
}

size_t ObjectPoolBase::PoolSize(const engine::Template& prefab) const {
    const auto it = pools.find(prefab.InstanceId());
    return it == pools.end() ? 0 : it->second.size();
}

void ObjectPoolBase::PreCreate() {
    if (!prefAmount) return;
    // A copy: a pre-created object's behaviours could change the pool's fields while we walk.
    const PrefAmount wanted = *prefAmount;
    for (const auto& [prefab, amount] : wanted)
        if (prefab) CreateSceneObject(*prefab, amount);
}

}  // namespace services
