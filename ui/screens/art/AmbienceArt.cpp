// The moving pieces of the menu screens' backdrops: single bubbles and the ray fan.
#include <cairo.h>

#include <cmath>

#include "engine/render/ArtBuilder.h"
#include "ui/screens/art/ScreenArt.h"

namespace ScreenArt {

std::shared_ptr<engine::Sprite> Bubble(float d, int hue) {
    return engine::ArtBuilder::Get(
        "screens:bubble:" + std::to_string(int(d)) + ":" + std::to_string(hue % 6), d, d, [hue](cairo_t* cr, double w, double h) {
            static const double cols[6][3] = {{1, 0.3, 0.35}, {1, 0.8, 0.2}, {0.3, 0.8, 1},
                                              {0.5, 1, 0.4}, {0.9, 0.45, 1}, {1, 0.6, 0.2}};
            const double* c = cols[hue % 6];
            const double cx = w / 2, cy = h / 2, r = w / 2 - 1;
            cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.45);
            cairo_pattern_add_color_stop_rgba(g, 0.8, c[0], c[1], c[2], 0.22);
            cairo_pattern_add_color_stop_rgba(g, 1, c[0], c[1], c[2], 0.45);
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            // the glint
            cairo_arc(cr, cx - r * 0.38, cy - r * 0.38, r * 0.16, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
            cairo_fill(cr);
        });
}

std::shared_ptr<engine::Sprite> Rays(float d) {
    auto s = engine::ArtBuilder::Get("screens:rays:" + std::to_string(int(d)), d, d, [](cairo_t* cr, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        const double r = w / 2;
        for (int i = 0; i < 16; ++i) {
            cairo_rotate(cr, M_PI / 8);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, -r * 0.085, -r);
            cairo_line_to(cr, r * 0.085, -r);
            cairo_close_path(cr);
        }
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.10);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.03);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    // Faint and soft-edged, it looks the same from a quarter of the pixels: drawn sharp at a
    // phone's density the fan alone took some 33 MB while it was made.
    s->detail = 0.5f;
    return s;
}

}  // namespace ScreenArt
