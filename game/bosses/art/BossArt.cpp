/*
 * Draws the boss characters, their health and fuse bars and a hole glow as cairo vector art. A
 * look name is resolved to a row of colours and a shape number, and that number steers the body
 * outline, the details, the limbs and the face. DrawBody paints either the body or one limb, while
 * DrawFace paints eyes and mouth for a mood, so the two can be layered or redrawn separately.
 * Coordinates are mostly fractions of the given width and height, with y growing downward. The
 * helpers pass work along through cairo's current path, which makes their call order matter.
 */
#include "game/bosses/art/BossArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CairoPaths.h"

namespace {
constexpr double PI = 3.14159265358979;

// Channels run from 0 to 1, as cairo expects.
struct Rgb {
    double r, g, b;
};

// body is the main fill, dark serves outlines and markings, belly is the lighter accent for the
// stomach patch, the skull's teeth and the hands, and eye colours the iris or lens.
struct LookDef {
    const char* name;
    Rgb body, dark, belly, eye;
    // The value 8 is also in use, for the turret. It shares the drone's round hull and single
    // lens, but gets no rivets and has ordinary limbs.
    int shape;  // 0 blob, 1 horned imp, 2 skull, 3 ice golem, 4 ghost, 5 storm cloud, 6 pharaoh, 7 drone
};

// The first row doubles as the fallback for unknown names, and the row order is the order Looks()
// reports.
const LookDef kLooks[] = {
    {"slime", {0.35, 0.85, 0.35}, {0.1, 0.45, 0.15}, {0.75, 1.0, 0.6}, {0.1, 0.2, 0.1}, 0},
    {"imp", {0.62, 0.3, 0.85}, {0.3, 0.1, 0.45}, {0.9, 0.7, 1.0}, {1.0, 0.85, 0.2}, 1},
    {"skull", {0.93, 0.9, 0.82}, {0.45, 0.4, 0.35}, {1.0, 1.0, 0.95}, {0.9, 0.15, 0.1}, 2},
    {"golem", {0.55, 0.8, 1.0}, {0.15, 0.35, 0.65}, {0.9, 0.97, 1.0}, {0.05, 0.25, 0.6}, 3},
    {"ghost", {0.88, 0.92, 1.0}, {0.45, 0.5, 0.7}, {1.0, 1.0, 1.0}, {0.2, 0.1, 0.4}, 4},
    {"storm", {0.45, 0.5, 0.65}, {0.18, 0.2, 0.3}, {0.7, 0.75, 0.9}, {1.0, 0.95, 0.3}, 5},
    {"pharaoh", {0.95, 0.75, 0.25}, {0.2, 0.3, 0.7}, {1.0, 0.9, 0.55}, {0.1, 0.1, 0.2}, 6},
    {"drone", {0.75, 0.3, 0.25}, {0.3, 0.12, 0.1}, {0.95, 0.6, 0.4}, {0.2, 0.9, 1.0}, 7},
    {"turret", {0.5, 0.55, 0.6}, {0.2, 0.22, 0.26}, {0.75, 0.8, 0.85}, {1.0, 0.4, 0.2}, 8},
};

// An unknown name yields the first row instead of an error; IsLook tells the two cases apart. The
// reference points into the static table, so it stays valid.
const LookDef& Find(const std::string& look) {
    for (const LookDef& l : kLooks)
        if (look == l.name) return l;
    return kLooks[0];
}

void Src(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// A glossy radial fill of the current path, light from the upper left.
void Gloss(cairo_t* cr, double cx, double cy, double r, Rgb light, Rgb base) {
    // For r = 100 the highlight is a circle of radius 10, placed 35 left of and 40 above the
    // centre, and the gradient ends at radius 110. The base colour is reached at 55% of the way
    // and darkens to 60% of itself at the rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.1);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, base.r * 0.6, base.g * 0.6, base.b * 0.6);
    cairo_set_source(cr, p);
    // Keeps the path, so that Outline can stroke the same shape afterwards.
    cairo_fill_preserve(cr);
    // Drops only the creator's reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(p);
}

// The stroke consumes the path, so this has to come after any fill of the same shape.
void Outline(cairo_t* cr, Rgb c, double width) {
    Src(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

Rgb Lighter(Rgb c, double k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k}; }

// Only builds the path and leaves it current for the caller to fill and stroke. Any path still
// pending in the context would become part of the body.
void BodyPath(cairo_t* cr, double w, double h, int shape) {
    const double cx = w / 2, cy = h * 0.55;
    switch (shape) {
        case 0: {  // blob: a wobbly dome
            cairo_move_to(cr, w * 0.1, h * 0.88);
            cairo_curve_to(cr, w * 0.02, h * 0.4, w * 0.25, h * 0.12, cx, h * 0.12);
            cairo_curve_to(cr, w * 0.75, h * 0.12, w * 0.98, h * 0.4, w * 0.9, h * 0.88);
            cairo_curve_to(cr, w * 0.7, h * 0.96, w * 0.3, h * 0.96, w * 0.1, h * 0.88);
            cairo_close_path(cr);
            break;
        }
        case 2: {  // skull: a cranium over a jaw
            // Sweeps 252 degrees over the top, from lower left to lower right. The open part at
            // the bottom is closed by the jaw lines.
            cairo_arc(cr, cx, h * 0.45, w * 0.38, PI * 0.8, PI * 2.2);
            cairo_line_to(cr, w * 0.72, h * 0.9);
            cairo_line_to(cr, w * 0.28, h * 0.9);
            cairo_close_path(cr);
            break;
        }
        case 3: {  // ice golem: a faceted crystal block
            cairo_move_to(cr, w * 0.5, h * 0.06);
            cairo_line_to(cr, w * 0.85, h * 0.25);
            cairo_line_to(cr, w * 0.9, h * 0.75);
            cairo_line_to(cr, w * 0.6, h * 0.95);
            cairo_line_to(cr, w * 0.4, h * 0.95);
            cairo_line_to(cr, w * 0.1, h * 0.75);
            cairo_line_to(cr, w * 0.15, h * 0.25);
            cairo_close_path(cr);
            break;
        }
        case 4: {  // ghost: a dome with a wavy hem
            cairo_move_to(cr, w * 0.12, h * 0.85);
            cairo_line_to(cr, w * 0.12, h * 0.45);
            // The upper half circle spans 0.5 - 0.38 = 0.12 to 0.88 of the width, so it meets both
            // straight sides exactly.
            cairo_arc(cr, cx, h * 0.45, w * 0.38, PI, 2 * PI);
            cairo_line_to(cr, w * 0.88, h * 0.85);
            // Four scallops of 0.19 w run from right to left: 0.88 - 4 * 0.19 = 0.12, which is
            // where the path began. Changing the count or the width needs the other adjusted too.
            for (int i = 0; i < 4; ++i) {
                double x0 = w * (0.88 - 0.19 * i), x1 = x0 - w * 0.19;
                cairo_curve_to(cr, x0 - w * 0.05, h * 0.97, x1 + w * 0.05, h * 0.97, x1, h * 0.85);
            }
            cairo_close_path(cr);
            break;
        }
        case 5: {  // storm cloud: puffs
            // Without a new sub-path, cairo would join the previous end point to the start of the
            // next arc with a straight line. The puffs overlap and fill as one mass, but the
            // outline still traces the inner arcs, which gives the cloud its folds.
            cairo_new_sub_path(cr);
            cairo_arc(cr, w * 0.3, h * 0.58, w * 0.22, 0, 2 * PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, w * 0.55, h * 0.42, w * 0.28, 0, 2 * PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, w * 0.74, h * 0.62, w * 0.2, 0, 2 * PI);
            cairo_new_sub_path(cr);
            engine::RoundedRectPath(cr, w * 0.12, h * 0.55, w * 0.78, h * 0.28, h * 0.12);
            break;
        }
        case 6: {  // pharaoh: headdress flaring to the shoulders
            cairo_move_to(cr, w * 0.5, h * 0.08);
            cairo_curve_to(cr, w * 0.8, h * 0.08, w * 0.85, h * 0.3, w * 0.92, h * 0.9);
            cairo_line_to(cr, w * 0.08, h * 0.9);
            cairo_curve_to(cr, w * 0.15, h * 0.3, w * 0.2, h * 0.08, w * 0.5, h * 0.08);
            cairo_close_path(cr);
            break;
        }
        case 7:    // drone: a round hull
        case 8: {  // turret: a round base
            cairo_arc(cr, cx, cy, w * 0.36, 0, 2 * PI);
            break;
        }
        // Shape 1 has no case of its own and arrives here, as would any number not listed above.
        default: {  // imp: a round body with a pointed crown
            cairo_move_to(cr, w * 0.18, h * 0.3);
            cairo_line_to(cr, w * 0.3, h * 0.04);
            cairo_line_to(cr, w * 0.4, h * 0.2);
            cairo_line_to(cr, w * 0.6, h * 0.2);
            cairo_line_to(cr, w * 0.7, h * 0.04);
            cairo_line_to(cr, w * 0.82, h * 0.3);
            cairo_curve_to(cr, w * 0.98, h * 0.5, w * 0.92, h * 0.92, w * 0.5, h * 0.92);
            cairo_curve_to(cr, w * 0.08, h * 0.92, w * 0.02, h * 0.5, w * 0.18, h * 0.3);
            cairo_close_path(cr);
            break;
        }
    }
}

// Painted over the finished body. Shapes without a case, such as the imp, ghost and turret, get
// nothing extra. Line widths and small radii use the shorter side, so they don't swell on a
// stretched canvas.
void Details(cairo_t* cr, double w, double h, const LookDef& l) {
    const double s = std::min(w, h);
    switch (l.shape) {
        case 0:  // a shine and two antennae bobbles
            cairo_arc(cr, w * 0.3, h * 0.3, s * 0.07, 0, 2 * PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
            cairo_fill(cr);
            break;
        case 2:  // cracks and teeth
            cairo_move_to(cr, w * 0.62, h * 0.12);
            cairo_line_to(cr, w * 0.58, h * 0.22);
            cairo_line_to(cr, w * 0.64, h * 0.28);
            Outline(cr, l.dark, s * 0.015);
            // The teeth start at 0.31 w and repeat every 0.077 w with a width of 0.06 w, leaving
            // narrow gaps. The last one ends at 0.678 w, inside the jaw's edge at 0.72 w.
            for (int i = 0; i < 5; ++i) {
                engine::RoundedRectPath(cr, w * (0.31 + 0.077 * i), h * 0.8, w * 0.06, h * 0.09, s * 0.01);
                Src(cr, l.belly);
                cairo_fill_preserve(cr);
                Outline(cr, l.dark, s * 0.008);
            }
            break;
        case 3:  // facets
            cairo_move_to(cr, w * 0.5, h * 0.06);
            cairo_line_to(cr, w * 0.45, h * 0.4);
            cairo_line_to(cr, w * 0.15, h * 0.25);
            // Starts again at the inner corner, so both facet lines meet there and share one
            // stroke.
            cairo_move_to(cr, w * 0.45, h * 0.4);
            cairo_line_to(cr, w * 0.85, h * 0.25);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
            cairo_set_line_width(cr, s * 0.015);
            cairo_stroke(cr);
            break;
        case 5:  // a lightning bolt below
            cairo_move_to(cr, w * 0.52, h * 0.78);
            cairo_line_to(cr, w * 0.42, h * 0.92);
            cairo_line_to(cr, w * 0.52, h * 0.9);
            cairo_line_to(cr, w * 0.46, h * 1.0);
            cairo_line_to(cr, w * 0.62, h * 0.84);
            cairo_line_to(cr, w * 0.52, h * 0.86);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 1, 0.9, 0.2);
            cairo_fill(cr);
            break;
        case 6:  // stripes of the headdress and a cobra crest
            // Stripes shorten as they go down: the first spans 0.14 to 0.86 of the width, the
            // fourth 0.20 to 0.80. They are collected into one path and stroked together.
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, w * (0.14 + 0.02 * i), h * (0.45 + 0.12 * i));
                cairo_line_to(cr, w * (0.86 - 0.02 * i), h * (0.45 + 0.12 * i));
            }
            Src(cr, l.dark);
            cairo_set_line_width(cr, s * 0.045);
            cairo_stroke(cr);
            cairo_arc(cr, w * 0.5, h * 0.13, s * 0.06, 0, 2 * PI);
            cairo_set_source_rgb(cr, 0.2, 0.7, 0.4);
            cairo_fill(cr);
            break;
        case 7:  // rivets and an antenna
            for (int i = 0; i < 8; ++i) {
                double a = i * PI / 4;
                // Both axes use w, so the ring stays circular when w and h differ. Its centre
                // matches the hull in BodyPath, and its radius of 0.3 w lies inside the hull's
                // 0.36 w.
                cairo_arc(cr, w / 2 + std::cos(a) * w * 0.3, h * 0.55 + std::sin(a) * w * 0.3, s * 0.018, 0, 2 * PI);
                Src(cr, l.dark);
                cairo_fill(cr);
            }
            break;
        default:
            break;
    }
}

void Limb(cairo_t* cr, double w, double h, const LookDef& l) {
    // A limb drawn pointing down from its top-centre pivot.
    const double s = std::min(w, h);
    switch (l.shape) {
        case 5:  // rain drops
            for (int i = 0; i < 3; ++i) {
                cairo_arc(cr, w * 0.5, h * (0.25 + 0.25 * i), s * 0.12, 0, 2 * PI);
                cairo_set_source_rgba(cr, 0.5, 0.75, 1, 0.9);
                cairo_fill(cr);
            }
            return;
        case 7:  // a thruster
            engine::RoundedRectPath(cr, w * 0.25, h * 0.05, w * 0.5, h * 0.55, s * 0.1);
            Src(cr, l.dark);
            cairo_fill(cr);
            cairo_move_to(cr, w * 0.3, h * 0.6);
            cairo_line_to(cr, w * 0.5, h * 0.98);
            cairo_line_to(cr, w * 0.7, h * 0.6);
            cairo_set_source_rgba(cr, 0.3, 0.8, 1, 0.85);
            cairo_fill(cr);
            return;
        default:
            break;
    }
    // The corner radius is half the arm's width, which rounds its ends. The hand is drawn second
    // so that it covers the arm's lower end.
    engine::RoundedRectPath(cr, w * 0.3, h * 0.02, w * 0.4, h * 0.7, w * 0.2);
    Gloss(cr, w * 0.5, h * 0.35, w * 0.4, Lighter(l.body, 0.4), l.body);
    Outline(cr, l.dark, s * 0.06);
    cairo_arc(cr, w * 0.5, h * 0.78, w * 0.28, 0, 2 * PI);
    Gloss(cr, w * 0.5, h * 0.78, w * 0.28, Lighter(l.belly, 0.3), l.belly);
    Outline(cr, l.dark, s * 0.06);
}

// Moods 2 and 3 share the crossed eye; any other value draws an open one.
void Eye(cairo_t* cr, double x, double y, double r, const LookDef& l, int mood) {
    if (mood == 2 || mood == 3) {  // squeezed shut or crossed out
        cairo_move_to(cr, x - r, y - r * 0.7);
        cairo_line_to(cr, x + r, y + r * 0.7);
        cairo_move_to(cr, x - r, y + r * 0.7);
        cairo_line_to(cr, x + r, y - r * 0.7);
        cairo_set_source_rgb(cr, 0.1, 0.05, 0.05);
        cairo_set_line_width(cr, r * 0.45);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        return;
    }
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.08, 0.1);
    cairo_set_line_width(cr, r * 0.18);
    cairo_stroke(cr);
    // The layers go from large to small, iris, pupil, then glint, because each is painted over the
    // one before. The glint sits at the upper left, matching the light used by Gloss.
    cairo_arc(cr, x, y + r * 0.15, r * 0.55, 0, 2 * PI);
    Src(cr, l.eye);
    cairo_fill(cr);
    cairo_arc(cr, x, y + r * 0.15, r * 0.25, 0, 2 * PI);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.2, 0, 2 * PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

}  // namespace

