/*
 * Makes a turret fire when a suitable chain ball touches its sensor. The trigger handler filters
 * the ball and starts Shoot on the sensor's own object, and Shoot turns the turret, spawns a
 * bullet and carries it to the aim point. Since the routine can outlive the turret, it uses copies
 * and checked references after its first wait.
 */
#include "game/bosses/Turret.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/bosses/BossCommon.h"
#include "game/chain/Sphere.h"
#include "game/level/ChainServices.h"
#include "game/level/GameState.h"

using engine::Vector3;

void QuaySung::Start() {
    if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    BossCommon::Play(skeletonAnimation.get(), 0, "idle", true);
}

engine::Routine QuaySung::Shoot() {
    // Run on the sensor's object: the turret may go first, so it is held by reference.
    engine::Ref<QuaySung> self(this);
    const Vector3 at = skeletonAnimation ? skeletonAnimation->transform().position() : transform().position();
    // Flattened to the xy plane and negated: aiming straight down gives (0, 1, 0), which is no
    // rotation. If the aim point coincides with the turret, the last direction stays.
    Vector3 d = touchPoint - at;
    d.z = 0;
    if (d.SqrMagnitude() > 1e-8f) currentDirection = d.Normalized() * -1.0f;
    // The art points its barrel along its own down axis, toward the aim point.
    transform().SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), currentDirection));
    BossCommon::Play(skeletonAnimation.get(), 0, "shoot");
    PlaySound(Sound::Others::Bomtime, 0.5f);
    ++shots;
    const Vector3 muzzle = duoisung ? duoisung->transform().position() : at;
    engine::GameObject* b = BossCommon::Spawn(*this, bullet, muzzle + Vector3{0, 0, -4});
    engine::Ref<engine::GameObject> ref(b);
    // Copied now, because the turret may be destroyed while the bullet is flying.
    const Vector3 target = touchPoint;
    const float v = speed;
    while (ref) {
        const Vector3 p = ref->transform().position();
        // Keeps the bullet's own z, so the equality test below can succeed.
        const Vector3 goal{target.x, target.y, p.z};
        if (p == goal) break;
        ref->transform().SetPosition(Vector3::MoveTowards(p, goal, GameState::pauseGame ? 0 : v * engine::Time::deltaTime()));
        co_await BossCommon::PlayWait(0.01f);
    }
    if (ref) engine::Destroy(*ref);
    if (self && self->skeletonAnimation) self->skeletonAnimation->AddAnimation(0, "idle", true, 0);
}

void VaChamBong::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (!o.CompareTag("Sphere") || !sung) return;
    Sphere* s = o.GetComponent<Sphere>();
    if (!s || s->status != Sphere::Status::Moving) return;
    // These kinds never trigger a shot, even while moving.
    if (s->type == Sphere::Type::Pusher || s->type == Sphere::Type::Hidden || s->type == Sphere::Type::Black) return;
    if (QuaySung* gun = sung->GetComponent<QuaySung>()) StartRoutine(gun->Shoot());
}
