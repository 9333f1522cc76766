/*
 * Draws the icon with cairo, as a recipe usable at any size and as a PNG file.
 */
#include "tools/AppIcon.h"

#include <cairo.h>

#include "game/chain/art/ChainArt.h"

engine::ArtRecipe AppIconRecipe() {
    return [](cairo_t* cr, double w, double) { ChainArt::DrawColorBall(cr, w, 2); };
}

bool WriteAppIconPng(const std::string& file, int size, std::string* error) {
    // A failed creation still gives a surface, one carrying an error, which the write below
    // reports.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    AppIconRecipe()(cr, size, size);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    // Freed before the status is tested, so both outcomes release it.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "cannot write " + file + " (" + cairo_status_to_string(status) + ")";
        return false;
    }
    return true;
}
