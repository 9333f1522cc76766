#pragma once
// Picks the cannon's look from the level being played: one step up per frame for each
// `levelCannon` threshold below the level. The cannon's animation names carry the look index.
#include <string>

#include "engine/core/Component.h"

class GetCanonData : public engine::Component {
public:
    /// The look, 1-based; every level starts again from look 1.
    static int i;
    int level = 1;

    /// "ban", "idle", "dongbang" or "cantshoot" with the current look index.
    static std::string Animation(const char* name) { return name + std::to_string(i); }

    void Awake() override;
    void Update() override;
};
