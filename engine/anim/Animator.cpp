/*
 * Runs a one-layer state machine whose states may call a drive function with their normalised
 * time. Parameters set by game code take effect only in Advance, which settles transitions, adds
 * the scaled time, settles again and then drives the state it ended in. Play bypasses the
 * transitions and switches at once. States must be added before the transitions that name them:
 * AddTransition checks both ends, so Settle can look up a target without testing for failure.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Scene.h"

namespace engine {

namespace {
// Frame times are float sums of 1/60 s; an end this close counts as reached.
constexpr float kEpsilon = 1e-4f;
}  // namespace

void Animator::Awake() {
    scene().RegisterAnimated(*this, [this](float dt) { Advance(dt); });
}

// A negative duration is stored as 0, which means open-ended. The first state becomes current
// without going through Enter, so onStateChanged is not called for it and its drive first runs in
// the next Advance or Play.
Animator& Animator::AddState(std::string name, float duration, Drive drive, bool loop) {
    if (IndexOf(name) >= 0)
        throw std::invalid_argument("Animator: state \"" + name + "\" is added twice; give each state its own name.");
    states_.push_back({std::move(name), duration < 0 ? 0 : duration, loop, std::move(drive)});
    if (current_ < 0) current_ = 0;
    return *this;
}

Animator& Animator::AddTransition(Transition t) {
    if (!t.from.empty() && IndexOf(t.from) < 0)
        throw std::invalid_argument("Animator: transition from unknown state \"" + t.from + "\"; add the state first.");
    if (IndexOf(t.to) < 0)
        throw std::invalid_argument("Animator: transition to unknown state \"" + t.to + "\"; add the state first.");
    transitions_.push_back(std::move(t));
    return *this;
}

Animator::Transition Animator::OnTrigger(std::string from, std::string trigger, std::string to) {
    return {std::move(from), std::move(to), {{Condition::Mode::Trigger, std::move(trigger), 0}}, false};
}

// The bool travels in the float threshold as 1 or 0, and Holds reads it back as nonzero. A bool
// that was never set counts as false, so waiting for false holds from the start.
Animator::Transition Animator::OnBool(std::string from, std::string name, bool value, std::string to) {
    return {std::move(from), std::move(to), {{Condition::Mode::BoolIs, std::move(name), value ? 1.f : 0.f}}, false};
}

Animator::Transition Animator::AfterExit(std::string from, std::string to) {
    return {std::move(from), std::move(to), {}, true};
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

int Animator::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(const std::string& state) const { return IndexOf(state) >= 0; }

float Animator::StateDuration(const std::string& state) const {
    int i = IndexOf(state);
    return i < 0 ? 0.f : states_[static_cast<size_t>(i)].duration;
}

std::string Animator::GetCurrentStateName(int layer) const {
    if (layer != 0 || current_ < 0) return {};
    return states_[static_cast<size_t>(current_)].name;
}

bool Animator::IsInState(const std::string& state, int layer) const {
    return current_ >= 0 && layer == 0 && states_[static_cast<size_t>(current_)].name == state;
}

// A looping state wraps: 2.5 s into a 1 s loop gives 0.5. Other timed states stay at 1 once their
// time is up. The zero-duration return also keeps the divisions below valid.
float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const StateInfo& s = states_[static_cast<size_t>(current_)];
    if (s.duration <= 0) return 1;
    if (s.loop) return std::fmod(stateTime_, s.duration) / s.duration;
    return std::min(stateTime_ / s.duration, 1.f);
}

// Conditions are not consulted and set triggers stay set, so a leftover trigger can still move the
// animator on in the next Advance.
void Animator::Play(const std::string& state) {
    int i = IndexOf(state);
    if (i < 0) throw std::invalid_argument("Animator: Play(\"" + state + "\") names no state; add it with AddState.");
    Enter(i, 0);
    DriveCurrent();
}

// All conditions must hold together, and a transition with neither conditions nor exit time holds
// at once. Needs a current state, which Advance ensures before it calls Settle.
bool Animator::Holds(const Transition& t) const {
    const StateInfo& s = states_[static_cast<size_t>(current_)];
    // An any-state transition is refused while its target is current; otherwise it would re-enter
    // that state on each hop for as long as its conditions held.
    if (t.from.empty() ? t.to == s.name : t.from != s.name) return false;
    if (t.hasExitTime && stateTime_ + kEpsilon < s.duration) return false;
    for (const Condition& c : t.conditions) {
        switch (c.mode) {
            case Condition::Mode::Trigger: if (!triggers_.count(c.parameter)) return false; break;
            case Condition::Mode::BoolIs: if (GetBool(c.parameter) != (c.threshold != 0)) return false; break;
            case Condition::Mode::IntEquals: if (GetInteger(c.parameter) != static_cast<int>(c.threshold)) return false; break;
            case Condition::Mode::IntGreater: if (GetInteger(c.parameter) <= static_cast<int>(c.threshold)) return false; break;
            case Condition::Mode::IntLess: if (GetInteger(c.parameter) >= static_cast<int>(c.threshold)) return false; break;
            case Condition::Mode::FloatGreater: if (GetFloat(c.parameter) <= c.threshold) return false; break;
            case Condition::Mode::FloatLess: if (GetFloat(c.parameter) >= c.threshold) return false; break;
        }
    }
    return true;
}

// State and time are set before the callback, so a listener that queries the animator already sees
// the new state.
void Animator::Enter(int state, float carriedTime) {
    current_ = state;
    stateTime_ = carriedTime;
    if (onStateChanged) onStateChanged(states_[static_cast<size_t>(state)].name);
}

void Animator::DriveCurrent() {
    if (current_ < 0) return;
    const StateInfo& s = states_[static_cast<size_t>(current_)];
    if (s.drive) s.drive(normalizedTime());
}

void Animator::Settle() {
    // A chain of timed states may finish several within one step; the bound stops a cycle of
    // zero-length states from spinning forever.
    for (size_t hops = 0; hops <= states_.size(); ++hops) {
        const Transition* taken = nullptr;
        // Any-state transitions first, then the current state's, each in the order added.
        for (int pass = 0; pass < 2 && !taken; ++pass)
            for (const Transition& t : transitions_)
                if (t.from.empty() == (pass == 0) && Holds(t)) { taken = &t; break; }
        if (!taken) return;
        // Only the triggers of the transition taken are used up; others stay set for later hops or
        // frames.
        for (const Condition& c : taken->conditions)
            if (c.mode == Condition::Mode::Trigger) triggers_.erase(c.parameter);
        // Time past the end goes to the next state: leaving a 0.3 s state at 0.35 s enters the
        // next at 0.05 s. The tolerance in Holds can let a state go slightly early, so the
        // difference is clamped at 0. This must be computed before Enter replaces current_ and
        // stateTime_.
        const float carried = taken->hasExitTime
            ? std::max(stateTime_ - states_[static_cast<size_t>(current_)].duration, 0.f) : 0.f;
        Enter(IndexOf(taken->to), carried);
    }
}

void Animator::Advance(float dt) {
    if (current_ < 0) return;
    // Conditions set before this step act first, so a state entered now already plays this step.
    Settle();
    stateTime_ += dt * speed;
    Settle();
    // Driving once, after settling, means states passed through within the step raise
    // onStateChanged but get no drive call from it.
    DriveCurrent();
}

}  // namespace engine
