// Awaitables record their wait against the current world's frozen frame time.
#include "engine/time/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/scene/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws is a programming error; stop loudly rather than run on half-done.
    std::fputs("quillmere: unhandled exception in a routine\n", stderr);
    std::terminate();
}

namespace {
RoutineWait& Prepare(Routine::Handle h, WaitKind kind) {
    RoutineWait& w = h.promise().wait;
    w = RoutineWait{};
    w.kind = kind;
    w.suspendFrame = World::Current()->FrameCount();
    return w;
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Prepare(h, WaitKind::Seconds).wakeTime = World::Current()->Time().time + seconds;
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    Prepare(h, WaitKind::SecondsRealtime).wakeTime = World::Current()->Time().unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const { Prepare(h, WaitKind::NextFrame); }

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineWait& w = Prepare(h, WaitKind::Until);
    w.until = std::move(condition);
    w.dueHint = std::move(dueHint);
}

}  // namespace engine
