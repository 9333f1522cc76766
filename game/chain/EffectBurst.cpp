/*
 * Scales and fades an object by the share of `life` already spent; Start caches the sprite that
 * Update fades.
 */
#include "game/chain/EffectBurst.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

void EffectBurst::Start() { sprite_ = gameObject().GetComponent<engine::SpriteRenderer>(); }

void EffectBurst::Update() {
    age_ += engine::Time::deltaTime();
    // A life of zero ends in the first Update instead of dividing by zero.
    float t = life > 0 ? std::min(age_ / life, 1.f) : 1.f;
    float s = 0.6f + (grow - 0.6f) * t;
    transform().SetLocalScale({s, s, 1});
    if (engine::SpriteRenderer* r = sprite_.get()) r->color.a = 1 - t;
    if (t >= 1.f) engine::Destroy(gameObject());
}
