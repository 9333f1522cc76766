#include "game/bosses/Bound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/chain/Sphere.h"
#include "game/level/GameState.h"

void Bound::OnTriggerExit(engine::Collider& other) {
    Sphere* s = other.gameObject().GetComponent<Sphere>();
    if (!s || s->status != Sphere::Status::Flying) return;
    s->MyDestroy();
    GameState::EndFlying();
}

Bound& Bound::Create(engine::Scene& scene, engine::Vector3 halfSize) {
    engine::GameObject& o = scene.CreateObject("Bound");
    o.SetTag("Bound");
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.size = halfSize * 2.f;
    return o.AddComponent<Bound>();
}
