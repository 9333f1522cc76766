#pragma once
// One-shot delayed tasks, run as a one-wait routine on a component: the task dies with that
// component (destroyed or deactivated before the delay ends, it never runs).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class Timer {
public:
    using Task = std::function<void()>;

    /// The component whose routines run the most recently scheduled task.
    static inline engine::Ref<engine::Component> behaviour;

    /// Runs `task` once after `delay` seconds of game time on `_behaviour`; a delay of 0 (or
    /// less) runs it on the next frame, never at once.
    static void Schedule(engine::Component& _behaviour, float delay, Task task);
    /// The routine behind Schedule, for callers that start it on a component themselves.
    static engine::Routine DoTask(Task task, float delay);
};
