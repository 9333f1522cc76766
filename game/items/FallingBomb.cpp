#include "game/items/FallingBomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/chain/Sphere.h"
#include "game/level/ChainServices.h"
#include "game/shooter/PlayUtils.h"

engine::GameObject& FallingBomb::Drop(engine::Scene& scene, const engine::Template& templ, engine::Vector3 target) {
    engine::GameObject& o = scene.Instantiate(templ, target + START_OFFSET);
    engine::Ref<FallingBomb> bomb(o.GetComponent<FallingBomb>());
    engine::Tweens::Move(o, target, FALL_TIME).SetEase(engine::Ease::InQuad).OnComplete([bomb] {
        if (bomb) bomb->Land();
    });
    return o;
}

void FallingBomb::Land() {
    landed_ = true;
    transform().SetLocalScale({1, 1, 1});
    if (trail) engine::Destroy(*trail);
    Sphere* s = gameObject().GetComponent<Sphere>();
    if (!s) return;
    s->status = Sphere::Status::Flying;
    s->flyingDirection = {};
    // The volume wakes only now, so the balls under the bomb begin their contact with it here.
    if (auto* c = gameObject().GetComponent<engine::Collider>()) c->enabled = true;
    if (smoke) engine::Destroy(scene().Instantiate(smoke, transform().position() + engine::Vector3{0, 0, -0.5f}), 1.2f);
}

void FallingBomb::Update() {
    if (!landed_) {
        // Nearer the camera, bigger: the bomb drops out of the sky rather than slides down it.
        const float s = 1 - 0.2f * transform().position().z;
        transform().SetLocalScale({s, s, 1});
        return;
    }
    // Contacts are found from the last frame's positions: give them two frames.
    if (++framesDown_ < 3) return;
    Sphere* s = gameObject().GetComponent<Sphere>();
    if (!s || s->status == Sphere::Status::Destroyed) return;
    if (PlayUtils* pu = PlayUtils::instance; pu && pu->bombExplosion)
        engine::Destroy(scene().Instantiate(pu->bombExplosion, transform().position() - engine::Vector3{0, 0, 1}), 0.6f);
    PlaySound(Sound::Others::Explosion, 0.5f);
    s->MyDestroy();
}
