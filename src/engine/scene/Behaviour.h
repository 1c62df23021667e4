// Base of every behaviour: the moments the engine calls and the routines a behaviour owns.
//
// Override only the moments you need; the engine keeps the bookkeeping (created yet, enabled,
// started), so an override never calls its base to keep the engine consistent. Moments:
//   OnCreate     the first time the object is active in the hierarchy (after a template's fields
//                are set, so fields written by a builder are visible here)
//   OnEnable     each time the behaviour becomes active and enabled
//   OnDisable    each time it stops being so (also before destruction)
//   OnStart      before its first frame, once
//   OnUpdate     every frame while active and enabled, in creation order
//   OnTriggerEnter  a trigger contact with another collider began
//   OnApplicationPause  the application was paused (true) or resumed (false)
//   OnDestroy    the object or the behaviour is being destroyed at the end of the frame
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Collider2D;

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    SceneObject& Owner() const { return *owner_; }
    SceneObject* OwnerPtr() const { return owner_; }
    World& GetWorld() const { return owner_->GetWorld(); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && owner_->ActiveInHierarchy() && !destroyRequested_; }
    bool Created() const { return created_; }
    bool Started() const { return started_; }

    // Shortcuts on the owner, as the game reads them.
    const std::string& Name() const { return owner_->Name(); }
    Vector3 Position() const { return owner_->Position(); }

    // Routines and delayed calls (see Routine.h).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls `call` after `seconds` of scaled time; cancelled only by the behaviour's destruction.
    RoutineHandle Invoke(std::function<void()> call, float seconds);

    // Removes this behaviour from its object at the end of the frame.
    void Destroy();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class SceneObject;
    friend class PhysicsWorld;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false;  // OnEnable ran last, OnDisable not yet
    bool started_ = false;
    bool destroyRequested_ = false;
    bool inUpdateList_ = false;
};

}  // namespace engine
