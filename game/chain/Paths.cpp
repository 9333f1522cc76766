/*
 * Samples the PathNodes components on the object into waypoint lists at wake-up and publishes
 * itself through a static pointer until it is destroyed.
 */
#include "game/chain/Paths.h"

#include "engine/core/GameObject.h"
#include "game/chain/PathNodes.h"

Paths* Paths::instance = nullptr;

void Paths::Awake() {
    instance = this;
    Build();
}

void Paths::Build() {
    auto nodes = gameObject().GetComponents<PathNodes>();
    for (size_t k = 0; k < nodes.size() && k < waypoints.size(); ++k) waypoints[k] = GetSmoothPoints(nodes[k]->nodes, 5);
}

void Paths::OnDestroy() {
    if (instance == this) instance = nullptr;
}
