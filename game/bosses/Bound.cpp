/*
 * Rings the field with four box colliders and ends a shot that touches one. The ball is destroyed
 * first and the flight is closed right after.
 */
#include "game/bosses/Bound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/chain/Sphere.h"
#include "game/level/GameState.h"

void Bound::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (!o.CompareTag("Sphere")) return;
    Sphere* s = o.GetComponent<Sphere>();
    // A tagged ball in another state is ignored, so only a shot in flight can end the flight.
    if (!s || s->status != Sphere::Status::Flying) return;
    s->MyDestroy();
    GameState::EndFlying();
}

void Bound::Build(engine::Scene& scene, float halfW, float halfH, float margin) {
    const float t = 2.0f;  // wall thickness
    struct Wall {
        engine::Vector3 at, size;
    };
    // Inner faces lie at half size plus margin: halfW 3 and margin 0.6 put the right wall's centre
    // at x 4.6 and its inner face at 3.6. Lengths include both thicknesses, which closes the
    // corners.
    const Wall walls[] = {
        {{0, halfH + margin + t / 2, 0}, {2 * (halfW + margin + t), t, 4}},
        {{0, -halfH - margin - t / 2, 0}, {2 * (halfW + margin + t), t, 4}},
        {{halfW + margin + t / 2, 0, 0}, {t, 2 * (halfH + margin + t), 4}},
        {{-halfW - margin - t / 2, 0, 0}, {t, 2 * (halfH + margin + t), 4}},
    };
    for (const Wall& w : walls) {
        engine::GameObject& o = scene.CreateObject("Bound");
        o.SetTag("Bound");
        o.transform().SetPosition(w.at);
        o.AddComponent<engine::BoxCollider>().size = w.size;
        o.AddComponent<Bound>();
    }
}
