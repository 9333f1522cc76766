// Projectiles, obstacles, pickups and effects of the boss and hazard levels.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/CairoFont.h"
#include "engine/render/CairoPaths.h"
#include "game/bosses/art/BossArt.h"

namespace {
constexpr double PI = 3.14159265358979;

// Adds a full circle as its own subpath. Otherwise cairo_arc would draw a line to it from the
// current point, such as between the skull's two eyes, which share one fill.
void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
}

// Fills the current path with a gradient that starts up and to the left, as if lit from there: for
// r = 100 the inner colour begins in a circle of radius 5, 30 left of and 35 above (x, y). Cairo
// pads gradients by default, so parts of the path beyond r take the outer colour. Only the outer
// stop uses a1.
void Radial(cairo_t* cr, double x, double y, double r, double r0, double g0, double b0, double r1, double g1, double b1,
            double a1 = 1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.35, r * 0.05, x, y, r);
    cairo_pattern_add_color_stop_rgb(p, 0, r0, g0, b0);
    cairo_pattern_add_color_stop_rgba(p, 1, r1, g1, b1, a1);
    cairo_set_source(cr, p);
    // The path is kept so that a Stroke after this can outline the same shape. Without one it
    // stays current and joins whatever is drawn next.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Stroke(cairo_t* cr, double r, double g, double b, double width, double a = 1) {
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Centres the visible ink of the text in a w × h box; the bearings are the offset from the pen
// position to the ink. With w = 100, ink 20 wide and x_bearing 2, the pen goes to 38 and the ink
// covers 40 to 60. To centre at another point, pass a box of twice its coordinates.
void Label(cairo_t* cr, double w, double h, const std::string& text, double size, double r, double g, double b) {
    engine::UseBoldArtFont(cr);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    // Measured after the font and size are set, since the extents depend on both.
    cairo_text_extents(cr, text.c_str(), &e);
    const double x = w / 2 - e.width / 2 - e.x_bearing, y = h / 2 - e.height / 2 - e.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgb(cr, 0.1, 0.05, 0.15);
    cairo_set_line_width(cr, size * 0.18);
    // Outline first, fill second: the fill covers the half of the outline that falls inside the
    // letters and leaves a rim of 0.09 of the text size.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill(cr);
}

// Six-pointed ice star: a frozen thing reads as ice at a glance.
void Snowflake(cairo_t* cr, double cx, double cy, double r, double width) {
    // The arms stand 60 degrees apart. Each has two barbs leaving it at 55 % of its length, turned
    // 0.7 radians (about 40 degrees) to either side and 0.3 r long, so their tips stay within the
    // arm's reach.
    for (int i = 0; i < 6; ++i) {
        double a = i * PI / 3;
        double ex = cx + std::cos(a) * r, ey = cy + std::sin(a) * r;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        for (double t : {0.55}) {
            double bx = cx + std::cos(a) * r * t, by = cy + std::sin(a) * r * t;
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + std::cos(a + s * 0.7) * r * 0.3, by + std::sin(a + s * 0.7) * r * 0.3);
            }
        }
    }
    // One stroke draws all the arms, along with any path the caller left unstroked.
    Stroke(cr, 1, 1, 1, width);
}

void Shard(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.5, h * 0.98);
    cairo_line_to(cr, w * 0.8, h * 0.45);
    cairo_line_to(cr, w * 0.62, h * 0.05);
    cairo_line_to(cr, w * 0.38, h * 0.05);
    cairo_line_to(cr, w * 0.2, h * 0.45);
    cairo_close_path(cr);
    Radial(cr, w / 2, h * 0.45, w * 0.6, 0.95, 1, 1, 0.3, 0.65, 0.95);
    Stroke(cr, 0.1, 0.3, 0.6, w * 0.05);
    cairo_move_to(cr, w * 0.5, h * 0.1);
    cairo_line_to(cr, w * 0.5, h * 0.85);
    Stroke(cr, 1, 1, 1, w * 0.04, 0.7);
}

}  // namespace

