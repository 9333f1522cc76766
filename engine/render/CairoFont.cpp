#include "engine/render/CairoFont.h"

namespace engine {

// The desktop's cairo finds the face through fontconfig.
void UseBoldArtFont(cairo_t* cr) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
}

}  // namespace engine
