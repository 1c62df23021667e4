// Timed routines: coroutines owned by a behaviour and resumed by the engine once per frame.
//
//   Routine Behaviour::WalkIE() { co_await WaitSeconds(0.5f); ...; co_await NextFrame(); }
//   StartRoutine(WalkIE());
//
// A routine runs at once up to its first wait. It is resumed in step 4 of the frame, in the
// order routines were started, never in the frame in which it began waiting. It stops when its
// owner is destroyed or its owner's scene object becomes inactive, or when stopped by handle or
// all at once; a stopped routine is destroyed without running further (its locals are freed).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/time/Coroutine.h"

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until };

// What a suspended routine waits for. `dueHint`, when set, tells the headless platform the
// unscaled time at which an Until condition can next become true (a tween's end, say).
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double wakeTime = 0;          // Seconds: scaled time; SecondsRealtime: unscaled time
    std::int64_t suspendFrame = 0;  // frame in which the wait began
    std::function<bool()> until;
    std::function<double()> dueHint;  // scaled time at which `until` may turn true, or < 0
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // The scheduler takes the coroutine over; the Routine is empty afterwards.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies one started routine; 0 is no routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Awaitables. Each records its wait in the promise; the scheduler decides when to resume.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
    float seconds;
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Write `auto ready = [..] {..}; co_await WaitUntil(ready);`, never the lambda (or any braced
// temporary) inside the co_await operand: GCC 12 destroys such a temporary twice, which frees what
// its captures hold (tests/engine/CoroutineSourceTest.cpp keeps src/ free of it).
struct WaitUntil {
    std::function<bool()> condition;
    std::function<double()> dueHint;
    explicit WaitUntil(std::function<bool()> c, std::function<double()> hint = {})
        : condition(std::move(c)), dueHint(std::move(hint)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
