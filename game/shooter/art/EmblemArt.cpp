/*
 * Draws the pictures of the player's aids as vector shapes, and the two backings they appear on.
 * Tint gives each emblem its base colour, from which Disc and Bubble derive their highlights and
 * dark rims. Draw paints the bare emblem; Bubble calls it between its orb and its gloss, whereas
 * Disc paints only the backing and leaves the emblem to its caller. Everything scales with the
 * radius or box passed in.
 */
#include "game/shooter/art/EmblemArt.h"

#include <cmath>

#include "engine/render/CairoPaths.h"

namespace EmblemArt {

namespace {

constexpr double PI = 3.14159265358979;

void Rgb(cairo_t* cr, double r, double g, double b) { cairo_set_source_rgb(cr, r, g, b); }

// A black bomb with a lit fuse, the body centred on (x, y).
void BombShape(cairo_t* cr, double x, double y, double r) {
    // Fuse and spark rise far above the body: the spark's centre is 1.66 r up and 1.18 r to the
    // right. A caller has to allow for that, as Draw does by passing a reduced radius and moving
    // the single bomb down and left.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.55, 0.62);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.14, 0.14, 0.17);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.03, 0.03, 0.05);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The neck's lower edge, at 0.7 r above the centre, overlaps the body, so no gap shows between
    // them.
    cairo_rectangle(cr, x + r * 0.35, y - r * 1.05, r * 0.42, r * 0.35);
    Rgb(cr, 0.35, 0.35, 0.4);
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.16);
    cairo_move_to(cr, x + r * 0.56, y - r * 1.05);
    cairo_curve_to(cr, x + r * 0.7, y - r * 1.5, x + r * 1.05, y - r * 1.35, x + r * 1.15, y - r * 1.6);
    Rgb(cr, 0.85, 0.7, 0.45);
    cairo_stroke(cr);
    // The spark.
    engine::StarPath(cr, x + r * 1.18, y - r * 1.66, r * 0.42, r * 0.16);
    Rgb(cr, 1, 0.85, 0.2);
    cairo_fill(cr);
}

// Only lays down the closed outline, 2 r tall and about r wide; the caller chooses the colour and
// fills it.
void Lightning(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx + r * 0.15, cy - r);
    cairo_line_to(cr, cx - r * 0.45, cy + r * 0.1);
    cairo_line_to(cr, cx - r * 0.02, cy + r * 0.1);
    cairo_line_to(cr, cx - r * 0.2, cy + r);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.2);
    cairo_line_to(cr, cx + r * 0.05, cy - r * 0.2);
    cairo_close_path(cr);
}

}  // namespace

// The enum value is the row index, so the rows must stay in the order of Emblem: Laser has value 6
// and reads the seventh row. A new enumerator needs a row at the same position.
void Tint(Emblem e, double rgb[3]) {
    static const double t[10][3] = {
        {0.85, 0.3, 0.2},   // rain bomb
        {0.3, 0.3, 0.35},   // bomb
        {0.6, 0.3, 0.85},   // multi-colour
        {0.2, 0.65, 0.7},   // colour
        {0.25, 0.6, 0.3},   // backward
        {0.15, 0.45, 0.9},  // arrow
        {0.9, 0.2, 0.45},   // laser
        {0.35, 0.7, 0.95},  // pause
        {0.95, 0.7, 0.15},  // coin
        {0.95, 0.55, 0.1},  // ultimate
    };
    const double* c = t[static_cast<int>(e)];
    rgb[0] = c[0];
    rgb[1] = c[1];
    rgb[2] = c[2];
}

