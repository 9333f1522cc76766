#pragma once
// Layout nudges for tall phones, chosen by the screen's aspect.
#include <optional>

#include "engine/math/Vector3.h"

/// Screen height / width rounded to two decimals, ties to even, as a float.
float ScreenAspect(int width, int height);

enum class AspectElement { Headerinmain, footerinmain, MapFooter, logox, homebg, nuthome, nutplay };

/// The local position an element takes at this aspect, or nothing to leave it where it is.
/// (homebg changes its scale instead: see HomeBackgroundScaleBonus.)
std::optional<engine::Vector3> AspectPlacement(AspectElement element, float aspect);
/// Added to the home background's scale at tall aspects.
engine::Vector3 HomeBackgroundScaleBonus(float aspect);
