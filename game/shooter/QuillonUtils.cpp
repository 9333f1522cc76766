#include "game/shooter/QuillonUtils.h"

#include "game/chain/Sphere.h"

namespace Quillon {

bool Utils::IsNormalBall(const Sphere& sphere) { return IsNormalBall(sphere.type); }
bool Utils::IsSpecialBall(const Sphere& sphere) { return IsSpecialBall(sphere.type); }
bool Utils::IsSpecialBall(SphereKinds::Type t) {
    using T = SphereKinds::Type;
    return t == T::MultiColor || t == T::Bomb || t == T::Color || t == T::Hidden;
}

}  // namespace Quillon
