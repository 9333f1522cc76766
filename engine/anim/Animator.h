#pragma once
// A state machine that drives an object's art. States are named and may last a fixed time;
// transitions leave a state (or any state) when their conditions hold: a trigger, a bool, an
// int or float comparison, and/or the end of the state's time ("exit time"). Parameters are set
// by game code during Update; the animator evaluates them in the scene's animation phase of the
// same frame, so a trigger set in Update changes the state by the end of that frame.
//
//   auto& a = obj.AddComponent<engine::Animator>();
//   a.AddState("Idle");
//   a.AddState("Show", 0.3f, [&](float t) { panel.SetAlpha(t); });
//   a.AddTransition(engine::Animator::OnTrigger("Idle", "show", "Show"));
//   a.AddTransition(engine::Animator::AfterExit("Show", "Idle"));
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    /// Receives the state's normalised time: 0 → 1 over its duration (wrapping when it loops),
    /// always 1 for a state without duration.
    using Drive = std::function<void(float normalizedTime)>;

    struct Condition {
        enum class Mode { Trigger, BoolIs, IntEquals, IntGreater, IntLess, FloatGreater, FloatLess };
        Mode mode = Mode::Trigger;
        std::string parameter;
        float threshold = 0;   // bools: nonzero means true
    };

    struct Transition {
        std::string from;      // empty: from any state (never into the state it is already in)
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;   // also wait for the end of the source state's time
    };

    struct StateInfo {
        std::string name;
        float duration = 0;    // seconds; 0 = the state lasts until a transition leaves it
        bool loop = false;
        Drive drive;
    };

    /// Adds a state; the first one added is the entry state and becomes current at once.
    Animator& AddState(std::string name, float duration = 0, Drive drive = {}, bool loop = false);
    Animator& AddTransition(Transition t);

    static Transition OnTrigger(std::string from, std::string trigger, std::string to);
    static Transition OnBool(std::string from, std::string name, bool value, std::string to);
    static Transition AfterExit(std::string from, std::string to);

    // Parameters. A trigger stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;

    /// Enters `state` now, from its start, and drives its first pose. Throws for an unknown state.
    void Play(const std::string& state);

    /// This animator has one layer; other layers answer empty.
    std::string GetCurrentStateName(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const;
    /// Seconds since the current state was entered (scaled by `speed`).
    float stateTime() const { return stateTime_; }
    float normalizedTime() const;
    /// Duration of a state, 0 for unknown or open-ended states (dialogs wait a hide clip's length).
    float StateDuration(const std::string& state) const;
    bool HasState(const std::string& state) const;

    /// Playback rate: scales the time that passes in states; 0 freezes the animator.
    float speed = 1;
    /// Called with the new state's name on every state change, Play included.
    std::function<void(const std::string&)> onStateChanged;

    /// One animation step (the scene calls it; tests may call it directly).
    void Advance(float dt);

    void Awake() override;

private:
    bool Holds(const Transition& t) const;
    void Settle();
    void Enter(int state, float carriedTime);
    void DriveCurrent();
    int IndexOf(const std::string& name) const;

    std::vector<StateInfo> states_;
    std::vector<Transition> transitions_;
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    int current_ = -1;
    float stateTime_ = 0;
};

}  // namespace engine
