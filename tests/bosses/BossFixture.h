#pragma once
// A shipped boss or hazard level in the real play scene, with helpers that make the contacts a
// fired ball, a projectile or a chain ball would make.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider.h"
#include "game/bosses/BossControllers.h"
#include "game/bosses/BossRegistry.h"
#include "shooter/PlayFixture.h"

class BossFixture : public PlayFixture {
public:
    explicit BossFixture(int level, uint64_t seed = 3) : PlayFixture(level, seed) {}

    /// A ball of `type` made from the level's templates, away from everything, with `status`.
    Sphere& MakeBall(Sphere::Type type, Sphere::Status status) {
        PlayUtils& u = *PlayUtils::instance;
        const engine::Template& t = type == Sphere::Type::Thunder ? u.Thunder
                                    : type == Sphere::Type::Pusher ? u.pusher
                                    : type == Sphere::Type::Hidden ? u.hidden
                                    : type == Sphere::Type::Black  ? u.black
                                                                   : u.spheres[0];
        engine::GameObject& o = world.scene.Instantiate(t, {0, -20, 0});
        Sphere& s = *o.GetComponent<Sphere>();
        s.status = status;
        return s;
    }
    /// An object of a registry template, away from everything.
    engine::GameObject& MakeThing(const std::string& name, engine::Vector3 at = {0, -30, 0}) {
        return world.scene.Instantiate(BossRegistry::MakeTemplate(name), at);
    }
    static engine::Collider& Volume(engine::GameObject& o) { return *o.GetComponent<engine::Collider>(); }
    static engine::Collider& Volume(Sphere& s) { return *s.gameObject().GetComponent<engine::Collider>(); }
    BossController& boss() { return *CurrentBoss(); }
};