namespace BossArt {

const std::vector<std::string>& Looks() {
    // Built on the first call and kept for the whole run, so callers may hold on to the returned
    // reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const LookDef& l : kLooks) v.push_back(l.name);
        return v;
    }();
    return names;
}

// Lets a caller reject a name that the drawing functions would silently replace with the first
// look.
bool IsLook(const std::string& look) {
    for (const LookDef& l : kLooks)
        if (look == l.name) return true;
    return false;
}

void DrawBody(cairo_t* cr, double w, double h, const std::string& look, int part) {
    const LookDef& l = Find(look);
    // Part 0 is the body, 2 the mirrored limb, and any other value the unmirrored limb.
    if (part != 0) {
        if (part == 2) {  // the right limb mirrors the left
            // Maps x to w - x, so a point at 0.3 w lands at 0.7 w. The flip remains in the context
            // after returning; a caller that goes on drawing has to save and restore around this
            // call.
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        Limb(cr, w, h, l);
        return;
    }
    const double s = std::min(w, h);
    // A soft shadow under the character, then the body with a glossy light.
    cairo_save(cr);
    // The ellipse is a unit circle under a scaled matrix. The path is already fixed when the
    // matrix is restored, so the fill keeps the stretched shape: at 200 by 100 it is 80 by 5 in
    // half-axes, centred at (100, 95).
    cairo_translate(cr, w / 2, h * 0.95);
    cairo_scale(cr, w * 0.4, h * 0.05);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    BodyPath(cr, w, h, l.shape);
    Gloss(cr, w / 2, h * 0.5, s * 0.45, Lighter(l.body, 0.55), l.body);
    Outline(cr, l.dark, s * 0.035);
    // The skull, cloud, drone and turret have no stomach patch. On the others it is slightly
    // transparent, so the gloss shows through.
    if (l.shape != 2 && l.shape != 5 && l.shape != 7 && l.shape != 8) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.72);
        cairo_scale(cr, w * 0.22, h * 0.15);
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
        cairo_restore(cr);
        Src(cr, l.belly, 0.8);
        cairo_fill(cr);
    }
    Details(cr, w, h, l);
}

