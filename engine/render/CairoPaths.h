#pragma once
// Path shapes shared by the drawing recipes.
#include <cairo.h>

#include <cmath>

namespace engine {

/// A rectangle with corners rounded to radius `r`, as a new closed sub-path.
inline void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double kPi = 3.14159265358979;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

/// A five-pointed star around (cx, cy), point up: outer radius `outer`, inner radius `inner`.
inline void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    constexpr double kPi = 3.14159265358979;
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, rad = i % 2 ? inner : outer;
        if (i == 0) cairo_move_to(cr, cx + rad * std::cos(a), cy + rad * std::sin(a));
        else cairo_line_to(cr, cx + rad * std::cos(a), cy + rad * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace engine
