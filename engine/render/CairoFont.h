#pragma once
// The face cairo draws art texts with (titles, numbers on balls and signs): DejaVu Sans Bold.
#include <cairo.h>

namespace engine {

/// Makes DejaVu Sans Bold the font of `cr`.
void UseBoldArtFont(cairo_t* cr);

}  // namespace engine
