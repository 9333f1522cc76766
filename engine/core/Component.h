#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Scene;

/// Behaviour attached to a GameObject. The scene calls the hooks in its frame order:
/// input → trigger contacts → Start of new components → Update → due routines and timers →
/// LateUpdate → tweens and animators → deferred destruction.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    /// A disabled component gets no Update/LateUpdate; its routines keep running.
    bool enabled = true;
    /// Enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const { return enabled && ownerActive_; }

    /// Starts a routine owned by this component: it runs at once up to its first wait.
    void StartRoutine(Routine routine);
    /// Ends every routine of this component; their frames are destroyed and never resume.
    void StopAllRoutines();
    int runningRoutines() const;

    // Lifecycle hooks. The default Update and LateUpdate take their component out of that
    // phase for good (most components have neither), so an override must not call them.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnSceneLoaded(int /*sceneIndex*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool ownerActive_ = false;  // the owner's activeInHierarchy, kept here so frame loops stay in this object
    bool started_ = false;
    bool destroying_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    uint64_t order_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
