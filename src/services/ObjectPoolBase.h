// Hands out scene objects made from templates and takes them back, so effects and list items are
// made once and reused instead of being created and destroyed during play.
//
// Every object the pool makes is a child of the pool's own scene object until a caller moves it;
// a released object comes back under the pool, inactive. An object is free when its own active
// flag is off. Templates are told apart by identity (the template's instance id). The lists only
// shrink by dropping entries whose object has been destroyed (or is about to be, at the end of
// this frame), lazily, when a request or ReleaseAll meets them. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/data/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace services {

// Templates to make in advance and how many copies of each, in authored order.
using PrefAmount = std::vector<std::pair<engine::TemplatePtr, int>>;

class ObjectPoolBase : public engine::Behaviour {
public:
    // Makes `amount` inactive copies of a template the pool has not seen yet, at the template's
    // own position and rotation. Returns the first copy; null when the template already has a
    // list (nothing is made) or `amount` is 0 or less.
    engine::SceneObject* CreateSceneObject(const engine::Template& prefab, int amount);
    // A copy of the template placed at the world `position` and `rotation`: a free one, activated,
    // when there is one; otherwise a new one (logged as an error, so the log shows every template
    // whose advance count was too small) that is as active as the template.
    engine::SceneObject* GetSceneObject(const engine::Template& prefab, engine::Vector3 position, float rotation = 0);
    // Null for a null template.
    engine::SceneObject* GetSceneObject(const engine::TemplatePtr& prefab, engine::Vector3 position, float rotation = 0);
    // Puts `go` back under the pool, keeping its world position, and deactivates it. An object the
    // pool did not make is hidden under it all the same but never handed out.
    void ReleaseObject(engine::SceneObject* go);
    // Releases every live pooled object; called by the screens before every scene change.
    void ReleaseAll();

    // Copies held for a template (free or handed out), counting entries not yet seen dead.
    size_t PoolSize(const engine::Template& prefab) const;

protected:
    // Runs CreateSceneObject for every present template of `prefAmount`, in its order.
    void PreCreate();

    std::optional<PrefAmount> prefAmount;

private:
    engine::SceneObject* MakeCopy(const engine::Template& prefab, engine::Vector3 position, float rotation);
    static bool Gone(const engine::Ref<engine::SceneObject>& entry);

    std::map<int, std::vector<engine::Ref<engine::SceneObject>>> pools;
};

}  // namespace services
