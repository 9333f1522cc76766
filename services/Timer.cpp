/*
 * Runs a task after one wait on the given component. DoTask takes its parameters by value, so the
 * coroutine keeps its own copy of the task during the wait.
 */
#include "services/Timer.h"

void Timer::Schedule(engine::Component& _behaviour, float delay, Task task) {
    behaviour = engine::Ref<engine::Component>(_behaviour);
    _behaviour.StartRoutine(DoTask(std::move(task), delay));
}

engine::Routine Timer::DoTask(Task task, float delay) {
    if (delay == 0)
        co_await engine::NextFrame();
    else
        co_await engine::Wait(delay);
    if (task) task();
}
