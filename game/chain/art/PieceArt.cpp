/*
 * Paints the pieces of a path other than balls, and the level backgrounds. The round pieces are
 * mostly radial gradients filled into a circle, with strokes added on top; where a gradient must
 * melt into what lies beneath, its last stop has alpha 0 at the circle's own radius, so no edge
 * shows. Everything scales with the size passed in, and nothing is random: the same arguments give
 * the same picture, which is what lets a cached one stand for later draws.
 */
#include <algorithm>
#include <cmath>

#include "game/chain/art/ChainArt.h"
#include "engine/render/CairoPaths.h"

namespace {
constexpr double PI = 3.14159265358979;


// A wheel seen from above: tread stripes slide with the phase, so the wheel seems to turn.
void Wheel(cairo_t* cr, double x, double y, double w, double h, double phase) {
    engine::RoundedRectPath(cr, x, y, w, h, w * 0.3);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // Clipping also empties the path, so the stripes start from a clean one. A clip can only
    // shrink until it is restored, so without the save and restore pair all later drawing would
    // stay inside this wheel.
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 0.45, 0.45, 0.5, 0.9);
    cairo_set_line_width(cr, h * 0.08);
    double step = h / 4;
    // Stripes start one step above the wheel so that a gap never opens at the top as they slide
    // down. At phase 0.25 they have moved h / 16; at 1 fmod returns to 0, which looks the same
    // because the shift equals the stripe spacing, so the turning loops without a jump.
    for (int i = -1; i < 6; ++i) {
        double yy = y + std::fmod(phase, 1.0) * step + i * step;
        cairo_move_to(cr, x, yy);
        cairo_line_to(cr, x + w, yy);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

namespace ChainArt {

void DrawPusher(cairo_t* cr, double size, double wheelPhase) {
    double s = size;
    // Wheels go first so that the body covers their inner edges: the left pair spans 0.08 to 0.24
    // of the size and the body begins at 0.2.
    Wheel(cr, s * 0.08, s * 0.14, s * 0.16, s * 0.3, wheelPhase);
    Wheel(cr, s * 0.76, s * 0.14, s * 0.16, s * 0.3, wheelPhase);
    Wheel(cr, s * 0.08, s * 0.58, s * 0.16, s * 0.3, wheelPhase);
    Wheel(cr, s * 0.76, s * 0.58, s * 0.16, s * 0.3, wheelPhase);
    cairo_pattern_t* body = cairo_pattern_create_linear(s * 0.2, 0, s * 0.8, 0);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.55, 0.35, 0.12);
    // The light stop falls at 0.2 + 0.6 * 0.45 = 0.47 of the width, just left of the middle, and
    // makes the flat body look rounded.
    cairo_pattern_add_color_stop_rgb(body, 0.45, 0.95, 0.72, 0.3);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.55, 0.35, 0.12);
    engine::RoundedRectPath(cr, s * 0.2, s * 0.1, s * 0.6, s * 0.82, s * 0.14);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgb(cr, 0.35, 0.2, 0.05);
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
    // Windscreen at the front (up) and a pushing plate at the back.
    engine::RoundedRectPath(cr, s * 0.3, s * 0.2, s * 0.4, s * 0.18, s * 0.06);
    cairo_set_source_rgba(cr, 0.6, 0.85, 1.0, 0.9);
    cairo_fill(cr);
    cairo_rectangle(cr, s * 0.18, s * 0.86, s * 0.64, s * 0.08);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.55);
    cairo_fill(cr);
}

