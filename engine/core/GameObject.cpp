/*
 * Keeps each object's active state in step with its parents' and hands new components to the
 * scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    const bool now = active_ && (!p || p->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    // Set before the children are visited, since each of them reads its parent's flag.
    activeInHierarchy_ = now;
    for (auto& c : components_) c->ownerActive_ = now;
    for (Transform* ch : transform_.children()) ch->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    RefreshActiveInHierarchy();
    if (!active) {
        // Routines die with deactivation, down the whole hierarchy.
        std::vector<Transform*> stack{&transform_};
        // Reaches descendants that were already inactive too, where RefreshActiveInHierarchy stops
        // at an unchanged flag.
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            for (auto& c : t->gameObject().components_) c->StopAllRoutines();
            for (Transform* ch : t->children()) stack.push_back(ch);
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    c->ownerActive_ = activeInHierarchy_;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Earlier lookups are dropped and the owner is set before Awake runs, so Awake can already use
    // its object and find this component by type.
    ForgetTypes();
    scene_->RegisterComponent(ref);
    ref.Awake();
}

}  // namespace engine