// Mood 0 grins, 1 shouts, 2 winces and 3 is crossed-eyed with a downturned mouth. The background
// is left untouched, so the face can be laid over a body of the same size.
void DrawFace(cairo_t* cr, double w, double h, const std::string& look, int mood) {
    const LookDef& l = Find(look);
    const double s = std::min(w, h);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (l.shape == 7 || l.shape == 8) {  // one big lens
        cairo_arc(cr, w / 2, h * 0.45, s * 0.2, 0, 2 * PI);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        cairo_fill(cr);
        // The lens has no mouth or brows, so its light carries the mood: on a side of 200 its
        // radius is 20 normally, 28 and red when shouting, and 10 from mood 2 up, inside a lens of
        // 40.
        const double r = mood == 1 ? 0.14 : mood >= 2 ? 0.05 : 0.1;
        cairo_arc(cr, w / 2, h * 0.45, s * r, 0, 2 * PI);
        if (mood == 1) cairo_set_source_rgb(cr, 1, 0.25, 0.15);
        else Src(cr, l.eye);
        cairo_fill(cr);
        return;
    }
    const double ey = l.shape == 2 ? h * 0.42 : h * 0.4;
    const double er = s * (l.shape == 2 ? 0.1 : 0.085);
    if (l.shape == 2) {  // sockets glow
        for (double x : {w * 0.36, w * 0.64}) {
            cairo_arc(cr, x, ey, er * 1.2, 0, 2 * PI);
            cairo_set_source_rgb(cr, 0.15, 0.1, 0.1);
            cairo_fill(cr);
            // From mood 2 up the glow is left out and the sockets stay dark.
            if (mood < 2) {
                cairo_arc(cr, x, ey, er * (mood == 1 ? 0.7 : 0.45), 0, 2 * PI);
                Src(cr, l.eye);
                cairo_fill(cr);
            }
        }
    } else {
        Eye(cr, w * 0.37, ey, er, l, mood);
        Eye(cr, w * 0.63, ey, er, l, mood);
        // Brows: frowning when shouting or hurt.
        const double tilt = mood == 0 ? 0 : er * 0.5;
        // The outer ends rise by tilt and the inner ends drop by it, forming a V. At mood 0 tilt
        // is 0 and the brows are almost level.
        cairo_move_to(cr, w * 0.37 - er, ey - er * 1.4 - tilt);
        cairo_line_to(cr, w * 0.37 + er, ey - er * 1.3 + tilt);
        cairo_move_to(cr, w * 0.63 + er, ey - er * 1.4 - tilt);
        cairo_line_to(cr, w * 0.63 - er, ey - er * 1.3 + tilt);
        Src(cr, l.dark);
        cairo_set_line_width(cr, er * 0.35);
        cairo_stroke(cr);
    }
    const double my = h * (l.shape == 2 ? 0.62 : 0.58);
    Src(cr, l.dark);
    if (mood == 1) {  // a wide shout
        cairo_save(cr);
        cairo_translate(cr, w / 2, my);
        cairo_scale(cr, s * 0.11, s * 0.08);
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.45, 0.05, 0.08);
        cairo_fill(cr);
    } else if (mood == 2) {  // a wince
        cairo_move_to(cr, w * 0.4, my);
        // Odd points go up and even ones down, in steps of 0.05 w, so the zigzag ends at 0.6 w,
        // mirroring its start at 0.4 w.
        for (int i = 1; i <= 4; ++i) cairo_line_to(cr, w * (0.4 + 0.05 * i), my + (i % 2 ? -1 : 1) * s * 0.025);
        cairo_set_line_width(cr, s * 0.025);
        cairo_stroke(cr);
    } else if (mood == 3) {
        // These angles cover the top of the circle, which reads as a frown; the grin below uses
        // the bottom part.
        cairo_arc(cr, w / 2, my + s * 0.05, s * 0.06, PI * 1.1, PI * 1.9);
        cairo_set_line_width(cr, s * 0.025);
        cairo_stroke(cr);
    } else {  // a sly grin
        cairo_arc(cr, w / 2, my - s * 0.05, s * 0.09, PI * 0.2, PI * 0.8);
        cairo_set_line_width(cr, s * 0.025);
        cairo_stroke(cr);
        if (l.shape == 1 || l.shape == 6) {  // fangs
            cairo_move_to(cr, w * 0.45, my + s * 0.02);
            cairo_line_to(cr, w * 0.47, my + s * 0.07);
            cairo_line_to(cr, w * 0.49, my + s * 0.025);
            cairo_move_to(cr, w * 0.55, my + s * 0.02);
            cairo_line_to(cr, w * 0.53, my + s * 0.07);
            cairo_line_to(cr, w * 0.51, my + s * 0.025);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
    }
}

