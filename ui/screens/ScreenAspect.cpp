/*
 * Computes the screen's aspect and maps it to fixed positions and a scale bonus for tall screens.
 * The rules expect the two-decimal value ScreenAspect returns, since some compare it for equality.
 */
#include "ui/screens/ScreenAspect.h"

#include <cfenv>
#include <cmath>

float ScreenAspect(int width, int height) {
    // A zero aspect lies below every threshold, so nothing is moved or stretched.
    if (width <= 0) return 0;
    // Rounded as hundredths: 1700 by 800 gives 212.5, a tie that goes to the even 212, hence 2.12.
    double a = static_cast<double>(height) / width * 100.0;
    // nearbyint follows the current rounding mode, so the mode is set for this one call and then
    // restored for other code.
    int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(a) / 100.0;
    std::fesetround(old);
    return static_cast<float>(r);
}

std::optional<engine::Vector3> AspectPlacement(AspectElement e, float aspect) {
    using V = engine::Vector3;
    switch (e) {
        case AspectElement::Headerinmain:
            if (aspect > 2.1f) return V{0, 659, 0};
            // Equality works because of the rounding: 1441 by 720 is 2.0014 but arrives as exactly
            // 2.0.
            if (aspect == 2.0f) return V{0, 591, 0};
            if (aspect > 2.0f && aspect < 2.1f) return V{0, 611, 0};
            return std::nullopt;
        case AspectElement::footerinmain:
            if (aspect > 2.1f) return V{0, -660, 0};
            if (aspect == 2.0f) return V{0, -586, 0};
            if (aspect > 2.0f && aspect < 2.1f) return V{0, -620, 0};
            return std::nullopt;
        case AspectElement::MapFooter:
            if (aspect >= 2.0f) return V{-119, 380, 0};
            return std::nullopt;
        case AspectElement::logox:
            if (aspect >= 2.0f) return V{0, 90, 0};
            return std::nullopt;
        case AspectElement::nuthome:
            if (aspect >= 2.0f) return V{-76, -579, 0};
            return std::nullopt;
        case AspectElement::nutplay:
            if (aspect >= 2.0f) return V{3, -23, 0};
            return std::nullopt;
        case AspectElement::homebg: return std::nullopt;
    }
    return std::nullopt;
}

// An amount to add, not a factor: a y scale of 1 becomes 1.2 from aspect 2.0 upward, and the width
// stays unchanged.
engine::Vector3 HomeBackgroundScaleBonus(float aspect) {
    return aspect >= 2.0f ? engine::Vector3{0, 0.2f, 0} : engine::Vector3{0, 0, 0};
}
