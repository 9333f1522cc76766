#pragma once
// Spawns copies of a template at its own place: once after `delayTime`, or repeatedly every
// `gapTime` (forever, or `numRepeat` times after the first copy).
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/time/Routine.h"

class InstantiateObject : public engine::Component {
public:
    engine::Template gameObj;
    bool isChild = true;
    float delayTime = 0;
    bool repeat = false;
    bool infinity = true;
    int numRepeat = 0;
    float gapTime = 0;

    /// Copies made so far.
    int spawned() const { return spawned_; }

    void Start() override;

private:
    engine::Routine Spawn();
    int spawned_ = 0;
};