void DrawBarFrame(cairo_t* cr, double w, double h) {
    // Inset by one unit on each side to leave room for the border, with a radius of half the
    // remaining height for pill-shaped ends.
    engine::RoundedRectPath(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    cairo_set_source_rgba(cr, 0.08, 0.05, 0.1, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, std::max(1.5, h * 0.12));
    cairo_stroke(cr);
}

void DrawBarFill(cairo_t* cr, double w, double h, const std::string& kind) {
    // The margin grows with the bar, 3.6 at a height of 20, but never drops below 2. The height
    // must exceed 4, or nothing remains to fill. No amount is passed in: the bar is drawn full for
    // the given width.
    const double in = std::max(2.0, h * 0.18);
    engine::RoundedRectPath(cr, in, in, w - 2 * in, h - 2 * in, (h - 2 * in) / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, in, 0, h - in);
    // Any kind other than "fuse" gets the red gradient.
    if (kind == "fuse") {
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.85, 0.3);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.35, 0.05);
    } else {
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.45, 0.45);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.05, 0.1);
    }
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A pale strip over the upper part gives the bar its shine.
    cairo_rectangle(cr, in * 1.5, in * 1.2, w - 3 * in, (h - 2 * in) * 0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

void DrawHoleGlow(cairo_t* cr, double w, double h, int index) {
    // Dividing by 20.0 avoids integer division, and the clamp holds the glow steady below 0 and
    // above 20. Index 10 gives k = 0.5, so the centre has green 0.55 and opacity 0.45; higher
    // values turn redder and denser.
    const double k = std::clamp(index / 20.0, 0.0, 1.0);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9 - 0.7 * k, 0.3 - 0.3 * k, 0.15 + 0.6 * k);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.5 - 0.4 * k, 0.1, 0.1 + 0.45 * k);
    // Fully transparent at the rim, so the glow fades out without a visible edge.
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.2, 0, 0);
    cairo_arc(cr, w / 2, h / 2, w / 2, 0, 2 * PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace BossArt
