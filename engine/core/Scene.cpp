/*
 * Owns the scene's objects and runs their frame. Objects live in objects_, and their components
 * are also listed by raw pointer in four lists. Step goes through input and contacts, starts,
 * updates, routines, late updates, body moves, tweens, animation, then destruction and
 * end-of-frame tasks. Destroy only marks and queues; FlushDestroyed later runs the hooks, turns
 * Refs null, clears the lists and frees the memory, in that order, so that the lists do not point
 * at freed components. AdoptPersistent moves surviving objects and their list entries to another
 * scene.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
Scene* gCurrent = nullptr;
// Every live scene, oldest first: when the current one dies the newest survivor takes over
// (scenes need not die in the reverse order of their making).
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> live;
    return live;
}
}

Scene::Scene()
    : physics_(std::make_unique<PhysicsWorld>()), tweens_(std::make_unique<TweenManager>()) {
    LiveScenes().push_back(this);
    gCurrent = this;
}

Scene::~Scene() {
    // Everything left dies with the scene: OnDestroy runs, references turn null.
    for (auto& o : objects_) {
        if (!o->transform().parent()) MarkDestroying(*o);
    }
    pendingDestroy_ = true;
    FlushDestroyed();
    auto& live = LiveScenes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (gCurrent == this) gCurrent = live.empty() ? nullptr : live.back();
}

Scene& Scene::current() {
    if (!gCurrent) throw std::logic_error("No scene is running: create an engine::Scene before using scene objects.");
    return *gCurrent;
}
bool Scene::hasCurrent() { return gCurrent != nullptr; }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    o->id_ = nextId_++;
    GameObject& ref = *o;
    objects_.push_back(std::move(o));
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

GameObject& Scene::Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!t.build) throw std::logic_error("Template '" + t.name + "' has no recipe: register it before instantiating it.");
    GameObject& o = t.build(*this);
    if (parent) o.transform().SetParent(parent, false);
    o.transform().SetPosition(position);
    o.transform().SetRotation(rotation);
    return o;
}

GameObject& Scene::Instantiate(const Template& t, Transform* parent) {
    if (!t.build) throw std::logic_error("Template '" + t.name + "' has no recipe: register it before instantiating it.");
    GameObject& o = t.build(*this);
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

void Scene::Destroy(GameObject& obj, float delay) {
    if (obj.destroying_) return;
    if (delay > 0) {
        double at = Time::nowExact() + delay;
        // A negative destroyAt_ means no time is set. At time 10, delays of 5 and then 2 move it
        // from 15 to 12. Each call still adds an entry to delayed_; the first one due marks the
        // object, and the rest are then dropped with it.
        if (obj.destroyAt_ < 0 || at < obj.destroyAt_) obj.destroyAt_ = at;
        delayed_.push_back(Ref<GameObject>(obj));
        return;
    }
    MarkDestroying(obj);
    pendingDestroy_ = true;
}

void Scene::Destroy(Component& c) {
    // Also true once FlushDestroyed has begun on the component, so an OnDestroy that destroys its
    // own component queues nothing.
    if (c.destroying_) return;
    c.destroying_ = true;
    c.gameObject().ForgetTypes();
    c.enabled = false;
    destroyComponents_.push_back(Ref<Component>(c));
    pendingDestroy_ = true;
}

void Scene::MarkDestroying(GameObject& obj) {
    // Covers the children present at the call. It does not set pendingDestroy_, so each caller
    // must, or the flush passes the objects by.
    obj.destroying_ = true;
    for (Transform* ch : obj.transform().children()) MarkDestroying(ch->gameObject());
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_) {
        // The first match in objects_ order wins; inactive objects and those marked for
        // destruction are not found by name or tag.
        if (!o->destroying_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_) {
        if (!o->destroying_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    }
    return out;
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_) {
        if (!o->destroying_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

void Scene::RegisterTemplate(Template t) { templates_[t.name] = std::move(t); }

const Template* Scene::FindTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

// A new component enters all four lists, whether or not it has the hooks; RunStarts and Step thin
// them out later.
void Scene::RegisterComponent(Component& c) {
    c.order_ = nextOrder_++;
    components_.push_back(&c);
    unstarted_.push_back(&c);
    updaters_.push_back(&c);
    lateUpdaters_.push_back(&c);
}

// Overwrites with null rather than erasing, so the indexes a loop holds stay right; loops over
// these lists therefore test for null.
void Scene::Unlist(Component* c) {
    for (auto* list : {&components_, &unstarted_, &updaters_, &lateUpdaters_})
        std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
}

void Scene::UnlistDead() {
    for (auto* list : {&components_, &unstarted_, &updaters_, &lateUpdaters_})
        std::erase_if(*list, [](Component* c) { return !c || !c->alive(); });
}

void Scene::RegisterRoutine(Component& owner, std::shared_ptr<RoutineState> s) {
    s->seq = nextRoutine_++;
    routines_.push_back({Ref<Component>(owner), std::move(s)});
}

void Scene::RegisterAnimated(Component& c, std::function<void(float)> step) {
    animated_.push_back({Ref<Component>(c), std::move(step)});
}

void Scene::Step() {
    gCurrent = this;
    Time::SetInFrame(true);
    EventSystem::Process(*this);  // input phase: pointer routing to the UI
    physics_->FindContacts(*this);
    RunStarts();

    // Components added meanwhile wait for the next frame (they have not started).
    bool idle = false;
    for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i];
        if (c && c->started_ && !c->destroying_ && c->isActiveAndEnabled()) {
            c->Update();
            // Read after the call, so a flag set during Update counts this frame. The erase waits
            // for the end of the loop, as it would shift the indexes, and AdoptPersistent keeps
            // the component off the list too.
            idle |= c->noUpdate_;
        }
    }
    if (idle) std::erase_if(updaters_, [](Component* c) { return c && c->noUpdate_; });

    RunRoutines();

    idle = false;
    for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_ && !c->destroying_ && c->isActiveAndEnabled()) {
            c->LateUpdate();
            idle |= c->noLateUpdate_;
        }
    }
    if (idle) std::erase_if(lateUpdaters_, [](Component* c) { return c && c->noLateUpdate_; });

    physics_->MoveBodies(*this, Time::deltaTime());
    tweens_->Step(Time::deltaTime());
    for (size_t i = 0; i < animated_.size(); ++i) {
        Component* c = animated_[i].owner.get();
        if (c && c->isActiveAndEnabled()) animated_[i].step(Time::deltaTime());
    }
    std::erase_if(animated_, [](const Animated& a) { return !a.owner; });

    // Delayed destruction that has come due joins this frame's flush.
    if (!delayed_.empty()) {
        const double now = Time::nowExact() + 1e-5;  // float delays (0.1f) must not slip a frame
        for (auto& r : delayed_) {
            GameObject* o = r.get();
            if (o && !o->destroying_ && o->destroyAt_ >= 0 && o->destroyAt_ <= now) {
                MarkDestroying(*o);
                pendingDestroy_ = true;
            }
        }
        std::erase_if(delayed_, [](const Ref<GameObject>& r) { return !r || r->destroying_; });
    }
    FlushDestroyed();

    // Moved out first, so a task that calls AtEndOfFrame queues work for the next frame instead of
    // growing the vector being walked.
    auto tasks = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& t : tasks) t();

    Time::SetInFrame(false);
    Time::Advance();
}

void Scene::RunStarts() {
    // Components added by a Start run their own Start in the same pass, after it.
    bool again = true;
    size_t from = 0;
    while (again) {
        again = false;
        const size_t n = unstarted_.size();
        for (size_t i = from; i < n; ++i) {
            Component* c = unstarted_[i];
            if (c && !c->started_ && !c->destroying_ && c->isActiveAndEnabled()) {
                c->started_ = true;
                c->Start();
            }
        }
        // If A's Start adds B, the list grows from 1 to 2 and is scanned again: A is skipped as
        // started and B runs. Inactive components stay listed until a later frame finds them
        // active.
        if (unstarted_.size() > n) {
            again = true;
            from = 0;  // earlier ones may have been activated by a Start
        }
    }
    std::erase_if(unstarted_, [](Component* c) { return !c || c->started_; });
}

void Scene::RunRoutines() {
    const double now = Time::nowExact() + 1e-5;  // float delays (0.1f) must not slip a frame
    const int64_t frame = Time::frameCount();
    std::vector<ScheduledRoutine*> due;
    for (auto& r : routines_) {
        auto& s = *r.state;
        if (!s.done && s.waiting && s.dueFrame <= frame && s.dueTime <= now) due.push_back(&r);
    }
    std::stable_sort(due.begin(), due.end(), [](ScheduledRoutine* a, ScheduledRoutine* b) {
        // Routines due at 0.9 and 0.95 that both fall in this frame resume in that order,
        // whichever was registered first; registration order settles equal times.
        if (a->state->dueTime != b->state->dueTime) return a->state->dueTime < b->state->dueTime;
        return a->state->seq < b->state->seq;
    });
    // Resuming may start routines and grow routines_: hold the states, not the slots.
    std::vector<std::pair<Ref<Component>, std::shared_ptr<RoutineState>>> batch;
    batch.reserve(due.size());
    for (auto* r : due) batch.emplace_back(r->owner, r->state);
    for (auto& [owner, state] : batch) {
        Component* c = owner.get();
        // An earlier routine in the batch may have ended this one since it was picked. A dead
        // owner's routine is left to the cleanup below.
        if (!c || state->done || state->killed) continue;
        // Cleared before the resume, not after, so a new wait set while the routine runs is kept.
        state->waiting = false;
        state->running = true;
        state->RunLeaf();
        state->running = false;
        if (state->done || state->killed) {
            // Destroyed only after RunLeaf has returned, since a coroutine's frame must not go
            // while it is executing; emptying top keeps it from being destroyed twice.
            if (state->top) state->top.destroy();
            state->top = {};
            state->done = true;
        }
    }
    std::erase_if(routines_, [](const ScheduledRoutine& r) {
        if (!r.owner && !r.state->done) {
            if (r.state->top) r.state->top.destroy();
            r.state->top = {};
            r.state->done = true;
        }
        return r.state->done;
    });
}

void Scene::FlushDestroyed() {
    while (pendingDestroy_) {
        // Cleared before the hooks run, so a Destroy called from OnDestroy sets it again and gets
        // another round; clearing it at the end could lose that request.
        pendingDestroy_ = false;
        for (auto& rc : destroyComponents_) {
            Component* c = rc.get();
            if (!c) continue;
            c->OnDestroy();
            c->StopAllRoutines();
            GameObject& o = c->gameObject();
            auto it = std::find_if(o.components_.begin(), o.components_.end(),
                                   [c](auto& p) { return p.get() == c; });
            Unlist(c);
            if (it != o.components_.end()) o.components_.erase(it);
            o.ForgetTypes();
        }
        destroyComponents_.clear();

        // OnDestroy hooks may destroy more objects: they join the next round of this loop.
        std::vector<GameObject*> doomed;
        for (auto& o : objects_) {
            if (o->destroying_ && o->alive()) doomed.push_back(o.get());
        }
        for (GameObject* o : doomed) {
            // These hooks all run before any DestroyNow below, so an OnDestroy can still reach the
            // other doomed objects through their Refs. destroying_ is set before the call, so the
            // hook is not run twice.
            for (auto& c : o->components_) {
                if (!c->destroying_) {
                    c->destroying_ = true;
                    o->ForgetTypes();
                    c->OnDestroy();
                }
                c->StopAllRoutines();
            }
        }
        for (GameObject* o : doomed) DestroyNow(*o);
        if (!doomed.empty()) {
            UnlistDead();  // before the objects, and their components, are freed
            std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
        }
        for (auto& o : objects_) {
            if (o->destroying_ && o->alive()) pendingDestroy_ = true;
        }
    }
}

void Scene::DestroyNow(GameObject& obj) {
    // Detach from a surviving parent; children are destroyed in the same pass.
    if (Transform* p = obj.transform().parent(); p && !p->gameObject().destroying_) {
        // A surviving parent would otherwise keep a pointer to a freed child; under a doomed
        // parent both go together.
        obj.transform().SetParent(nullptr, false);
    }
    // Refs turn null here, though the memory lives until FlushDestroyed erases the object. The
    // destructor's own MarkDead then finds it dead and does not bump the generation again.
    for (auto& c : obj.components_) c->MarkDead();
    obj.MarkDead();
}

void Scene::SendApplicationPause(bool paused) {
    // Fixed before the loop, so a component added by a callback is not told of this pause.
    // Inactive ones are told, while SendSceneLoaded skips them.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        if (Component* c = components_[i]; c && !c->destroying_) c->OnApplicationPause(paused);
    }
}

void Scene::SendSceneLoaded(int index) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        if (Component* c = components_[i]; c && !c->destroying_ && c->owner_->activeInHierarchy())
            c->OnSceneLoaded(index);
    }
}

void Scene::AdoptPersistent(Scene& from) {
    std::vector<std::unique_ptr<GameObject>> keep;
    for (auto& o : from.objects_) {
        // The root's flag decides for its whole tree; a child's own persistent_ counts for
        // nothing. The climb may pass through objects already in keep, as moving a unique_ptr does
        // not move its object.
        GameObject* root = o.get();
        while (root->transform().parent()) root = &root->transform().parent()->gameObject();
        if (root->persistent_ && !o->destroying_) keep.push_back(std::move(o));
    }
    std::erase_if(from.objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
    for (auto& o : keep) {
        // Must come before the routine and animation passes below, which tell a moved component by
        // its object's scene_.
        o->scene_ = this;
        for (auto& c : o->components_) {
            from.Unlist(c.get());
            components_.push_back(c.get());
            // A component that has started does not start again, and one dropped from an update
            // list stays off it.
            if (!c->started_) unstarted_.push_back(c.get());
            if (!c->noUpdate_) updaters_.push_back(c.get());
            if (!c->noLateUpdate_) lateUpdaters_.push_back(c.get());
            c->order_ = nextOrder_++;
        }
        objects_.push_back(std::move(o));
    }
    for (auto* list : {&from.components_, &from.unstarted_, &from.updaters_, &from.lateUpdaters_}) std::erase(*list, nullptr);
    // Routines of persistent components keep running in their new scene.
    for (auto& r : from.routines_) {
        if (r.owner && r.owner->owner_->scene_ == this) routines_.push_back(r);
    }
    // The copies above share the same state, so the old entries must go, or both scenes could
    // resume one routine.
    std::erase_if(from.routines_, [this](const ScheduledRoutine& r) { return r.owner && r.owner->owner_->scene_ == this; });
    for (auto& a : from.animated_) {
        if (a.owner && a.owner->owner_->scene_ == this) animated_.push_back(a);
    }
    physics_->AdoptFrom(from.physics(), *this);
    tweens_->AdoptFrom(from.tweens(), *this);
}

}  // namespace engine
