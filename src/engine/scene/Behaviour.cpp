// Behaviour bookkeeping forwarded to the World.
#include "engine/scene/Behaviour.h"

#include "engine/scene/World.h"

namespace engine {

// Hands enabling, routines and destruction over to the World, which does the actual work. Setting
// the enabled state it already has returns early, so the World hears only of real changes.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GetWorld().OnEnabledChanged(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return GetWorld().StartRoutine(this, std::move(routine)); }

void Behaviour::StopRoutine(RoutineHandle handle) { GetWorld().StopRoutine(handle); }

void Behaviour::StopAllRoutines() { GetWorld().StopRoutinesOf(this, false); }

namespace {
// Both parameters are taken by value so the coroutine holds its own copies while it waits, after
// Invoke has returned.
Routine DelayedCall(float seconds, std::function<void()> call) {
    co_await WaitSeconds(seconds);
    call();
}
}  // namespace

RoutineHandle Behaviour::Invoke(std::function<void()> call, float seconds) {
    return GetWorld().StartRoutine(this, DelayedCall(seconds, std::move(call)), true);
}

void Behaviour::Destroy() { GetWorld().RequestDestroy(this); }

}  // namespace engine