void DrawTrace(cairo_t* cr, double size) {
    double c = size / 2;
    // The glow reaches alpha 0 at the same radius as the filled circle.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, size * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.9, 0.5, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.3, 0);
    cairo_arc(cr, c, c, size * 0.45, 0, 2 * PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void DrawShadow(cairo_t* cr, double size, double holeX, double holeY, double holeR) {
    double c = size / 2;
    // Within 0.2 of the size the shadow keeps its full 0.45 alpha, since a gradient holds its
    // first stop inside the starting circle; from there it fades to nothing at the edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, size * 0.2, c, c, size * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_arc(cr, c, c, size * 0.5, 0, 2 * PI);
    if (holeR > 0) {
        // Starts the hole as a separate subpath, or a line would tie it to the outer circle. It is
        // traced the opposite way, so under the default winding rule the two turns cancel and the
        // inside stays unpainted. With size 100, holeX 0.1, holeY 0 and holeR 0.3 the clear disc
        // is centred at (60, 50) with radius 30.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, c + holeX * size, c + holeY * size, holeR * size, 2 * PI, 0);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void DrawIceCover(cairo_t* cr, double size, int layers) {
    // A frosted rim and cracks around a clear window: the ball's colour and symbol stay as
    // readable as on a bare ball. More layers, a wider rim and more cracks.
    const double c = size / 2, r = size * 0.49;
    // The window shrinks with each layer up to the third: one layer gives 0.68 of r, three give
    // 0.56, and a fourth adds no more width. Since r is 0.49 of the size and a ball's body 0.47,
    // the ice laps slightly over the ball.
    const double inner = r * (0.74 - 0.06 * std::min(layers, 3));
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, inner * 0.9, c, c, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.95, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.25, 0.85, 0.95, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 1, 1, 0.85);
    cairo_arc(cr, c, c, r, 0, 2 * PI);
    // Run backwards, the inner circle cuts the window out of the disc. The line joining the
    // circles is retraced when the path closes, so it encloses nothing.
    cairo_arc_negative(cr, c, c, inner * 0.9, 2 * PI, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Frost crystals sprinkled on the rim.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    for (int k = 0; k < 14; ++k) {
        // The remainders by 3 vary angle and depth without random numbers: the crystals sit 0.35,
        // 0.55 or 0.75 of the way from the window to the outer edge.
        const double ang = k * 2 * PI / 14 + 0.2 * (k % 3), d = inner + (r - inner) * (0.35 + 0.2 * (k % 3));
        cairo_arc(cr, c + std::cos(ang) * d, c + std::sin(ang) * d, size * (0.012 + 0.006 * (k % 2)), 0, 2 * PI);
        cairo_fill(cr);
    }
    // Cracks run in from the rim and stop short of the symbol.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, size * 0.022);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < 1 + layers; ++i) {
        const double ang = -PI / 4 + i * 2.1;
        cairo_move_to(cr, c + std::cos(ang) * r * 0.98, c + std::sin(ang) * r * 0.98);
        cairo_line_to(cr, c + std::cos(ang + 0.18) * r * 0.8, c + std::sin(ang + 0.18) * r * 0.8);
        cairo_line_to(cr, c + std::cos(ang - 0.05) * inner * 0.85, c + std::sin(ang - 0.05) * inner * 0.85);
        cairo_stroke(cr);
    }
    // A glint across the window, and the rim's edge.
    cairo_arc(cr, c, c, r * 0.98, 0, 2 * PI);
    cairo_set_source_rgba(cr, 0.75, 0.92, 1, 0.9);
    cairo_set_line_width(cr, size * 0.03);
    cairo_stroke(cr);
    // These angles, 198 to 261 degrees, lie at the upper left because y grows downward, the same
    // side as the highlight on the balls.
    cairo_arc(cr, c, c, inner * 0.8, PI * 1.1, PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, size * 0.025);
    cairo_stroke(cr);
}

void DrawIceBreak(cairo_t* cr, double size, int remaining) {
    double c = size / 2;
    // More ice left means more shards: 6 when none remains, 12 for three layers. They are spread
    // evenly around the circle at three distances in turn.
    int shards = 6 + 2 * remaining;
    for (int i = 0; i < shards; ++i) {
        double ang = i * 2 * PI / shards, d = size * (0.28 + 0.12 * (i % 3));
        double x = c + std::cos(ang) * d, y = c + std::sin(ang) * d, k = size * 0.06;
        cairo_move_to(cr, x + std::cos(ang) * k * 1.6, y + std::sin(ang) * k * 1.6);
        // The two rear corners lie 2.2 radians, about 126 degrees, to either side of the outward
        // direction, so each shard points away from the centre.
        cairo_line_to(cr, x + std::cos(ang + 2.2) * k, y + std::sin(ang + 2.2) * k);
        cairo_line_to(cr, x + std::cos(ang - 2.2) * k, y + std::sin(ang - 2.2) * k);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.9);
        cairo_fill(cr);
    }
}

void DrawExplosion(cairo_t* cr, double size, int colorIndex, bool fiery) {
    double c = size / 2;
    // `fiery` wins over any index. The negative case must be caught before ColorOf, which would
    // wrap -1 to orange instead of giving the white-gold flash.
    Rgb k = fiery ? Rgb{1.0, 0.5, 0.1} : colorIndex < 0 ? Rgb{1.0, 0.92, 0.6} : ColorOf(colorIndex);
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, size * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.3, k.r, k.g, k.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, k.r, k.g, k.b, 0);
    cairo_arc(cr, c, c, size * 0.5, 0, 2 * PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, size * 0.03);
    for (int i = 0; i < 10; ++i) {
        double ang = i * PI / 5 + 0.2;
        cairo_move_to(cr, c + std::cos(ang) * size * 0.2, c + std::sin(ang) * size * 0.2);
        // Rays alternate between ends at 0.38 and 0.46 of the size. Each has its own move_to, so
        // one stroke after the loop draws all ten.
        cairo_line_to(cr, c + std::cos(ang) * size * (0.38 + 0.08 * (i % 2)), c + std::sin(ang) * size * (0.38 + 0.08 * (i % 2)));
    }
    cairo_stroke(cr);
}

