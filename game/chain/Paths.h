#pragma once
#include <array>

#include "engine/core/Component.h"
#include "game/chain/PathGeometry.h"

/// The level's paths: one waypoint list per PathNodes component on the same object (two at most).
class Paths : public engine::Component {
public:
    static Paths* instance;
    std::array<Waypoints, 2> waypoints;

    /// Builds the lists; call once the PathNodes components are on the object.
    void Build();
    void Awake() override;
    void OnDestroy() override;
};
