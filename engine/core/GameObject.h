#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// A named, tagged scene object with a transform and components. Owned by its Scene; reach it
/// across frames only through Ref<GameObject>.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return active_; }
    /// Active itself and every parent active (kept up to date by SetActive and re-parenting).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Deactivating stops the routines of every component in the hierarchy below.
    void SetActive(bool active);

    /// Adds a component; its Awake runs at once, its Start before its first Update.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    /// The first live component that is a T. Answers come from a per-object table of earlier
    /// answers by type, forgotten whenever a component is added, destroyed or removed, so a
    /// lookup in a frame loop costs no dynamic_cast.
    template <class T>
    T* GetComponent() const {
        const Hits& hits = Typed<T>();
        return hits.empty() ? nullptr : static_cast<T*>(hits.front().as);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const Hit& h : Typed<T>()) out.push_back(static_cast<T*>(h.as));
        return out;
    }
    /// Calls `f(component, asT)` for every live component that is a T, in order; stops at the
    /// first call that returns true and returns that component (null when none did).
    template <class T, class F>
    Component* FirstComponent(F&& f) const {
        // By index, asking afresh each time: `f` may add or destroy components.
        for (std::size_t i = 0;; ++i) {
            const Hits& hits = Typed<T>();
            if (i >= hits.size()) return nullptr;
            const Hit h = hits[i];
            if (f(*h.component, *static_cast<T*>(h.as))) return h.component;
        }
    }
    /// Searches this object and its children, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (auto p = GetComponent<T>()) return p;
        for (Transform* ch : transform_.children()) {
            if (auto p = ch->gameObject().template GetComponentInChildren<T>(includeInactive)) return p;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (auto p = t->gameObject().template GetComponent<T>()) return p;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Keeps this root object alive across scene loads.
    void DontDestroyOnLoad() { persistent_ = true; }
    bool persistent() const { return persistent_; }
    /// Destroy has been requested; the object still answers until the end of the frame.
    bool destroying() const { return destroying_; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    // Recomputes the cached hierarchy flag here and, where it changed, below.
    void RefreshActiveInHierarchy();
    void Attach(std::unique_ptr<Component> c);

    struct Hit {
        Component* component;
        void* as;  // the component as the looked-up type
    };
    using Hits = std::vector<Hit>;
    // One address per type: a pointer compare tells two types apart, where comparing their
    // type_info falls back to comparing names. (A template's static is one object in the program;
    // it is writable so that no folding of identical constants can merge two types' keys.)
    template <class T>
    static const void* TypeKey() {
        static char key;
        return &key;
    }
    struct TypedHits {
        const void* type;
        Hits hits;
    };
    template <class T>
    const Hits& Typed() const {
        for (const TypedHits& t : typed_)
            if (t.type == TypeKey<T>()) return t.hits;
        Hits hits;
        for (auto& c : components_) {
            if (c->destroying_) continue;
            if (auto p = dynamic_cast<T*>(c.get())) hits.push_back({c.get(), static_cast<void*>(p)});
        }
        typed_.push_back({TypeKey<T>(), std::move(hits)});
        return typed_.back().hits;
    }
    // The component list or a component's destroying flag changed.
    void ForgetTypes() const { typed_.clear(); }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy()) {
            for (auto* p : GetComponents<T>()) out.push_back(p);
        }
        for (Transform* ch : transform_.children())
            ch->gameObject().template CollectInChildren<T>(out, includeInactive);
    }

    // Laid out for the frame loops: the flags sit next to the transform's hot part, the rest
    // comes after.
    Scene* scene_;
    std::string name_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroying_ = false;
    Transform transform_;
    std::string tag_ = "Untagged";
    double destroyAt_ = -1;
    uint64_t id_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<TypedHits> typed_;
};

}  // namespace engine
