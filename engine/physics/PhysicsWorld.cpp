#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace engine {

void PhysicsWorld::Add(Collider& c) {
    c.id_ = nextId_++;
    entries_.push_back({Ref<Collider>(c)});
}

void PhysicsWorld::Add(Rigidbody& b) { bodies_.push_back(Ref<Rigidbody>(b)); }

bool PhysicsWorld::InContact(const Collider& a, const Collider& b) const {
    return std::binary_search(contacts_.begin(), contacts_.end(), Key(a.id(), b.id()));
}

namespace {
bool Live(const Collider* c) {
    return c && c->isTrigger && c->isActiveAndEnabled() && !c->gameObject().destroying();
}
void Notify(Collider& self, Collider& other, bool begin) {
    // Copy first: a hook may add components to the object.
    std::vector<Ref<Component>> comps;
    for (auto& c : self.gameObject().components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (begin) c->OnTriggerEnter(other);
        else c->OnTriggerExit(other);
    }
}
}  // namespace

void PhysicsWorld::FindContacts(Scene&) {
    std::erase_if(entries_, [](const Entry& e) { return !e.c; });
    for (auto& e : entries_) {
        Collider* c = e.c.get();
        e.live = Live(c);
        e.object = &c->gameObject();
        e.center = c->worldCenter();
        float hx;
        if (!e.sphere) e.sphere = dynamic_cast<const SphereCollider*>(c);
        if (e.sphere) {
            e.radius = e.sphere->worldRadius();
            hx = e.radius;
        } else {
            hx = c->halfExtents().x;
        }
        e.minX = e.center.x - hx;
        e.maxX = e.center.x + hx;
    }
    // Insertion sort: last frame's order is nearly right.
    for (size_t i = 1; i < entries_.size(); ++i) {
        for (size_t j = i; j > 0 && entries_[j - 1].minX > entries_[j].minX; --j)
            std::swap(entries_[j - 1], entries_[j]);
    }

    const float keep = 2 * Collider::kContactOffset;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> now;
    std::vector<uint64_t> nowKeys;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> begun;
    now.reserve(contactRefs_.size() + 8);
    nowKeys.reserve(contacts_.size() + 8);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& ea = entries_[i];
        if (!ea.live) continue;
        Collider* a = ea.c.get();
        const float reach = ea.maxX + keep;
        for (size_t j = i + 1; j < entries_.size() && entries_[j].minX <= reach; ++j) {
            const Entry& eb = entries_[j];
            if (!eb.live || ea.object == eb.object) continue;
            Collider* b = eb.c.get();
            const float sep = ea.sphere && eb.sphere ? Vector3::Distance(ea.center, eb.center) - ea.radius - eb.radius
                                                     : a->Separation(*b);
            if (sep >= keep) continue;
            const uint64_t k = Key(a->id(), b->id());
            const bool was = std::binary_search(contacts_.begin(), contacts_.end(), k);
            if (sep < (was ? keep : Collider::kContactOffset)) {
                nowKeys.push_back(k);
                Collider* lo = a->id() < b->id() ? a : b;
                Collider* hi = lo == a ? b : a;
                now.emplace_back(Ref<Collider>(lo), Ref<Collider>(hi));
                if (!was) begun.emplace_back(Ref<Collider>(lo), Ref<Collider>(hi));
            }
        }
    }
    std::sort(nowKeys.begin(), nowKeys.end());
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ended;
    for (auto& [a, b] : contactRefs_) {
        if (!a || !b) continue;  // a destroyed volume ends its contacts silently
        if (!std::binary_search(nowKeys.begin(), nowKeys.end(), Key(a->id(), b->id()))) ended.emplace_back(a, b);
    }
    contacts_ = std::move(nowKeys);
    contactRefs_ = std::move(now);

    // Deterministic order: by the ids of the pair.
    auto byIds = [](const auto& p, const auto& q) {
        return std::pair(p.first->id(), p.second->id()) < std::pair(q.first->id(), q.second->id());
    };
    std::sort(ended.begin(), ended.end(), byIds);
    std::sort(begun.begin(), begun.end(), byIds);
    for (auto& [a, b] : ended) {
        if (a && b) Notify(*a, *b, false);
        if (a && b) Notify(*b, *a, false);
    }
    for (auto& [a, b] : begun) {
        if (Live(a.get()) && Live(b.get())) Notify(*a, *b, true);
        if (Live(a.get()) && Live(b.get())) Notify(*b, *a, true);
    }
}

void PhysicsWorld::MoveBodies(Scene&, float dt) {
    std::erase_if(bodies_, [](const Ref<Rigidbody>& b) { return !b; });
    for (auto& r : bodies_) {
        Rigidbody* b = r.get();
        if (b->isActiveAndEnabled() && b->velocity.SqrMagnitude() > 0)
            b->transform().Translate(b->velocity * dt);
    }
}

void PhysicsWorld::AdoptFrom(PhysicsWorld& other, Scene& into) {
    for (auto& e : other.entries_) {
        if (e.c && &e.c->scene() == &into) {
            e.c->id_ = nextId_++;
            entries_.push_back({e.c});
        }
    }
    for (auto& b : other.bodies_) {
        if (b && &b->scene() == &into) bodies_.push_back(b);
    }
}

}  // namespace engine
