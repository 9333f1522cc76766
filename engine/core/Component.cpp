/*
 * Starts a component's routines and ends them early. A routine that reaches a wait is listed here
 * and registered with the scene, both through one shared state whose flags tell whether it is
 * running, finished or to be destroyed.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() { StopAllRoutines(); }

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

void Component::StartRoutine(Routine routine) {
    if (!routine.valid()) return;
    if (destroying_ || !owner_ || !owner_->activeInHierarchy()) return;  // a dead owner runs nothing
    auto state = std::make_shared<RoutineState>();
    Routine::Handle h = routine.release();
    state->top = h;
    state->leaf = h;
    h.promise().state = state.get();
    state->running = true;
    state->RunLeaf();
    state->running = false;
    // Over before its first wait, so it is neither listed nor registered, and its frame is freed
    // here.
    if (state->done || state->killed) {
        h.destroy();
        state->top = {};
        state->done = true;
        return;
    }
    routines_.push_back(state);
    scene().RegisterRoutine(*this, state);
}

void Component::StopAllRoutines() {
    for (auto& s : routines_) {
        if (s->done) continue;
        if (s->running) {
            // The routine is executing now, perhaps as the caller of this method, and destroying
            // its frame would pull it from under running code.
            s->killed = true;  // destroyed by the scheduler once it suspends
        } else {
            if (s->top) s->top.destroy();
            s->top = {};
            s->done = true;
            s->killed = true;
        }
    }
    routines_.clear();
}

int Component::runningRoutines() const {
    int n = 0;
    for (auto& s : routines_) n += s->done ? 0 : 1;
    return n;
}

}  // namespace engine