// Save and restore keep the caps, joins, widths and colours set here from reaching the caller. The
// current path is not part of that state, so each case has to end by filling or stroking what it
// built, and the caller should come in with an empty path; otherwise the first arc of the coin or
// the stopwatch would be joined to it.
void Draw(cairo_t* cr, double cx, double cy, double r, Emblem e) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, r * 0.22);
    switch (e) {
        case Emblem::RainBomb:  // three bombs falling on a slant
            // The body centres land at 0.82 r left, 0.1 r left and 0.62 r right, the middle one
            // raised.
            for (int i = -1; i <= 1; ++i) BombShape(cr, cx + i * r * 0.72 - r * 0.1, cy + (i == 0 ? -r * 0.25 : r * 0.3), r * 0.3);
            break;
        case Emblem::Bomb: BombShape(cr, cx - r * 0.12, cy + r * 0.18, r * 0.72); break;
        case Emblem::MultiColor: {
            static const double c[4][3] = {{0.95, 0.2, 0.2}, {1, 0.85, 0.1}, {0.2, 0.5, 1}, {0.2, 0.8, 0.3}};
            for (int i = 0; i < 4; ++i) {
                // Starting at the centre makes each quarter a wedge rather than a segment. Angles
                // grow clockwise on screen because y points down, so the first colour fills the
                // lower right.
                cairo_move_to(cr, cx, cy);
                cairo_arc(cr, cx, cy, r * 0.85, i * PI / 2, (i + 1) * PI / 2);
                cairo_close_path(cr);
                Rgb(cr, c[i][0], c[i][1], c[i][2]);
                cairo_fill(cr);
            }
            cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * PI);
            Rgb(cr, 1, 1, 1);
            cairo_set_line_width(cr, r * 0.1);
            cairo_stroke(cr);
            break;
        }
        case Emblem::Color:  // a swirl
            Rgb(cr, 1, 1, 1);
            // The radius grows with the angle over two turns, from 0.1 r to about 0.97 r at the
            // last step, a = 12.4. The test for zero is exact, as the first pass uses the initial
            // value itself.
            for (double a = 0; a < 4 * PI; a += 0.2) {
                double rr = r * 0.1 + r * 0.07 * a;
                if (a == 0) cairo_move_to(cr, cx + rr, cy);
                else cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
            }
            cairo_stroke(cr);
            break;
        case Emblem::Backward:  // a curved arrow turning back
            Rgb(cr, 1, 1, 1);
            // The end angle is larger than the start, so cairo takes a full turn off it: the arc
            // runs from -0.2 to about -2.54, which leads over the top from right to left.
            cairo_arc_negative(cr, cx, cy, r * 0.75, -0.2, PI + 0.6);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - r * 1.05, cy - r * 0.05);
            cairo_line_to(cr, cx - r * 0.62, cy + r * 0.55);
            cairo_line_to(cr, cx - r * 0.2, cy + r * 0.0);
            cairo_stroke(cr);
            break;
        case Emblem::Arrow:  // one straight arrow, point up
            Rgb(cr, 1, 1, 1);
            cairo_move_to(cr, cx, cy + r * 0.9);
            // The shaft stops at 0.55 r, inside the head that spans 0.3 r to 0.95 r, so its round
            // cap stays hidden.
            cairo_line_to(cr, cx, cy - r * 0.55);
            cairo_stroke(cr);
            cairo_move_to(cr, cx, cy - r * 0.95);
            cairo_line_to(cr, cx - r * 0.5, cy - r * 0.3);
            cairo_line_to(cr, cx + r * 0.5, cy - r * 0.3);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_move_to(cr, cx - r * 0.35, cy + r * 0.95);
            cairo_line_to(cr, cx, cy + r * 0.6);
            cairo_line_to(cr, cx + r * 0.35, cy + r * 0.95);
            cairo_set_line_width(cr, r * 0.16);
            cairo_stroke(cr);
            break;
        case Emblem::Laser:  // two beams with a bright core
            // The step of 2 skips the middle and gives i = -1 and 1. Stroking uses up the path, so
            // each beam is laid out twice, first wide and translucent, then narrow and white.
            for (int i = -1; i <= 1; i += 2) {
                double x = cx + i * r * 0.32;
                cairo_move_to(cr, x, cy - r * 0.9);
                cairo_line_to(cr, x, cy + r * 0.9);
                cairo_set_source_rgba(cr, 1, 0.5, 0.6, 0.6);
                cairo_set_line_width(cr, r * 0.36);
                cairo_stroke(cr);
                cairo_move_to(cr, x, cy - r * 0.9);
                cairo_line_to(cr, x, cy + r * 0.9);
                Rgb(cr, 1, 1, 1);
                cairo_set_line_width(cr, r * 0.14);
                cairo_stroke(cr);
            }
            break;
        case Emblem::Pause: {  // a stopwatch
            // The face sits 0.12 r low to leave room for the crown above it, and both hands start
            // from that same shifted centre.
            cairo_arc(cr, cx, cy + r * 0.12, r * 0.72, 0, 2 * PI);
            Rgb(cr, 1, 1, 1);
            cairo_fill_preserve(cr);
            Rgb(cr, 0.1, 0.25, 0.45);
            cairo_set_line_width(cr, r * 0.12);
            cairo_stroke(cr);
            cairo_rectangle(cr, cx - r * 0.16, cy - r * 0.88, r * 0.32, r * 0.22);
            Rgb(cr, 1, 1, 1);
            cairo_fill(cr);
            cairo_set_line_width(cr, r * 0.13);
            Rgb(cr, 0.1, 0.25, 0.45);
            cairo_move_to(cr, cx, cy + r * 0.12);
            cairo_line_to(cr, cx, cy - r * 0.38);
            cairo_move_to(cr, cx, cy + r * 0.12);
            cairo_line_to(cr, cx + r * 0.34, cy + r * 0.3);
            cairo_stroke(cr);
            break;
        }
        case Emblem::Coin: {  // a gold coin with a ruby set in it
            cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * PI);
            cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r * 0.85);
            cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.97, 0.6);
            cairo_pattern_add_color_stop_rgb(g, 0.7, 1, 0.75, 0.15);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.42, 0.05);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * PI);
            Rgb(cr, 0.7, 0.45, 0.05);
            cairo_set_line_width(cr, r * 0.08);
            cairo_stroke(cr);
            cairo_move_to(cr, cx, cy - r * 0.42);
            cairo_line_to(cr, cx + r * 0.36, cy - r * 0.08);
            cairo_line_to(cr, cx, cy + r * 0.42);
            cairo_line_to(cr, cx - r * 0.36, cy - r * 0.08);
            cairo_close_path(cr);
            Rgb(cr, 0.9, 0.1, 0.25);
            cairo_fill(cr);
            break;
        }
        case Emblem::Ultimate:  // a bolt in a star
            // The bolt's 0.6 r keeps it well short of the star's tips at 0.95 r.
            engine::StarPath(cr, cx, cy, r * 0.95, r * 0.5);
            cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.9);
            cairo_fill(cr);
            Lightning(cr, cx, cy, r * 0.6);
            Rgb(cr, 0.85, 0.3, 0.05);
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

