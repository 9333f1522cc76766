/*
 * Feeds the generator's state, the frame count, the level's status and progress, and then the
 * balls into one running hash, printed as hex. The order of the additions is part of the result,
 * so moving or adding one changes the digests, and old ones no longer compare.
 */
#include "tools/StateDigest.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/chain/Sphere.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/CProgress.h"

namespace {

// FNV-1a, 64 bits: enough to tell two states apart, cheap enough for every few frames.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        // The multiplication is meant to overflow: unsigned arithmetic wraps modulo 2^64.
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(T v) {
        // Takes the raw bytes, so T must have no padding, and floats count as equal only bit for
        // bit.
        Bytes(&v, sizeof v);
    }
    void Ball(const Sphere* s) {
        // An empty place still adds a value, so the same ball in another cannon slot gives another
        // digest.
        if (!s) return Add<int>(-1);
        Add(static_cast<int>(s->type));
        Add(static_cast<int>(s->status));
        const engine::Vector3 p = s->position();
        Add(p.x);
        Add(p.y);
    }
};

}  // namespace

std::string PlayStateDigest() {
    Hash h;
    const std::string random = engine::Random::State();
    h.Bytes(random.data(), random.size());
    h.Add(engine::Time::frameCount());
    if (const MainController* mc = MainController::instance) {
        h.Add(static_cast<int>(mc->status));
        if (mc->progress) h.Add(mc->progress->Current());
        for (const auto& cref : mc->sphereControllers) {
            const SphereController* c = cref.get();
            if (!c) continue;
            h.Add(c->Count());
            for (const auto& r : c->spheres) h.Ball(r.get());
        }
    }
    if (const BallShooter* sh = BallShooter::instance) {
        for (const auto& slot : sh->slots) h.Ball(slot.sphere.get());
        h.Ball(sh->flyingBall.get());
    }
    // Sixteen digits and the terminator; zero padding keeps the length fixed.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h.h));
    return out;
}
