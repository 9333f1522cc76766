#pragma once
#include "game/level/SphereKinds.h"

/// One entry of the live colour census.
struct SphereType {
    SphereKinds::Type type = SphereKinds::Type::Sphere1;
    int number = 0;
};