void Disc(cairo_t* cr, double cx, double cy, double r, Emblem e) {
    double t[3];
    Tint(e, t);
    cairo_arc(cr, cx, cy + r * 0.08, r, 0, 2 * PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
    // Highlights are capped at 1: the ultimate's tint (0.95, 0.55, 0.1) becomes (1, 0.88, 0.16).
    cairo_pattern_add_color_stop_rgb(g, 0, std::fmin(1, t[0] * 1.6), std::fmin(1, t[1] * 1.6), std::fmin(1, t[2] * 1.6));
    cairo_pattern_add_color_stop_rgb(g, 0.7, t[0], t[1], t[2]);
    cairo_pattern_add_color_stop_rgb(g, 1, t[0] * 0.5, t[1] * 0.5, t[2] * 0.5);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_set_source(cr, g);
    // Keeps the circle for the gold rim, which straddles the edge and reaches 1.04 r.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Rgb(cr, 1, 0.9, 0.6);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
}

void Bubble(cairo_t* cr, double w, double h, Emblem e) {
    double t[3];
    Tint(e, t);
    // The 0.4 leaves space for the halo: in a box of 100 the orb's radius is 40 and the halo fades
    // to nothing at 52.
    const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) * 0.4;
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r * 0.7, cx, cy, r * 1.3);
    cairo_pattern_add_color_stop_rgba(halo, 0, t[0], t[1], t[2], 0.7);
    cairo_pattern_add_color_stop_rgba(halo, 1, t[0], t[1], t[2], 0);
    cairo_arc(cr, cx, cy, r * 1.3, 0, 2 * PI);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    // The orb: deep at the rim, light in the middle, so the emblem reads.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, std::fmin(1, t[0] * 1.5), std::fmin(1, t[1] * 1.5), std::fmin(1, t[2] * 1.5), 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.75, t[0], t[1], t[2], 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, t[0] * 0.45, t[1] * 0.45, t[2] * 0.45, 1);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Drawn after the orb but before the rim and gloss, so the highlight lies over the emblem as
    // if it were under glass.
    Draw(cr, cx, cy, r * 0.7, e);
    // Rim and gloss: a glass bubble, not a button.
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, r * 0.09);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.38, cy - r * 0.52);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, r * 0.36, 0, 2 * PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
}

}  // namespace EmblemArt
