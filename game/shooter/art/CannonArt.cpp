/*
 * Paints the cannon as two separate pictures, a round base and an upright barrel, in a chosen
 * colour scheme. Both pick a Look by number and pass its few base colours through Stop with
 * different brightness factors, which gives the metal, trim and jewel their light and dark sides.
 * Shapes are laid back to front, so the order of the blocks decides what covers what. Sizes follow
 * the box, apart from a few fixed pixel widths and offsets.
 */
#include <cmath>

#include "game/shooter/art/HudArt.h"
#include "engine/render/CairoPaths.h"

namespace {

constexpr double PI = 3.14159265358979;

struct Look {
    double metal[3];   // body colour
    double trim[3];    // rings and rivets
    double gem[3];     // the jewel on the base
};

const Look kLooks[HudArt::LOOKS] = {
    {{0.72, 0.42, 0.16}, {0.98, 0.80, 0.30}, {0.95, 0.18, 0.25}},  // bronze and gold
    {{0.40, 0.50, 0.62}, {0.80, 0.90, 1.00}, {0.20, 0.65, 1.00}},  // steel and ice
    {{0.14, 0.52, 0.40}, {0.95, 0.85, 0.45}, {0.72, 0.30, 0.95}},  // jade and amethyst
};

// Looks count from 1, and the second modulo brings negative remainders back into range: look 1
// takes the first row, while 0 wraps to the last.
const Look& LookOf(int look) { return kLooks[((look - 1) % HudArt::LOOKS + HudArt::LOOKS) % HudArt::LOOKS]; }

void Stop(cairo_pattern_t* p, double at, const double c[3], double k, double a = 1) {
    cairo_pattern_add_color_stop_rgba(p, at, std::fmin(1, c[0] * k), std::fmin(1, c[1] * k), std::fmin(1, c[2] * k), a);
}


}  // namespace

namespace HudArt {

void DrawCannonBase(cairo_t* cr, double w, double h, int look) {
    const Look& L = LookOf(look);
    double cx = w / 2, cy = h / 2, r = std::fmin(w, h) * 0.46;
    // Soft drop shadow.
    cairo_pattern_t* sh = cairo_pattern_create_radial(cx, cy + r * 0.12, r * 0.6, cx, cy + r * 0.12, r * 1.08);
    cairo_pattern_add_color_stop_rgba(sh, 0, 0, 0, 0, 0.45);
    // Fully transparent at the same radius as the arc below, so the shadow has no visible edge.
    cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0);
    cairo_arc(cr, cx, cy + r * 0.12, r * 1.08, 0, 2 * PI);
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    // The context keeps its own reference to the source, so the pattern can be released after each
    // fill.
    cairo_pattern_destroy(sh);
    // Outer trim ring.
    cairo_pattern_t* ring = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    Stop(ring, 0, L.trim, 1.15);
    Stop(ring, 0.5, L.trim, 0.8);
    Stop(ring, 1, L.trim, 0.45);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    // Metal dome.
    double r2 = r * 0.84;
    // The inner circle sits up and to the left of the centre, which puts the light there; the
    // other gradients on this base follow the same direction.
    cairo_pattern_t* dome = cairo_pattern_create_radial(cx - r2 * 0.3, cy - r2 * 0.35, r2 * 0.1, cx, cy, r2);
    Stop(dome, 0, L.metal, 1.9);
    Stop(dome, 0.5, L.metal, 1.0);
    Stop(dome, 1, L.metal, 0.45);
    cairo_arc(cr, cx, cy, r2, 0, 2 * PI);
    cairo_set_source(cr, dome);
    cairo_fill(cr);
    cairo_pattern_destroy(dome);
    // Rivets around the rim.
    for (int i = 0; i < 12; ++i) {
        // Twelve rivets stand 30 degrees apart at 0.92 r, the middle of the trim left visible
        // between the dome's edge at 0.84 r and the rim at r.
        double a = i * PI / 6, rx = cx + std::cos(a) * r * 0.92, ry = cy + std::sin(a) * r * 0.92;
        cairo_pattern_t* rv = cairo_pattern_create_radial(rx - 1.5, ry - 1.5, 0.5, rx, ry, r * 0.06);
        Stop(rv, 0, L.trim, 1.4);
        Stop(rv, 1, L.trim, 0.5);
        cairo_arc(cr, rx, ry, r * 0.055, 0, 2 * PI);
        cairo_set_source(cr, rv);
        cairo_fill(cr);
        cairo_pattern_destroy(rv);
    }
    // Inner groove and the jewel at the pivot.
    cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    cairo_pattern_t* gem = cairo_pattern_create_radial(cx - r * 0.06, cy - r * 0.08, r * 0.02, cx, cy, r * 0.2);
    Stop(gem, 0, L.gem, 2.0);
    Stop(gem, 0.6, L.gem, 1.0);
    Stop(gem, 1, L.gem, 0.5);
    cairo_arc(cr, cx, cy, r * 0.2, 0, 2 * PI);
    cairo_set_source(cr, gem);
    cairo_fill(cr);
    cairo_pattern_destroy(gem);
    // Sheen over the dome.
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.25, cy - r * 0.42);
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, 0, 0, r * 0.42, 0, 2 * PI);
    // Path points are transformed as they are added, so the circle stays squashed to an ellipse
    // after the matrix is restored.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
}

