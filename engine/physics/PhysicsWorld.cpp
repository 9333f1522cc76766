#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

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

namespace {
constexpr uint32_t kBuckets = 4096;  // power of two
inline uint32_t Bucket(int cx, int cy) {
    return (static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u) & (kBuckets - 1);
}
inline int CellOf(float v, float inv) { return static_cast<int>(std::floor(v * inv)); }
}  // namespace

void PhysicsWorld::TestPair(const Entry& ea, const Entry& eb) {
    if (!eb.live || ea.object == eb.object) return;
    const float keep = 2 * Collider::kContactOffset;
    Collider* a = ea.c.get();
    Collider* b = eb.c.get();
    const float sep = ea.sphere && eb.sphere ? Vector3::Distance(ea.center, eb.center) - ea.radius - eb.radius
                                             : a->Separation(*b);
    if (sep >= keep) return;
    const uint64_t k = Key(a->id(), b->id());
    const bool was = std::binary_search(contacts_.begin(), contacts_.end(), k);
    if (sep < (was ? keep : Collider::kContactOffset)) {
        nowKeys_.push_back(k);
        Collider* lo = a->id() < b->id() ? a : b;
        Collider* hi = lo == a ? b : a;
        now_.emplace_back(Ref<Collider>(lo), Ref<Collider>(hi));
        if (!was) begun_.emplace_back(Ref<Collider>(lo), Ref<Collider>(hi));
    }
}

void PhysicsWorld::FindContacts(Scene&) {
    std::erase_if(entries_, [](const Entry& e) { return !e.c; });
    const float keep = 2 * Collider::kContactOffset;
    float largestSmall = 0;
    for (auto& e : entries_) {
        Collider* c = e.c.get();
        e.live = Live(c);
        e.object = &c->gameObject();
        e.center = c->worldCenter();
        Vector3 h;
        if (!e.sphere) e.sphere = dynamic_cast<const SphereCollider*>(c);
        if (e.sphere) {
            e.radius = e.sphere->worldRadius();
            h = {e.radius, e.radius, e.radius};
        } else {
            h = c->halfExtents();
        }
        // Bounds grown by the contact tolerance, so pairs within it share a cell.
        e.minX = e.center.x - h.x - keep;
        e.maxX = e.center.x + h.x + keep;
        e.minY = e.center.y - h.y - keep;
        e.maxY = e.center.y + h.y + keep;
        const float extent = std::max(h.x, h.y);
        if (e.live && extent <= 1.f) largestSmall = std::max(largestSmall, extent);
    }
    // A cell holds a small volume whole in at most 2 × 2 cells.
    cell_ = std::max(0.25f, 2 * (largestSmall + keep));
    const float inv = 1.f / cell_;

    cellRefs_.clear();
    large_.clear();
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.live) continue;
        const int x0 = CellOf(e.minX, inv), x1 = CellOf(e.maxX, inv);
        const int y0 = CellOf(e.minY, inv), y1 = CellOf(e.maxY, inv);
        if (x1 - x0 > 1 || y1 - y0 > 1) {
            large_.push_back(i);
            continue;
        }
        uint32_t seen[4];
        int n = 0;
        for (int cx = x0; cx <= x1; ++cx)
            for (int cy = y0; cy <= y1; ++cy) {
                const uint32_t b = Bucket(cx, cy);
                if (std::find(seen, seen + n, b) != seen + n) continue;  // two cells, one bucket
                seen[n++] = b;
                cellRefs_.push_back({b, i});
            }
    }
    // Counting sort of the cell references by bucket: linear, no allocation once warm.
    bucketStart_.assign(kBuckets + 1, 0);
    for (const CellRef& r : cellRefs_) ++bucketStart_[r.bucket + 1];
    for (uint32_t b = 0; b < kBuckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    bucketEntries_.resize(cellRefs_.size());
    {
        std::vector<uint32_t>& fill = fill_;
        fill.assign(bucketStart_.begin(), bucketStart_.end() - 1);
        for (const CellRef& r : cellRefs_) bucketEntries_[fill[r.bucket]++] = r.entry;
    }

    nowKeys_.clear();
    now_.clear();
    begun_.clear();
    for (uint32_t b = 0; b < kBuckets; ++b) {
        const uint32_t from = bucketStart_[b], to = bucketStart_[b + 1];
        for (uint32_t p = from; p < to; ++p) {
            const Entry& ea = entries_[bucketEntries_[p]];
            for (uint32_t q = p + 1; q < to; ++q) {
                const Entry& eb = entries_[bucketEntries_[q]];
                if (ea.maxX < eb.minX || eb.maxX < ea.minX || ea.maxY < eb.minY || eb.maxY < ea.minY) continue;
                // Test the pair only where the lower corner of the common bounds lies.
                const int cx = CellOf(std::max(ea.minX, eb.minX), inv), cy = CellOf(std::max(ea.minY, eb.minY), inv);
                if (Bucket(cx, cy) != b) continue;
                TestPair(ea, eb);
            }
        }
    }
    for (size_t li = 0; li < large_.size(); ++li) {
        const Entry& ea = entries_[large_[li]];
        for (uint32_t j = 0; j < entries_.size(); ++j) {
            if (j == large_[li]) continue;
            const Entry& eb = entries_[j];
            // A pair of two large volumes is tested once, from the earlier one.
            if (!eb.live) continue;
            const bool otherLarge = std::find(large_.begin(), large_.end(), j) != large_.end();
            if (otherLarge && j < large_[li]) continue;
            TestPair(ea, eb);
        }
    }
    std::vector<uint64_t>& nowKeys = nowKeys_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& now = now_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& begun = begun_;
    std::sort(nowKeys.begin(), nowKeys.end());
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ended;
    for (auto& [a, b] : contactRefs_) {
        if (!a || !b) continue;  // a destroyed volume ends its contacts silently
        if (!std::binary_search(nowKeys.begin(), nowKeys.end(), Key(a->id(), b->id()))) ended.emplace_back(a, b);
    }
    contacts_.swap(nowKeys);
    contactRefs_.swap(now);
    // The begun list is copied: a hook may destroy volumes or add new ones.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> begunCopy = begun;

    // Deterministic order: by the ids of the pair.
    auto byIds = [](const auto& p, const auto& q) {
        return std::pair(p.first->id(), p.second->id()) < std::pair(q.first->id(), q.second->id());
    };
    std::sort(ended.begin(), ended.end(), byIds);
    std::sort(begunCopy.begin(), begunCopy.end(), byIds);
    for (auto& [a, b] : ended) {
        if (a && b) Notify(*a, *b, false);
        if (a && b) Notify(*b, *a, false);
    }
    for (auto& [a, b] : begunCopy) {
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
