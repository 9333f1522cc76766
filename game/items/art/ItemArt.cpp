/*
 * Paints the effect sprites with cairo. The functions keep no state of their own: sizes are
 * fractions of the box, so shapes scale with it, and later shapes cover earlier ones. Cairo's fill
 * and stroke consume the current path, which is why a shape that needs both uses fill_preserve
 * first. A pattern set as source is held by the context, so the creator's reference can be dropped
 * after painting. Source, line width and caps stay changed on the context after a call, so callers
 * must not rely on earlier values.
 */
#include "game/items/art/ItemArt.h"

#include <cmath>
#include <initializer_list>

#include "engine/render/CairoPaths.h"

namespace ItemArt {

namespace {
constexpr double PI = 3.14159265358979;

// Fills a disc whose alpha runs from a0 at the centre to a1 at the rim. The red component is named
// red because r is the radius.
void Radial(cairo_t* cr, double cx, double cy, double r, double red, double g, double b, double a0, double a1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, red, g, b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, red, g, b, a1);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}
}  // namespace

void DrawGlow(cairo_t* cr, double w, double h, double r, double g, double b) {
    const double cx = w / 2, cy = h / 2, rr = std::fmin(w, h) / 2;
    // The gradient starts at 0.3 of the radius, and cairo pads gradients by default, so the core
    // inside it is evenly bright. The core colour is the tint times 1.4, capped at 1: 0.5 becomes
    // 0.7, 0.8 becomes 1.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, rr * 0.3, cx, cy, rr);
    cairo_pattern_add_color_stop_rgba(p, 0, std::fmin(1, r * 1.4), std::fmin(1, g * 1.4), std::fmin(1, b * 1.4), 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, r, g, b, 0);
    cairo_arc(cr, cx, cy, rr, 0, 2 * PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void DrawHitBurst(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) / 2;
    Radial(cr, cx, cy, r * 0.6, 1, 1, 0.85, 0.9, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Ten stars 36 degrees apart; an even count keeps large orange and small pale ones alternating
    // right round the ring.
    for (int i = 0; i < 10; ++i) {
        const double a = i * PI / 5 + 0.2;
        const double x = cx + std::cos(a) * r * 0.72, y = cy + std::sin(a) * r * 0.72;
        engine::StarPath(cr, x, y, r * (i % 2 ? 0.14 : 0.2), r * 0.06);
        cairo_set_source_rgba(cr, 1, i % 2 ? 0.95 : 0.8, i % 2 ? 0.7 : 0.3, 1);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
}

void DrawTrail(cairo_t* cr, double w, double h) {
    // The streak narrows toward the top; its colour runs from white-hot to a thin red smoke.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h, 0, 0);
    // Offset 0 is the bottom, since the gradient line runs from y = h to 0.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.8, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 0.7, 0.15, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.85, 0.2, 0.05, 0.4);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.4, 0.1, 0.1, 0);
    cairo_move_to(cr, w * 0.5, 0);
    // The second curve mirrors the first about the middle (0.62 and 0.38, 0.95 and 0.05), giving a
    // closed shape with a point at both ends.
    cairo_curve_to(cr, w * 0.62, h * 0.4, w * 0.95, h * 0.8, w * 0.5, h);
    cairo_curve_to(cr, w * 0.05, h * 0.8, w * 0.38, h * 0.4, w * 0.5, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void DrawSmoke(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) / 2;
    // Columns are x offset, y offset and radius as fractions of r; the second puff spans from -0.7
    // r to 0 across.
    const double puffs[6][3] = {{0, 0, 0.5}, {-0.35, 0.1, 0.35}, {0.35, 0.12, 0.35}, {-0.15, -0.3, 0.32}, {0.2, -0.28, 0.3}, {0, 0.3, 0.3}};
    for (auto& p : puffs) Radial(cr, cx + p[0] * r, cy + p[1] * r, p[2] * r, 0.25, 0.22, 0.25, 0.75, 0);
    for (int i = 0; i < 7; ++i) {
        // Steps of 0.9 radian put the seventh ember at 5.4, which leaves about 0.88 to the full
        // turn, so the spacing looks even.
        const double a = i * 0.9;
        cairo_arc(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.5, r * 0.04, 0, 2 * PI);
        cairo_set_source_rgba(cr, 1, 0.6, 0.15, 0.9);
        cairo_fill(cr);
    }
}

void DrawHammer(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    // Handle: wood, from the bottom centre up to the head.
    engine::RoundedRectPath(cr, cx - w * 0.07, h * 0.28, w * 0.14, h * 0.7, w * 0.06);
    cairo_pattern_t* wood = cairo_pattern_create_linear(cx - w * 0.07, 0, cx + w * 0.07, 0);
    cairo_pattern_add_color_stop_rgb(wood, 0, 0.75, 0.48, 0.22);
    cairo_pattern_add_color_stop_rgb(wood, 1, 0.45, 0.25, 0.1);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    // Head: a gold-banded steel block.
    engine::RoundedRectPath(cr, w * 0.08, h * 0.04, w * 0.84, h * 0.27, h * 0.05);
    // The gradient spans the head's own height, 0.04 h to 0.31 h. The handle starts at 0.28 h, so
    // the head painted over it hides the joint.
    cairo_pattern_t* steel = cairo_pattern_create_linear(0, h * 0.04, 0, h * 0.31);
    cairo_pattern_add_color_stop_rgb(steel, 0, 0.9, 0.92, 0.98);
    cairo_pattern_add_color_stop_rgb(steel, 0.5, 0.55, 0.58, 0.68);
    cairo_pattern_add_color_stop_rgb(steel, 1, 0.3, 0.32, 0.4);
    cairo_set_source(cr, steel);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(steel);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.22);
    cairo_set_line_width(cr, w * 0.025);
    cairo_stroke(cr);
    // Painted after the outline, so the bands cover it where they cross.
    for (double x : {w * 0.24, w * 0.76}) {
        cairo_rectangle(cr, x - w * 0.04, h * 0.04, w * 0.08, h * 0.27);
        cairo_set_source_rgb(cr, 1, 0.78, 0.2);
        cairo_fill(cr);
    }
}

void DrawShock(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) / 2;
    Radial(cr, cx, cy, r * 0.5, 1, 1, 1, 0.7, 0);
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * PI);
    cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.95);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    // The eight spokes gather in one path and share a single stroke. They end at 0.62 r, short of
    // the ring's inner edge at 0.74 r.
    for (int i = 0; i < 8; ++i) {
        const double a = i * PI / 4;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.35, cy + std::sin(a) * r * 0.35);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62);
    }
    cairo_set_line_width(cr, r * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void DrawRuby(cairo_t* cr, double w, double h, double sparkle) {
    const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) * 0.42;
    // The halo's radius is 1.15 times 0.42, about 0.48 of the shorter side, so it just fits the
    // box.
    Radial(cr, cx, cy, r * 1.15, 1, 0.3, 0.4, 0.45 + 0.3 * sparkle, 0);
    // A brilliant seen from above: crown facets over a pointed pavilion.
    const double top = cy - r * 0.62, girdle = cy - r * 0.2, tip = cy + r * 0.95;
    cairo_move_to(cr, cx - r * 0.55, top);
    cairo_line_to(cr, cx + r * 0.55, top);
    cairo_line_to(cr, cx + r, girdle);
    cairo_line_to(cr, cx, tip);
    cairo_line_to(cr, cx - r, girdle);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, top, cx + r, tip);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.45, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.88, 0.08, 0.22);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.0, 0.1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgb(cr, 0.4, 0.0, 0.08);
    cairo_set_line_width(cr, r * 0.06);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 0.8, 0.85, 0.75);
    cairo_set_line_width(cr, r * 0.04);
    cairo_move_to(cr, cx - r, girdle);
    cairo_line_to(cr, cx + r, girdle);
    // move_to starts a second strand, so the girdle line and the zigzag through the tip are
    // stroked together without a line between them.
    cairo_move_to(cr, cx - r * 0.55, top);
    cairo_line_to(cr, cx - r * 0.25, girdle);
    cairo_line_to(cr, cx, tip);
    cairo_line_to(cr, cx + r * 0.25, girdle);
    cairo_line_to(cr, cx + r * 0.55, top);
    cairo_stroke(cr);
    // At sparkle 0.5 the star's size is 0.275 r and its alpha 0.8; the halo's alpha is then 0.6.
    engine::StarPath(cr, cx - r * 0.35, top + r * 0.2, r * (0.2 + 0.15 * sparkle), r * 0.06);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6 + 0.4 * sparkle);
    cairo_fill(cr);
}

