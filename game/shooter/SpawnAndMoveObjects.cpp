/*
 * Launches copies of a template one after another along a shared route and tells each copy's
 * receivers when it arrives.
 */
#include "game/shooter/SpawnAndMoveObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

void Sparkle::OnMoveComplete() { scene().Destroy(gameObject()); }

engine::Routine SpawnAndMoveObjects::DoTask() {
    // The path objects' positions are read on the first run and kept, so moving those objects
    // later changes nothing until SetWaypoints is called.
    if (!waypoints) {
        std::vector<engine::Vector3> pts;
        for (auto& p : path)
            if (p) pts.push_back(p->transform().position());
        waypoints = std::move(pts);
    }
    // A copy of the route, so new waypoints set during a gap affect the next run and not this one.
    std::vector<engine::Vector3> route = *waypoints;
    if (route.empty() || !templ) co_return;
    for (int i = 0; i < quality; ++i) {
        engine::GameObject& copy = scene().Instantiate(templ, route.front());
        engine::Ref<engine::GameObject> ref(&copy);
        engine::Tweens::MovePath(copy, route, tweenArgs.speed)
            .SetSpeedBased()
            .SetEase(tweenArgs.easeType)
            .OnComplete([ref] {
                // The copy may have been destroyed in flight.
                if (!ref) return;
                for (auto& c : ref->components())
                    if (auto* r = dynamic_cast<MoveCompleteReceiver*>(c.get())) r->OnMoveComplete();
            });
        // With the default 6 copies and 0.05 s gaps, the last one starts 0.25 s after the first.
        co_await engine::Wait(gapTime);
    }
}