void DrawCannonBarrel(cairo_t* cr, double w, double h, int look) {
    const Look& L = LookOf(look);
    // The barrel points up; its pivot is at the bottom centre of the box.
    double cx = w / 2;
    // In a box 100 wide the barrel is 62 at the foot and about 65.5 at the top (0.84 of topW),
    // while the muzzle ring takes the full 78 and so overhangs it.
    double bottomW = w * 0.62, topW = w * 0.78, top = h * 0.16, bottom = h * 0.98;
    cairo_pattern_t* body = cairo_pattern_create_linear(cx - topW / 2, 0, cx + topW / 2, 0);
    Stop(body, 0, L.metal, 0.45);
    Stop(body, 0.3, L.metal, 1.8);
    Stop(body, 0.55, L.metal, 1.0);
    Stop(body, 1, L.metal, 0.4);
    cairo_move_to(cr, cx - bottomW / 2, bottom);
    cairo_curve_to(cr, cx - bottomW / 2, h * 0.6, cx - topW * 0.42, h * 0.35, cx - topW * 0.42, top + h * 0.06);
    cairo_line_to(cr, cx + topW * 0.42, top + h * 0.06);
    cairo_curve_to(cr, cx + topW * 0.42, h * 0.35, cx + bottomW / 2, h * 0.6, cx + bottomW / 2, bottom);
    cairo_close_path(cr);
    cairo_set_source(cr, body);
    // The path is kept so that the dark outline follows the same edge.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_pattern_destroy(body);
    // Bands and the muzzle ring.
    auto band = [&](double y, double bw, double bh) {
        cairo_pattern_t* p = cairo_pattern_create_linear(cx - bw / 2, 0, cx + bw / 2, 0);
        Stop(p, 0, L.trim, 0.5);
        Stop(p, 0.3, L.trim, 1.3);
        Stop(p, 1, L.trim, 0.45);
        engine::RoundedRectPath(cr, cx - bw / 2, y, bw, bh, bh / 2.5);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    band(h * 0.55, w * 0.7, h * 0.07);
    // This ring spans 0.16 h to 0.28 h and hides the barrel's flat upper edge at 0.22 h.
    band(top, topW, h * 0.12);
    // The bore.
    cairo_save(cr);
    cairo_translate(cr, cx, top + h * 0.02);
    cairo_scale(cr, 1, 0.28);
    cairo_arc(cr, 0, 0, topW * 0.34, 0, 2 * PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.05, 0.03, 0.02, 0.9);
    cairo_fill(cr);
}

}  // namespace HudArt
