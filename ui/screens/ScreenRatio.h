#pragma once
// The screen's aspect, and the stretch it asks of the home background.
#include "engine/math/Vector3.h"

/// Screen height / width rounded to two decimals, ties to even, as a float.
float ScreenAspect(int width, int height);

enum class AspectElement { Headerinmain, footerinmain, MapFooter, logox, homebg, nuthome, nutplay };

/// Added to the home background's scale at tall aspects.
engine::Vector3 HomeBackgroundScaleBonus(float aspect);
