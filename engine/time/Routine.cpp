/*
 * Suspension points here don't resume another frame themselves. They record in the shared
 * RoutineState which frame is the leaf, then either set handOver, so RunLeaf resumes it at once,
 * or set waiting with a due frame and time.
 */
#include "engine/time/Routine.h"

#include "engine/time/Time.h"

namespace engine {

void Routine::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (!p.state) return;
    if (p.continuation) {
        p.state->leaf = p.continuation;
        p.state->handOver = true;
    } else {
        p.state->done = true;
    }
}

void Routine::await_suspend(coro::coroutine_handle<promise_type> parent) noexcept {
    auto& child = h_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (!child.state) return;
    child.state->leaf = h_;
    child.state->handOver = true;
}

void Wait::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    s->waiting = true;
    // Between frames the clock already names the frame about to run.
    const int64_t next = Time::frameCount() + (Time::inFrame() ? 1 : 0);
    s->dueFrame = next;
    // A zero or negative wait is due at the present time, so dueFrame alone holds it back: begun
    // inside frame 10, it is due in frame 11.
    s->dueTime = Time::nowExact() + (seconds_ > 0 ? seconds_ : 0);
}

void NextFrame::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept {
    Wait(0).await_suspend(h);
}

}  // namespace engine
