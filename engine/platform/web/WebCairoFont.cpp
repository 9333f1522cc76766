// The web build's cairo has no fontconfig: the art font is opened from the packaged font file
// with FreeType, once, and kept for the run.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/CairoFont.h"

namespace engine {

namespace {
cairo_font_face_t* BoldFace() {
    static cairo_font_face_t* face = [] () -> cairo_font_face_t* {
        static FT_Library library = nullptr;
        if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
        const char* dir = std::getenv("GP_FONT_DIR");
        const std::string path = std::string(dir ? dir : "/fonts") + "/DejaVuSans-Bold.ttf";
        FT_Face ft = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &ft) != 0) {
            std::fprintf(stderr, "glimmerpop: cannot open %s for the art texts\n", path.c_str());
            return nullptr;
        }
        return cairo_ft_font_face_create_for_ft_face(ft, 0);
    }();
    return face;
}
}  // namespace

void UseBoldArtFont(cairo_t* cr) {
    if (cairo_font_face_t* face = BoldFace()) {
        cairo_set_font_face(cr, face);
    } else {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
}

}  // namespace engine
