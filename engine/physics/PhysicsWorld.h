#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Scene;

/// Contact finding with a sort-and-sweep broad phase on x: the sort is incremental (insertion
/// sort over last frame's order), so a scene whose volumes move a little per frame costs close
/// to n plus the number of overlapping candidates.
class PhysicsWorld {
public:
    void Add(Collider& c);
    void Add(Rigidbody& b);
    /// Raises contact begin/end for the current positions.
    void FindContacts(Scene& scene);
    void MoveBodies(Scene& scene, float dt);
    void AdoptFrom(PhysicsWorld& other, Scene& into);

    /// Pairs currently in contact (ids, smaller first), for tests.
    size_t contactCount() const { return contacts_.size(); }
    bool InContact(const Collider& a, const Collider& b) const;

private:
    struct Entry {
        Ref<Collider> c;
        float minX = 0, maxX = 0;
    };
    static uint64_t Key(uint64_t a, uint64_t b) { return a < b ? (a << 32) | b : (b << 32) | a; }

    std::vector<Entry> entries_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::unordered_set<uint64_t> contacts_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> contactRefs_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
