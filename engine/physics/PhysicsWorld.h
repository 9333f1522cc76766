#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class SphereCollider;
class GameObject;
class Rigidbody;
class Scene;

/// Contact finding with a sort-and-sweep broad phase on x: the sort is incremental (insertion
/// sort over last frame's order), so a scene whose volumes move a little per frame costs close
/// to n plus the number of overlapping candidates. Each volume's position, size and liveness are
/// read once per frame, not once per candidate pair.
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
    // One volume and what the sweep reads of it, taken once per frame.
    struct Entry {
        Ref<Collider> c;
        const SphereCollider* sphere = nullptr;  // set for spheres: their pair test needs no virtual call
        const GameObject* object = nullptr;
        Vector3 center{};
        float radius = 0;
        float minX = 0, maxX = 0;
        bool live = false;
    };
    static uint64_t Key(uint64_t a, uint64_t b) { return a < b ? (a << 32) | b : (b << 32) | a; }

    std::vector<Entry> entries_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<uint64_t> contacts_;  // keys of the pairs in contact, sorted
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> contactRefs_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
