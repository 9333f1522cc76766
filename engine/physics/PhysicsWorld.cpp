#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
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

bool PhysicsWorld::WasInContact(uint64_t key) const {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, uint64_t k) { return c.key < k; });
    return it != contacts_.end() && it->key == key;
}

bool PhysicsWorld::InContact(const Collider& a, const Collider& b) const { return WasInContact(Key(a.id(), b.id())); }

namespace {
constexpr float kKeep = 2 * Collider::kContactOffset;
// A volume is "large" when it is this many times the median size; the cell ignores it.
constexpr float kLargeFactor = 4;
constexpr int32_t kCellLimit = 1 << 29;  // far-away or non-finite positions share the edge cells

bool Live(const Collider* c) {
    return c && c->isTrigger && c->isActiveAndEnabled() && !c->gameObject().destroying();
}

int32_t CellOf(float v, float cell) {
    const float f = std::floor(v / cell);
    if (!(f > -kCellLimit)) return -kCellLimit;
    if (f > kCellLimit) return kCellLimit;
    return static_cast<int32_t>(f);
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

void PhysicsWorld::GatherVolumes() {
    std::erase_if(entries_, [](const Entry& e) { return !e.c; });
    volumes_.clear();
    sizes_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        Collider* c = e.c.get();
        if (!Live(c)) continue;
        if (!e.known) {
            e.sphere = dynamic_cast<const SphereCollider*>(c) != nullptr;
            e.known = true;
        }
        Volume v{};
        v.center = c->worldCenter();
        if (e.sphere) {
            const float r = static_cast<const SphereCollider*>(c)->worldRadius();
            v.half = {r, r, r};
        } else {
            v.half = c->halfExtents();
        }
        v.object = &c->gameObject();
        v.id = c->id();
        v.entry = static_cast<uint32_t>(i);
        v.sphere = e.sphere;
        volumes_.push_back(v);
        sizes_.push_back(std::max(v.half.x, v.half.y));
    }
    large_.clear();
    slots_.clear();
    if (volumes_.empty()) return;

    // The cell fits the largest volume that is not far above the median.
    auto mid = sizes_.begin() + static_cast<std::ptrdiff_t>(sizes_.size() / 2);
    std::nth_element(sizes_.begin(), mid, sizes_.end());
    const float limit = *mid * kLargeFactor;
    float widest = 0;
    for (float s : sizes_) {
        if (s <= limit) widest = std::max(widest, s);
    }
    cell_ = 2 * widest + kKeep;

    size_t ordinary = 0;
    minCx_ = minCy_ = kCellLimit;
    int32_t maxCy = -kCellLimit;
    for (uint32_t i = 0; i < volumes_.size(); ++i) {
        Volume& v = volumes_[i];
        v.large = std::max(v.half.x, v.half.y) > limit;
        if (v.large) {
            large_.push_back(i);
            continue;
        }
        v.cx = CellOf(v.center.x, cell_);
        v.cy = CellOf(v.center.y, cell_);
        minCx_ = std::min(minCx_, v.cx);
        minCy_ = std::min(minCy_, v.cy);
        maxCy = std::max(maxCy, v.cy);
        ++ordinary;
    }
    if (ordinary) stride_ = static_cast<uint32_t>(maxCy - minCy_) + 3;
    const uint32_t buckets = std::bit_ceil(static_cast<uint32_t>(std::max<size_t>(16, 2 * ordinary)));
    bucketMask_ = buckets - 1;
    bucketStart_.assign(buckets + 1, 0);
    for (const Volume& v : volumes_) {
        if (!v.large) ++bucketStart_[BucketOf(v.cx, v.cy)];
    }
    // Counts become ends, and placing from the back turns each end into its bucket's start.
    for (uint32_t b = 1; b < buckets; ++b) bucketStart_[b] += bucketStart_[b - 1];
    bucketStart_[buckets] = static_cast<uint32_t>(ordinary);
    slots_.resize(ordinary);
    for (uint32_t i = static_cast<uint32_t>(volumes_.size()); i-- > 0;) {
        const Volume& v = volumes_[i];
        if (v.large) continue;
        slots_[--bucketStart_[BucketOf(v.cx, v.cy)]] = {v.center.x, v.center.y, v.center.z, v.sphere ? v.half.x : -1.f,
                                                        v.cx, v.cy, i};
    }
}

// Column-major over the occupied cells, wrapping into the table: cells (cx, cy - 1), (cx, cy) and
// (cx, cy + 1) land in three consecutive buckets. Cells far apart may share a bucket.
uint32_t PhysicsWorld::BucketOf(int32_t cx, int32_t cy) const {
    const uint32_t col = static_cast<uint32_t>(cx) - static_cast<uint32_t>(minCx_);
    const uint32_t row = static_cast<uint32_t>(cy) - static_cast<uint32_t>(minCy_) + 1;
    return (col * stride_ + row) & bucketMask_;
}

void PhysicsWorld::Test(const Volume& a, const Volume& b) {
    if (a.object == b.object) return;
    float sep;
    if (a.sphere && b.sphere) {
        const Vector3 d = a.center - b.center;
        const float reach = a.half.x + b.half.x + kKeep;
        const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
        if (!(d2 < reach * reach)) return;
        sep = std::sqrt(d2) - a.half.x - b.half.x;
    } else if (a.sphere) {
        sep = SeparationSphereBox(a.center, a.half.x, b.center, b.half);
    } else if (b.sphere) {
        sep = SeparationSphereBox(b.center, b.half.x, a.center, a.half);
    } else {
        sep = SeparationBoxBox(a.center, a.half, b.center, b.half);
    }
    if (!(sep < kKeep)) return;
    const uint64_t key = (a.id << 32) | b.id;
    // Touching within the offset begins a contact; an existing one holds until twice that.
    if (sep < Collider::kContactOffset || WasInContact(key)) pairs_.push_back({key, a.entry, b.entry});
}

void PhysicsWorld::FindPairs() {
    pairs_.clear();
    // Volumes are visited in id order and each meets only those with a larger id, so the pairs
    // come out sorted by key once each volume's few are put in order.
    const uint32_t n = static_cast<uint32_t>(volumes_.size());
    for (uint32_t i = 0; i < n; ++i) {
        const Volume& a = volumes_[i];
        const size_t first = pairs_.size();
        if (a.large) {
            for (uint32_t j = i + 1; j < n; ++j) Test(a, volumes_[j]);
        } else {
            const float ra = a.sphere ? a.half.x : -1.f;
            auto scan = [&](uint32_t from, uint32_t to, int32_t nx) {
                for (uint32_t s = bucketStart_[from], end = bucketStart_[to + 1]; s < end; ++s) {
                    const Slot& b = slots_[s];
                    // Buckets hold other cells too: check the cell itself.
                    if (b.index <= i || b.cx != nx || b.cy < a.cy - 1 || b.cy > a.cy + 1) continue;
                    if (ra >= 0 && b.r >= 0) {
                        const float dx = a.center.x - b.x, dy = a.center.y - b.y, dz = a.center.z - b.z;
                        const float reach = ra + b.r + kKeep;
                        if (!(dx * dx + dy * dy + dz * dz < reach * reach)) continue;
                    }
                    Test(a, volumes_[b.index]);
                }
            };
            for (int32_t nx = a.cx - 1; nx <= a.cx + 1; ++nx) {
                const uint32_t mid = BucketOf(nx, a.cy);
                const uint32_t lo = (mid - 1) & bucketMask_, hi = (mid + 1) & bucketMask_;
                if (lo < hi) {
                    scan(lo, hi, nx);
                } else {  // the run wraps round the table
                    scan(lo, bucketMask_, nx);
                    scan(0, hi, nx);
                }
            }
            for (uint32_t j : large_) {
                if (j > i) Test(a, volumes_[j]);
            }
        }
        for (size_t k = first + 1; k < pairs_.size(); ++k) {
            for (size_t m = k; m > first && pairs_[m - 1].key > pairs_[m].key; --m) std::swap(pairs_[m - 1], pairs_[m]);
        }
    }
}

void PhysicsWorld::FindContacts(Scene&) {
    GatherVolumes();
    FindPairs();

    // Merge last frame's contacts with this frame's pairs, both in key order, which is also
    // the order the notifications go out in.
    // Most frames change nothing: the same pairs touch as last frame.
    if (pairs_.size() == contacts_.size() &&
        std::equal(pairs_.begin(), pairs_.end(), contacts_.begin(), [](const Pair& p, const Contact& c) { return p.key == c.key; }))
        return;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ended, begun;
    next_.clear();
    next_.reserve(pairs_.size());
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < pairs_.size()) {
        if (j == pairs_.size() || (i < contacts_.size() && contacts_[i].key < pairs_[j].key)) {
            Contact& old = contacts_[i++];
            if (old.a && old.b) ended.emplace_back(std::move(old.a), std::move(old.b));  // a destroyed volume ends silently
        } else if (i == contacts_.size() || pairs_[j].key < contacts_[i].key) {
            const Pair& p = pairs_[j++];
            next_.push_back({p.key, entries_[p.a].c, entries_[p.b].c});
            begun.emplace_back(next_.back().a, next_.back().b);
        } else {
            next_.push_back(std::move(contacts_[i++]));
            ++j;
        }
    }
    contacts_.swap(next_);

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