void DrawShard(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) * 0.4;
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r * 0.8, cy);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx - r * 0.8, cy);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.15, 0.3);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.75, 0.8);
    cairo_set_line_width(cr, r * 0.15);
    cairo_stroke(cr);
}

void DrawMeterGlass(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) * 0.45;
    // A shadow 0.06 r lower than the glass; 1.06 times 0.45 is 0.477 of the shorter side, still
    // inside the box.
    cairo_arc(cr, cx, cy + r * 0.06, r, 0, 2 * PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_set_source_rgba(cr, 0.12, 0.06, 0.25, 0.85);
    cairo_fill(cr);
}

void DrawMeterFill(cairo_t* cr, double w, double h) {
    // A glowing liquid filling the glass; the charge shows it from the bottom up.
    const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) * 0.45;
    // Nine tenths of the glass radius, so a rim of glass stays visible when both are drawn at the
    // same size.
    cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * PI);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy + r, 0, cy - r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.35, 0.05);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 1, 0.7, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.95, 0.55);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void DrawMeterGlow(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.4, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.3, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.5, 0.05, 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Twelve rays, 30 degrees apart, end at 0.95 r; the round cap adds 0.025 r, which stays inside
    // the box.
    for (int i = 0; i < 12; ++i) {
        const double a = i * PI / 6;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.95, cy + std::sin(a) * r * 0.95);
    }
    cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.8);
    cairo_set_line_width(cr, r * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace ItemArt
