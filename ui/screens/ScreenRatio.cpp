/*
 * Computes the rounded screen aspect and the extra background height for tall screens.
 */
#include "ui/screens/ScreenRatio.h"

#include <cfenv>
#include <cmath>

float ScreenAspect(int width, int height) {
    if (width <= 0) return 0;
    // 1080 x 2340 gives 216.67, rounded to 217, so 2.17; a width of 0 never gets here.
    double a = static_cast<double>(height) / width * 100.0;
    int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(a) / 100.0;
    std::fesetround(old);
    return static_cast<float>(r);
}

engine::Vector3 HomeBackgroundScaleBonus(float aspect) {
    return aspect >= 2.0f ? engine::Vector3{0, 0.2f, 0} : engine::Vector3{0, 0, 0};
}
