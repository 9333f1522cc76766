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

/// Contact finding with a uniform-grid broad phase in the x-y plane. The cell is as wide as the
/// largest ordinary volume (plus the contact tolerance), so a volume meets only its own cell and
/// the four cells after it; the few volumes much larger than the rest are tested against every
/// volume instead of widening the cell. The cost grows with n plus the touching pairs, whether
/// the volumes lie along a chain or fill a field. Each volume's position, size and liveness are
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
    struct Entry {
        Ref<Collider> c;
        bool known = false;   // whether `sphere` has been worked out
        bool sphere = false;
    };
    // What the pair tests read of one live volume this frame.
    struct Volume {
        Vector3 center;
        Vector3 half;         // bounding half extents; a sphere's radius on each axis
        const GameObject* object;
        uint64_t id;
        uint32_t entry;       // index into entries_
        int32_t cx, cy;       // grid cell
        bool sphere;
        bool large;
    };
    // A volume's place in the grid, with what a sphere-sphere test reads, so that scanning a
    // neighbourhood touches nothing else.
    struct Slot {
        float x, y, z;
        float r;              // negative for a box
        int32_t cx, cy;
        uint32_t index;       // into volumes_
    };
    struct Contact {
        uint64_t key;
        Ref<Collider> a, b;   // a has the smaller id
    };
    struct Pair {
        uint64_t key;
        uint32_t a, b;        // indices into entries_, a with the smaller id
    };
    static uint64_t Key(uint64_t a, uint64_t b) { return a < b ? (a << 32) | b : (b << 32) | a; }
    bool WasInContact(uint64_t key) const;
    void GatherVolumes();
    void FindPairs();
    void Test(const Volume& a, const Volume& b);  // a has the smaller id
    uint32_t BucketOf(int32_t cx, int32_t cy) const;

    std::vector<Entry> entries_;  // in id order: ids only grow
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Contact> contacts_;  // sorted by key
    uint64_t nextId_ = 1;

    // Per-frame scratch, kept to reuse its storage.
    std::vector<Volume> volumes_;        // live volumes, in id order
    std::vector<uint32_t> large_;        // indices of the large ones
    std::vector<Slot> slots_;            // the ordinary ones, grouped by bucket
    std::vector<uint32_t> bucketStart_;  // bucket b holds slots_[bucketStart_[b], bucketStart_[b + 1])
    std::vector<float> sizes_;
    std::vector<Pair> pairs_;
    std::vector<Contact> next_;
    uint32_t bucketMask_ = 0;
    int32_t minCx_ = 0, minCy_ = 0;
    uint32_t stride_ = 3;  // buckets per grid column, so a cell's vertical neighbours share a run
    float cell_ = 1;
};

}  // namespace engine
