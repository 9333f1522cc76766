#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the scene's scheduler.
//
//   engine::Routine Blink(MyComponent* self) {
//       co_await engine::Wait(0.5f);      // half a second of game time
//       co_await engine::NextFrame();     // exactly one frame
//       co_await OtherRoutine(self);      // runs another routine to its end
//   }
//   component.StartRoutine(Blink(this));
//
// Starting a routine runs it at once up to its first wait. A routine dies with its component
// (destroyed or deactivated): its frame is destroyed and it never resumes. Capture `this` by
// pointer only in routines of that same component; anything else is held as a Ref.
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/time/Coroutine.h"

namespace engine {

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        coro::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    /// Awaiting a routine runs it inside the awaiting one until it finishes.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(coro::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() noexcept {}

    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

/// Bookkeeping of one started routine (shared by its nested calls).
struct RoutineState {
    coro::coroutine_handle<> leaf;   // the innermost suspended frame, resumed when due
    Routine::Handle top;            // the outermost frame; destroying it destroys the stack
    double dueTime = 0;             // resume at the first frame whose time reaches this
    int64_t dueFrame = 0;           // ...and whose number reaches this
    uint64_t seq = 0;               // start order, for ties
    bool done = false;
    bool running = false;
    bool killed = false;
    bool waiting = false;
    bool handOver = false;          // the leaf changed without waiting: resume the new one now

    /// Resumes the leaf, then each frame it hands over to (a routine it awaits, or the one
    /// awaiting it once it ends), until the stack waits or ends. No frame resumes another from
    /// inside itself, so the native stack stays flat without relying on tail calls.
    void RunLeaf() {
        do {
            handOver = false;
            leaf.resume();
        } while (handOver);
    }
};

/// Suspends the routine for `seconds` of game time; 0 or less waits exactly one frame.
struct Wait {
    explicit Wait(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
    float seconds_;
};

/// Suspends the routine until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Suspends the routine until `pred()` holds, checked once per frame.
template <class Pred>
Routine WaitUntil(Pred pred) {
    while (!pred()) co_await NextFrame();
}

}  // namespace engine