namespace BossArt {

void DrawBombDigit(cairo_t* cr, double w, double h, int digit) {
    Label(cr, w, h, std::to_string(digit), h * 0.7, 1, 0.9, 0.3);
}

// Picks the recipe by exact name, except the TimeBonus names, which are matched by prefix. s is
// the shorter side, so round shapes stay round in a box that isn't square. The context should come
// without a path, since the first fill or stroke would take it in too; the round caps and joins
// set here stay on it afterwards.
void DrawThing(cairo_t* cr, double w, double h, const std::string& t) {
    const double s = std::min(w, h), cx = w / 2, cy = h / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (t == "IceShard" || t == "Bullet") {
        Shard(cr, w, h);
    } else if (t == "IceOrb" || t == "Curve") {
        Circle(cr, cx, cy, s * 0.42);
        Radial(cr, cx, cy, s * 0.42, 1, 1, 1, 0.35, 0.7, 1.0);
        Stroke(cr, 0.1, 0.35, 0.7, s * 0.05);
        Snowflake(cr, cx, cy, s * 0.28, s * 0.05);
    } else if (t == "Frost") {
        Circle(cr, cx, cy, s * 0.3);
        Radial(cr, cx, cy, s * 0.3, 1, 1, 1, 0.55, 0.85, 1.0, 0.9);
        // The disc's path is still current after Radial, so this stroke also gives it a white rim.
        Snowflake(cr, cx, cy, s * 0.45, s * 0.06);
    } else if (t == "Laser") {
        engine::RoundedRectPath(cr, w * 0.3, 0, w * 0.4, h, w * 0.2);
        cairo_pattern_t* p = cairo_pattern_create_linear(w * 0.3, 0, w * 0.7, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.1, 0.2, 0.2);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 1, 0.9, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.1, 0.2, 0.2);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else if (t == "LaserFlash") {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, s / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 0.3, 0.3, 0.9);
        // Alpha reaches 0 at the circle's own radius, so the flash fades out with no visible edge.
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0, 0, 0);
        Circle(cr, cx, cy, s / 2);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else if (t == "Skull") {
        Circle(cr, cx, cy * 0.9, s * 0.36);
        Radial(cr, cx, cy, s * 0.4, 1, 1, 0.95, 0.7, 0.75, 0.9);
        Stroke(cr, 0.2, 0.25, 0.45, s * 0.04);
        Circle(cr, cx - s * 0.13, cy * 0.85, s * 0.09);
        Circle(cr, cx + s * 0.13, cy * 0.85, s * 0.09);
        cairo_set_source_rgb(cr, 0.2, 0.6, 1.0);
        cairo_fill(cr);
        // Three teeth 0.08 s wide at a step of 0.11 s leave gaps of 0.03 s and span -0.15 s to
        // 0.15 s, centred on cx.
        for (int i = 0; i < 3; ++i) cairo_rectangle(cr, cx - s * 0.15 + i * s * 0.11, cy + s * 0.2, s * 0.08, s * 0.1);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.9);
        cairo_fill(cr);
    } else if (t == "Kunai") {
        cairo_move_to(cr, cx, h * 0.98);
        cairo_line_to(cr, w * 0.72, h * 0.55);
        cairo_line_to(cr, cx, h * 0.35);
        cairo_line_to(cr, w * 0.28, h * 0.55);
        cairo_close_path(cr);
        Radial(cr, cx, h * 0.6, s * 0.5, 1, 1, 1, 0.5, 0.75, 0.95);
        Stroke(cr, 0.15, 0.25, 0.4, s * 0.04);
        cairo_rectangle(cr, cx - s * 0.06, h * 0.05, s * 0.12, h * 0.32);
        cairo_set_source_rgb(cr, 0.35, 0.2, 0.45);
        cairo_fill(cr);
        Circle(cr, cx, h * 0.08, s * 0.08);
        Stroke(cr, 0.8, 0.7, 0.2, s * 0.04);
    } else if (t == "FallingBomb" || t == "CountdownBomb" || t == "IceBomb") {
        const bool ice = t == "IceBomb";
        // The body sits 0.06 s below the middle to make room for the cap and fuse. In a 100 × 100
        // box its top is at y = 18 and the cap covers 8 to 20, so they overlap by 2 and no gap
        // shows.
        Circle(cr, cx, cy + s * 0.06, s * 0.38);
        if (ice) Radial(cr, cx, cy, s * 0.42, 0.9, 1, 1, 0.2, 0.5, 0.9);
        else Radial(cr, cx, cy, s * 0.42, 0.55, 0.55, 0.65, 0.08, 0.08, 0.12);
        Stroke(cr, 0.05, 0.05, 0.1, s * 0.04);
        cairo_rectangle(cr, cx - s * 0.1, cy - s * 0.42, s * 0.2, s * 0.12);
        cairo_set_source_rgb(cr, 0.6, 0.5, 0.3);
        cairo_fill(cr);
        cairo_move_to(cr, cx, cy - s * 0.42);
        cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.55, cx + s * 0.2, cy - s * 0.4, cx + s * 0.25, cy - s * 0.48);
        Stroke(cr, 0.5, 0.35, 0.2, s * 0.04);
        // The lit spark on the fuse.
        Circle(cr, cx + s * 0.27, cy - s * 0.48, s * 0.07);
        Radial(cr, cx + s * 0.27, cy - s * 0.48, s * 0.08, 1, 1, 0.7, 1, 0.4, 0.0);
        // The spark's path is still current here, so for ice this stroke rims the spark in white
        // as well.
        if (ice) Snowflake(cr, cx, cy + s * 0.06, s * 0.22, s * 0.045);
    } else if (t == "Rock" || t == "RockBomb") {
        cairo_move_to(cr, w * 0.1, h * 0.6);
        cairo_line_to(cr, w * 0.25, h * 0.2);
        cairo_line_to(cr, w * 0.6, h * 0.1);
        cairo_line_to(cr, w * 0.9, h * 0.35);
        cairo_line_to(cr, w * 0.85, h * 0.8);
        cairo_line_to(cr, w * 0.45, h * 0.92);
        cairo_close_path(cr);
        if (t == "RockBomb") Radial(cr, cx, cy, s * 0.55, 0.95, 0.55, 0.35, 0.55, 0.15, 0.1);
        else Radial(cr, cx, cy, s * 0.55, 0.8, 0.75, 0.7, 0.35, 0.32, 0.3);
        Stroke(cr, 0.15, 0.12, 0.1, s * 0.05);
        if (t == "RockBomb") Label(cr, w, h, "!", s * 0.5, 1, 0.9, 0.3);
    } else if (t == "Plank" || t == "Wall") {
        engine::RoundedRectPath(cr, w * 0.03, h * 0.15, w * 0.94, h * 0.7, h * 0.2);
        if (t == "Wall") Radial(cr, cx, cy, w * 0.6, 0.7, 0.8, 1.0, 0.25, 0.3, 0.6);
        else Radial(cr, cx, cy, w * 0.6, 0.95, 0.75, 0.45, 0.55, 0.35, 0.15);
        Stroke(cr, 0.2, 0.12, 0.05, h * 0.08);
        for (int i = 1; i < 4; ++i) {
            cairo_move_to(cr, w * 0.25 * i, h * 0.2);
            cairo_line_to(cr, w * 0.25 * i, h * 0.8);
        }
        Stroke(cr, 0.2, 0.12, 0.05, h * 0.05, 0.6);
    } else if (t == "Bubble") {
        Circle(cr, cx, cy, s * 0.44);
        // Solid white at the highlight thins to 55 % at the rim, so the background shows through
        // toward the edge.
        Radial(cr, cx, cy, s * 0.44, 1, 1, 1, 0.75, 0.55, 0.95, 0.55);
        Stroke(cr, 0.55, 0.3, 0.8, s * 0.04);
        Circle(cr, cx - s * 0.15, cy - s * 0.15, s * 0.08);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    } else if (t == "TimerPickup") {
        Circle(cr, cx, cy, s * 0.44);
        Radial(cr, cx, cy, s * 0.44, 1, 1, 0.8, 0.2, 0.75, 0.35);
        Stroke(cr, 0.05, 0.3, 0.1, s * 0.05);
        Circle(cr, cx, cy, s * 0.3);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy - s * 0.22);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + s * 0.15, cy + s * 0.05);
        Stroke(cr, 0.1, 0.1, 0.1, s * 0.05);
        Circle(cr, cx + s * 0.3, cy - s * 0.3, s * 0.13);
        cairo_set_source_rgb(cr, 1, 0.85, 0.1);
        cairo_fill(cr);
        // Label centres in the box it is given, so this box is chosen to put the centre on the
        // yellow badge: in a 100 × 100 picture it is 160 × 40, whose middle is (80, 20).
        Label(cr, cx * 2 + s * 0.6, cy * 2 - s * 0.6, "+", s * 0.22, 0.2, 0.1, 0.0);
    } else if (t == "ThunderPickup") {
        Circle(cr, cx, cy, s * 0.44);
        Radial(cr, cx, cy, s * 0.44, 1, 1, 0.85, 0.35, 0.3, 0.85);
        Stroke(cr, 0.15, 0.1, 0.4, s * 0.05);
        cairo_move_to(cr, cx + s * 0.05, cy - s * 0.32);
        cairo_line_to(cr, cx - s * 0.15, cy + s * 0.03);
        cairo_line_to(cr, cx + s * 0.02, cy + s * 0.03);
        cairo_line_to(cr, cx - s * 0.06, cy + s * 0.32);
        cairo_line_to(cr, cx + s * 0.16, cy - s * 0.06);
        cairo_line_to(cr, cx - s * 0.01, cy - s * 0.06);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 0.9, 0.2);
        cairo_fill_preserve(cr);
        Stroke(cr, 0.4, 0.25, 0.0, s * 0.03);
    } else if (t == "CryEmo") {
        Circle(cr, cx, cy, s * 0.4);
        Radial(cr, cx, cy, s * 0.4, 0.85, 0.95, 1, 0.45, 0.7, 1);
        Stroke(cr, 0.1, 0.25, 0.55, s * 0.04);
        for (double x : {cx - s * 0.13, cx + s * 0.13}) {
            cairo_move_to(cr, x - s * 0.06, cy - s * 0.1);
            cairo_line_to(cr, x + s * 0.06, cy - s * 0.06);
        }
        cairo_arc(cr, cx, cy + s * 0.2, s * 0.1, PI * 1.15, PI * 1.85);
        Stroke(cr, 0.1, 0.15, 0.35, s * 0.04);
        cairo_move_to(cr, cx - s * 0.15, cy - s * 0.02);
        cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.1, cx - s * 0.1, cy + s * 0.12, cx - s * 0.15, cy - s * 0.02);
        cairo_set_source_rgb(cr, 0.2, 0.5, 1);
        cairo_fill(cr);
    } else if (t == "IceWave" || t == "IceBlast") {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, s / 2);
        // IceWave stays faint (15 % at the centre, 25 % at 0.7 of the radius) while IceBlast
        // starts nearly solid; both fade to nothing at the edge.
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, t == "IceWave" ? 0.15 : 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.7, 0.55, 0.85, 1, t == "IceWave" ? 0.25 : 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.4, 0.7, 1, 0);
        Circle(cr, cx, cy, s / 2);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        if (t == "IceWave") {
            Circle(cr, cx, cy, s * 0.47);
            const double dash[2] = {s * 0.04, s * 0.03};
            cairo_set_dash(cr, dash, 2, 0);
            Stroke(cr, 0.6, 0.9, 1, s * 0.012, 0.9);
            // The dash pattern belongs to the context, not the path, so it is switched off again;
            // later strokes would be dashed too.
            cairo_set_dash(cr, nullptr, 0, 0);
        } else {
            Snowflake(cr, cx, cy, s * 0.3, s * 0.03);
        }
    } else if (t == "Smoke") {
        for (int i = 0; i < 4; ++i) {
            // Each puff is turned 1.7 radians from the last and slightly larger, from 0.20 s to
            // 0.29 s. They are filled one by one, so overlaps darken: two layers of 35 % give
            // about 58 %.
            Circle(cr, cx + std::cos(i * 1.7) * s * 0.18, cy + std::sin(i * 1.7) * s * 0.15, s * (0.2 + 0.03 * i));
            cairo_set_source_rgba(cr, 0.35, 0.3, 0.3, 0.35);
            cairo_fill(cr);
        }
    } else if (t == "CannonIce") {
        cairo_move_to(cr, w * 0.5, h * 0.02);
        for (int i = 1; i <= 12; ++i) {
            // Odd steps lie at 0.38 s and even ones at 0.48 s, 30 degrees apart, giving a star of
            // six points. In a square box step 12 returns to the starting point at the top.
            const double a = -PI / 2 + i * PI / 6, r = (i % 2 ? 0.38 : 0.48) * s;
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.7, 0.9, 1, 0.55);
        cairo_fill_preserve(cr);
        Stroke(cr, 1, 1, 1, s * 0.025, 0.9);
        Snowflake(cr, cx, cy, s * 0.2, s * 0.025);
    } else if (t == "CannonBlock") {
        Circle(cr, cx, cy, s * 0.42);
        Stroke(cr, 0.95, 0.15, 0.15, s * 0.09, 0.9);
        // The slash ends 0.42 s from the centre (0.3 s times the square root of 2), on the ring's
        // own radius. Ring and slash are separate strokes at 90 %, so where they cross the cover
        // reaches 99 %.
        cairo_move_to(cr, cx - s * 0.3, cy + s * 0.3);
        cairo_line_to(cr, cx + s * 0.3, cy - s * 0.3);
        Stroke(cr, 0.95, 0.15, 0.15, s * 0.09, 0.9);
    } else if (t == "TurretBarrel") {
        engine::RoundedRectPath(cr, w * 0.32, h * 0.35, w * 0.36, h * 0.62, w * 0.1);
        Radial(cr, cx, h * 0.6, w * 0.4, 0.85, 0.88, 0.95, 0.25, 0.28, 0.35);
        Stroke(cr, 0.1, 0.1, 0.15, w * 0.05);
        Circle(cr, cx, h * 0.9, w * 0.1);
        cairo_set_source_rgb(cr, 0.4, 0.8, 1);
        cairo_fill(cr);
    } else if (t == "Sensor") {
        Circle(cr, cx, cy, s * 0.4);
        const double dash[2] = {s * 0.08, s * 0.06};
        cairo_set_dash(cr, dash, 2, 0);
        Stroke(cr, 1, 0.6, 0.2, s * 0.05, 0.7);
        cairo_set_dash(cr, nullptr, 0, 0);
    } else if (t.rfind("TimeBonus", 0) == 0) {
        // The nine letters of TimeBonus are cut off: TimeBonus5 reads +5s. The bare name leaves an
        // empty rest and reads +s.
        Label(cr, w, h, "+" + t.substr(9) + "s", h * 0.55, 0.6, 1, 0.4);
    } else if (t == "Hurry") {
        Label(cr, w, h, "Hurry up!", h * 0.6, 1, 0.4, 0.3);
    } else {
        // An unknown name gives a magenta disc, so a misspelt one shows up on screen instead of
        // drawing nothing.
        Circle(cr, cx, cy, s * 0.4);
        cairo_set_source_rgb(cr, 1, 0, 1);
        cairo_fill(cr);
    }
}

}  // namespace BossArt
