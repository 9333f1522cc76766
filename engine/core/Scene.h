#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

class PhysicsWorld;
class TweenManager;

/// The objects of the running scene and the frame that steps them. Step() runs one logic frame
/// in a fixed order (see Component); drawing is a separate call, so headless runs never draw.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene whose frame is running (the most recently constructed or loaded one).
    static Scene& current();
    static bool hasCurrent();

    GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    /// Builds a copy of a template, placed at `position` with `rotation` under `parent`.
    GameObject& Instantiate(const Template& t, Vector3 position, Quaternion rotation = {},
                            Transform* parent = nullptr);
    GameObject& Instantiate(const Template& t, Transform* parent = nullptr);

    /// Marks an object (with its children) for destruction at the end of this frame, or after
    /// `delay` seconds of game time. Repeated calls keep the earliest time.
    void Destroy(GameObject& obj, float delay = 0);
    void Destroy(Component& c);

    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto p = o->GetComponent<T>()) return p;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (const auto& h : o->template Typed<T>()) out.push_back(static_cast<T*>(h.as));
        }
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Template registry of this scene.
    void RegisterTemplate(Template t);
    const Template* FindTemplate(const std::string& name) const;

    /// One logic frame.
    void Step();
    /// Runs `n` frames.
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    void SendApplicationPause(bool paused);
    void SendSceneLoaded(int index);

    PhysicsWorld& physics() { return *physics_; }
    TweenManager& tweens() { return *tweens_; }

    /// Runs `fn` after this frame's deferred destruction (scene loads use it).
    void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

    // Used by Component and GameObject.
    void RegisterComponent(Component& c);
    void RegisterRoutine(Component& owner, std::shared_ptr<RoutineState> s);
    /// Takes the persistent root objects of `from` (scene loads).
    void AdoptPersistent(Scene& from);
    /// Components that want the animation phase (animators, skeletons) register here.
    void RegisterAnimated(Component& c, std::function<void(float)> step);

private:
    struct ScheduledRoutine {
        Ref<Component> owner;
        std::shared_ptr<RoutineState> state;
    };
    struct Animated {
        Ref<Component> owner;
        std::function<void(float)> step;
    };

    void RunStarts();
    void RunRoutines();
    void FlushDestroyed();
    void DestroyNow(GameObject& obj);
    // Takes one component off every list, or every dead one (after a DestroyNow pass).
    void Unlist(Component* c);
    void UnlistDead();
    void MarkDestroying(GameObject& obj);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;    // every component, in creation order
    std::vector<Component*> unstarted_;     // those whose Start has not run yet
    std::vector<Component*> updaters_;      // those that may have an Update
    std::vector<Component*> lateUpdaters_;  // those that may have a LateUpdate
    std::vector<ScheduledRoutine> routines_;
    std::vector<Animated> animated_;
    std::vector<Ref<GameObject>> delayed_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::function<void()>> endOfFrame_;
    std::map<std::string, Template> templates_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    bool pendingDestroy_ = false;
    uint64_t nextOrder_ = 1;
    uint64_t nextRoutine_ = 1;
    uint64_t nextId_ = 1;
};

/// Shortcuts on the current scene.
inline void Destroy(GameObject& obj, float delay = 0) { obj.scene().Destroy(obj, delay); }
inline void Destroy(Component& c) { c.scene().Destroy(c); }

}  // namespace engine