void DrawHole(cairo_t* cr, double size) {
    double c = size / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, size * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.05, 0.03, 0.08, 1);
    // The hole is opaque up to 0.85 of its radius, or 0.425 of the size, then fades into the
    // ground. The gold ring below covers 0.395 to 0.445 and so hides where the fade begins.
    cairo_pattern_add_color_stop_rgba(g, 0.85, 0.35, 0.25, 0.15, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.35, 0.25, 0.15, 0);
    cairo_arc(cr, c, c, size * 0.5, 0, 2 * PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, c, c, size * 0.42, 0, 2 * PI);
    cairo_set_source_rgba(cr, 0.95, 0.8, 0.4, 0.9);
    cairo_set_line_width(cr, size * 0.05);
    cairo_stroke(cr);
}

void DrawBackground(cairo_t* cr, double w, double h, const std::string& name) {
    // These colours serve QuadMeadow and any name not matched below. The names are compared as
    // literal text, so a renamed template falls back to this green without an error.
    Rgb top{0.35, 0.65, 0.45}, bottom{0.12, 0.35, 0.22}, dot{1, 1, 0.8};
    if (name == "QuadDusk") top = {0.45, 0.3, 0.6}, bottom = {0.12, 0.08, 0.25}, dot = {1, 0.85, 0.95};
    if (name == "QuadLagoon") top = {0.3, 0.65, 0.85}, bottom = {0.05, 0.22, 0.4}, dot = {0.85, 1, 1};
    if (name == "QuadDesert") top = {0.93, 0.72, 0.42}, bottom = {0.6, 0.33, 0.16}, dot = {1, 0.95, 0.75};
    if (name == "QuadForest") top = {0.2, 0.42, 0.25}, bottom = {0.05, 0.16, 0.08}, dot = {0.8, 1, 0.6};
    if (name == "QuadCandy") top = {0.98, 0.6, 0.78}, bottom = {0.62, 0.3, 0.62}, dot = {1, 1, 1};
    if (name == "QuadVolcano") top = {0.55, 0.16, 0.1}, bottom = {0.15, 0.04, 0.04}, dot = {1, 0.6, 0.2};
    if (name == "QuadGlacier") top = {0.78, 0.9, 0.98}, bottom = {0.35, 0.55, 0.75}, dot = {1, 1, 1};
    if (name == "QuadCosmos") top = {0.1, 0.08, 0.3}, bottom = {0.01, 0.01, 0.08}, dot = {0.9, 0.9, 1};
    if (name == "QuadReef") top = {0.1, 0.6, 0.65}, bottom = {0.04, 0.2, 0.35}, dot = {1, 0.8, 0.6};
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A soft scatter of light motes; positions from a fixed recurrence, not from the game's dice.
    unsigned s = 12345;
    for (int i = 0; i < 70; ++i) {
        // Unsigned arithmetic wraps on overflow by definition, so the sequence is the same on each
        // call. With a 32-bit unsigned the first value is 3554416254; shifted by 8 and cut to four
        // digits it gives 4438, so x is 0.4438 * w.
        s = s * 1103515245u + 12345u;
        double x = (s >> 8) % 10000 / 10000.0 * w;
        s = s * 1103515245u + 12345u;
        double y = (s >> 8) % 10000 / 10000.0 * h;
        // Radii take seven steps from 0.004 to about 0.0126 of the width: 4 to 12.6 pixels when w
        // is 1000.
        double r = w * (0.004 + 0.01 * ((s >> 4) % 7) / 7.0);
        cairo_arc(cr, x, y, r, 0, 2 * PI);
        cairo_set_source_rgba(cr, dot.r, dot.g, dot.b, 0.12);
        cairo_fill(cr);
    }
}

}  // namespace ChainArt
