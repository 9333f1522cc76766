#pragma once
#include "game/level/SphereKinds.h"

class Sphere;

namespace Quillon {

struct Utils {
    /// One of the six colours.
    static bool IsNormalBall(const Sphere& sphere);
    static bool IsNormalBall(SphereKinds::Type type) { return SphereKinds::IsColor(type); }
    /// MultiColor, Bomb, Color or Hidden, and no other kind.
    static bool IsSpecialBall(const Sphere& sphere);
    static bool IsSpecialBall(SphereKinds::Type type);
};

}  // namespace Quillon
