#pragma once
#include "game/chain/Sphere.h"

/// The guide light that runs the length of a path once before the first wave.
class Trace : public Sphere {
public:
    void Update() override;
};
