/*
 * Animates the tail vehicle instead of spinning it: Update turns its speed relative to the level's
 * into a wheel phase and swaps the sprite when the phase reaches a new quarter, while
 * UpdateRotation points the body at the next waypoint.
 */
#include "game/chain/Pusher.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/chain/art/ChainArt.h"
#include "game/level/SphereController.h"
#include "services/PluginExtension.h"

void Pusher::Update() {
    const float level = controller ? controller->defaultSpeed : 0;
    wheelSpeed = isPausing || level == 0 ? 0 : speed / level;
    float dirSign = direction() == 1 ? 1.f : -1.f;
    // Adding 10 keeps the sum positive when rolling backward: 0.05 less a step of 0.1 gives 9.95,
    // so the phase becomes 0.95.
    wheelPhase = std::fmod(wheelPhase + dirSign * wheelSpeed * engine::Time::deltaTime() * 2.f + 10.f, 1.f);
    // The tread stripes step through four pictures; the wheels seem to turn with the pusher.
    if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>()) {
        int frame = static_cast<int>(wheelPhase * 4) % 4;
        if (frame != wheelFrame || !r->sprite) r->sprite = engine::ArtBuilder::Get("pusher_" + std::to_string(frame), 52, 52, [frame](cairo_t* cr, double w, double) {
            ChainArt::DrawPusher(cr, w, frame / 4.0);
        });
        wheelFrame = frame;
    }
    if (shadow) UpdateShadow();
}

void Pusher::UpdateRotation(float) {
    const Waypoints& wp = waypoints();
    // On the last waypoint there is nothing ahead to face, so the heading stays.
    if (wp.empty() || pathIndex < 0 || pathIndex + 1 >= static_cast<int>(wp.size())) return;
    PluginExtension::LookAt2D(transform(), wp[pathIndex + 1]);
}

void Pusher::OnDirectionChanged() { wheelTrigger = direction() == 1 ? "forward" : "backward"; }
