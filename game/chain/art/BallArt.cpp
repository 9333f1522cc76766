/*
 * Paints the ball pictures with cairo, one recipe per ball type. DrawBall picks the recipe; almost
 * every recipe lays down GlossySphere first and then adds its own mark on top, so the order of
 * calls is the order of layers. Sizes and offsets are shares of `size`, which lets a picture scale
 * to any pixel density. Star, Flame and Symbol are shared shape helpers: the first two only build
 * a path, and the caller must fill or stroke it. Recipes leave their last source colour and line
 * width set on the context.
 */
#include <cmath>

#include "game/chain/art/ChainArt.h"
#include "engine/render/CairoFont.h"

namespace {

using Type = SphereKinds::Type;
constexpr double PI = 3.14159265358979;

const Rgb kColors[6] = {
    {0.92, 0.20, 0.22},  // red
    {0.98, 0.80, 0.15},  // yellow
    {0.20, 0.48, 0.95},  // blue
    {0.22, 0.78, 0.32},  // green
    {0.66, 0.32, 0.90},  // purple
    {0.98, 0.52, 0.12},  // orange
};

// Wraps any index into the table. The remainder of a negative int is negative or zero in C++, so 6
// is added before the second remainder: -1 gives -1, then 5, which is orange; 7 gives 1, yellow.
Rgb ColorOfSafe(int colorIndex) { return kColors[((colorIndex % 6) + 6) % 6]; }

// Linear blend per channel: t = 0 gives a, t = 1 gives b. Nothing is clamped, so t must stay
// within 0..1. Red's 0.92 mixed 0.45 of the way to white becomes 0.92 + 0.08 * 0.45 = 0.956.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Body with rim shading and a soft specular highlight: the look all balls share.
void GlossySphere(cairo_t* cr, double size, Rgb base, double alpha = 1.0) {
    double c = size / 2, r = size * ChainArt::BALL_BODY;
    // The small inner circle sits up and to the left of the middle, which moves the bright spot
    // there and makes the light seem to come from that side.
    cairo_pattern_t* body = cairo_pattern_create_radial(c - r * 0.35, c - r * 0.4, r * 0.1, c, c, r);
    Rgb light = Mix(base, {1, 1, 1}, 0.45), dark = Mix(base, {0, 0, 0}, 0.55);
    cairo_pattern_add_color_stop_rgba(body, 0.0, light.r, light.g, light.b, alpha);
    cairo_pattern_add_color_stop_rgba(body, 0.55, base.r, base.g, base.b, alpha);
    cairo_pattern_add_color_stop_rgba(body, 1.0, dark.r, dark.g, dark.b, alpha);
    cairo_arc(cr, c, c, r, 0, 2 * PI);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so this only
    // gives up ours; without it each drawn ball would leak a pattern.
    cairo_pattern_destroy(body);

    // Reflected light along the lower rim.
    cairo_pattern_t* rim = cairo_pattern_create_radial(c, c + r * 0.55, r * 0.1, c, c + r * 0.3, r * 0.75);
    cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(rim, 0.8, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(rim, 1.0, 1, 1, 1, 0.18 * alpha);
    cairo_arc(cr, c, c, r, 0, 2 * PI);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);

    // The scale flattens a circle into an ellipse 0.62 as high as it is wide. The restore must
    // come before the outline below, which counts on the unmoved origin and an even line width.
    cairo_save(cr);
    cairo_translate(cr, c - r * 0.32, c - r * 0.42);
    cairo_scale(cr, 1.0, 0.62);
    cairo_pattern_t* hl = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 0.42);
    cairo_pattern_add_color_stop_rgba(hl, 0, 1, 1, 1, 0.9 * alpha);
    cairo_pattern_add_color_stop_rgba(hl, 1, 1, 1, 1, 0);
    cairo_arc(cr, 0, 0, r * 0.42, 0, 2 * PI);
    cairo_set_source(cr, hl);
    cairo_fill(cr);
    cairo_pattern_destroy(hl);
    cairo_restore(cr);

    // The outline is centred on the body's edge: with a radius of 0.47 and a width of 0.02 it
    // reaches 0.48 of the size, still inside the half-width of 0.5.
    cairo_arc(cr, c, c, r, 0, 2 * PI);
    cairo_set_source_rgba(cr, dark.r * 0.6, dark.g * 0.6, dark.b * 0.6, 0.6 * alpha);
    cairo_set_line_width(cr, size * 0.02);
    cairo_stroke(cr);
}

// Adds a closed star to the current path, tip up, with vertices alternating between radius `ro`
// and `ri`. Five points make ten vertices, 36 degrees apart. The opening move_to starts a new
// subpath, so no line runs in from an earlier shape.
void Star(cairo_t* cr, double cx, double cy, double ro, double ri, int points) {
    for (int i = 0; i < points * 2; ++i) {
        double a = -PI / 2 + i * PI / points, rr = i % 2 ? ri : ro;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// One symbol per colour so the colours can be told apart without seeing colour.
void Symbol(cairo_t* cr, double size, int colorIndex) {
    double c = size / 2, s = size * 0.17;
    // cairo_arc draws a line from the current point if there is one, so the circle needs an empty
    // path to start from.
    cairo_new_path(cr);
    switch (colorIndex) {
        case 0: cairo_arc(cr, c, c, s, 0, 2 * PI); break;  // circle
        case 1:                                             // triangle
            cairo_move_to(cr, c, c - s * 1.15);
            cairo_line_to(cr, c + s * 1.1, c + s * 0.8);
            cairo_line_to(cr, c - s * 1.1, c + s * 0.8);
            cairo_close_path(cr);
            break;
        case 2: cairo_rectangle(cr, c - s * 0.85, c - s * 0.85, s * 1.7, s * 1.7); break;  // square
        case 3:                                                                          // diamond
            cairo_move_to(cr, c, c - s * 1.2);
            cairo_line_to(cr, c + s * 0.9, c);
            cairo_line_to(cr, c, c + s * 1.2);
            cairo_line_to(cr, c - s * 0.9, c);
            cairo_close_path(cr);
            break;
        case 4: Star(cr, c, c + s * 0.1, s * 1.25, s * 0.52, 5); break;  // star
        // Index 5 lands here, and so does any value outside 0..5, so callers that accept free
        // indices wrap them first.
        default:                                                          // heart
            cairo_move_to(cr, c, c + s * 1.0);
            cairo_curve_to(cr, c - s * 1.6, c - s * 0.1, c - s * 0.8, c - s * 1.3, c, c - s * 0.45);
            cairo_curve_to(cr, c + s * 0.8, c - s * 1.3, c + s * 1.6, c - s * 0.1, c, c + s * 1.0);
            cairo_close_path(cr);
            break;
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    // Keeps the path alive so the same shape can be stroked with a dark edge, which holds the
    // white symbol apart from light balls.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, size * 0.022);
    cairo_stroke(cr);
}

// Six wedges of 60 degrees, one per palette colour, clockwise from the top: wedge 0 runs from -90
// to -30 degrees. The white gloss goes over them at alpha 0.35 so the shading shows while the
// colours stay visible.
void MultiColorBall(cairo_t* cr, double size) {
    double c = size / 2, r = size * ChainArt::BALL_BODY;
    for (int i = 0; i < 6; ++i) {
        Rgb k = kColors[i];
        // Starting at the centre makes the arc draw the first straight side of the wedge; closing
        // the path draws the other.
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, r, -PI / 2 + i * PI / 3, -PI / 2 + (i + 1) * PI / 3);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, k.r, k.g, k.b);
        cairo_fill(cr);
    }
    GlossySphere(cr, size, {1, 1, 1}, 0.35);
    Star(cr, c, c, size * 0.16, size * 0.07, 4);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void BombBall(cairo_t* cr, double size, bool timed) {
    double c = size / 2;
    // The timed bomb is bright red with a hazard ring: it must be cleared before its count ends.
    GlossySphere(cr, size, timed ? Rgb{0.86, 0.16, 0.1} : Rgb{0.18, 0.18, 0.22});
    if (timed) {
        cairo_save(cr);
        cairo_set_line_width(cr, size * 0.07);
        // Twelve arcs of 30 degrees alternate dark and yellow. Each is stroked by itself because a
        // stroke uses a single source, and stroking also clears the path so the next arc starts
        // unconnected.
        for (int k = 0; k < 12; ++k) {
            cairo_arc(cr, c, c + size * 0.04, size * 0.28, k * PI / 6, (k + 1) * PI / 6);
            if (k % 2) cairo_set_source_rgb(cr, 1, 0.85, 0.1);
            else cairo_set_source_rgb(cr, 0.12, 0.08, 0.06);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    // Fuse cap and spark.
    cairo_rectangle(cr, c + size * 0.12, c - size * 0.42, size * 0.14, size * 0.1);
    cairo_set_source_rgb(cr, 0.75, 0.7, 0.6);
    cairo_fill(cr);
    Star(cr, c + size * 0.27, c - size * 0.43, size * 0.1, size * 0.04, 6);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.2);
    cairo_fill(cr);
    if (timed) {
        // A clock face: the bomb is on a timer.
        cairo_arc(cr, c, c + size * 0.04, size * 0.2, 0, 2 * PI);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.9);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.2, 0.1, 0.1);
        cairo_set_line_width(cr, size * 0.03);
        cairo_stroke(cr);
        cairo_move_to(cr, c, c + size * 0.04);
        cairo_line_to(cr, c, c - size * 0.11);
        // Going back to the centre starts the second hand as its own subpath; both hands are then
        // drawn by one stroke.
        cairo_move_to(cr, c, c + size * 0.04);
        cairo_line_to(cr, c + size * 0.1, c + size * 0.08);
        cairo_stroke(cr);
    } else {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_set_line_width(cr, size * 0.05);
        cairo_move_to(cr, c - size * 0.15, c);
        cairo_line_to(cr, c + size * 0.15, c);
        cairo_move_to(cr, c, c - size * 0.15);
        cairo_line_to(cr, c, c + size * 0.15);
        cairo_stroke(cr);
    }
}

// Adds a teardrop path made of two mirrored curves, from a tip `s` above the centre to a round
// base 0.8 * s below it. The caller fills it.
void Flame(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.2, cx + s * 0.7, cy + s * 0.8, cx, cy + s * 0.8);
    cairo_curve_to(cr, cx - s * 0.7, cy + s * 0.8, cx - s * 0.9, cy - s * 0.2, cx, cy - s);
    cairo_close_path(cr);
}

void FireBall(cairo_t* cr, double size) {
    double c = size / 2;
    GlossySphere(cr, size, {0.95, 0.35, 0.05});
    Flame(cr, c, c + size * 0.02, size * 0.26);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.2);
    cairo_fill(cr);
    // The pale core must come after the outer flame. It fits inside it: its base is at 0.08 + 0.13
    // * 0.8 = 0.184 below the middle, the outer one's at 0.02 + 0.26 * 0.8 = 0.228.
    Flame(cr, c, c + size * 0.08, size * 0.13);
    cairo_set_source_rgb(cr, 1, 1, 0.85);
    cairo_fill(cr);
}

void ColorChanger(cairo_t* cr, double size, int colorIndex) {
    double c = size / 2;
    GlossySphere(cr, size, Mix(ColorOfSafe(colorIndex), {1, 1, 1}, 0.15));
    // A swirl of arrows: this ball repaints its neighbours.
    cairo_set_line_width(cr, size * 0.06);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    // Each of the two arcs spans 162 degrees, which leaves an 18 degree gap at both ends so the
    // ring reads as two strokes.
    cairo_arc(cr, c, c, size * 0.2, -PI * 0.1, PI * 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, size * 0.2, PI * 0.9, PI * 1.8);
    cairo_stroke(cr);
    cairo_save(cr);
    // Symbol centres itself in a square of the size it is given. A square of 0.55 moved by 0.225
    // has its middle at 0.225 + 0.275 = 0.5, the middle of the ball.
    cairo_translate(cr, size * 0.225, size * 0.225);
    Symbol(cr, size * 0.55, colorIndex);
    cairo_restore(cr);
}

void HiddenBall(cairo_t* cr, double size) {
    double c = size / 2;
    GlossySphere(cr, size, {0.5, 0.46, 0.62});
    // A big gold "?" with a dark edge: it reads at a glance against any colour around it.
    engine::UseBoldArtFont(cr);
    cairo_set_font_size(cr, size * 0.62);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "?", &e);
    // Text is placed by its origin, not by its ink. Taking off the bearings as well as half the
    // extents centres the visible glyph; the font and its size must be set before measuring.
    cairo_move_to(cr, c - e.width / 2 - e.x_bearing, c - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, "?");
    cairo_set_source_rgba(cr, 0.18, 0.08, 0.25, 0.95);
    cairo_set_line_width(cr, size * 0.07);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The edge is stroked before the fill, so the gold covers its inner half and about 0.035 of
    // the size stays visible around the glyph.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.86, 0.25);
    cairo_fill(cr);
}

void BlackBall(cairo_t* cr, double size) {
    double c = size / 2;
    GlossySphere(cr, size, {0.1, 0.1, 0.12});
    // With equal radii all six vertices lie on one circle, which turns the star into a regular
    // hexagon.
    Star(cr, c, c, size * 0.14, size * 0.14, 3);  // a dim hexagon
    cairo_set_source_rgba(cr, 0.6, 0.6, 0.7, 0.5);
    cairo_set_line_width(cr, size * 0.03);
    cairo_stroke(cr);
}

void GhostBall(cairo_t* cr, double size) {
    double c = size / 2;
    GlossySphere(cr, size, {0.8, 0.88, 1.0}, 0.45);
    cairo_set_source_rgba(cr, 0.15, 0.2, 0.35, 0.7);
    cairo_arc(cr, c - size * 0.1, c - size * 0.04, size * 0.05, 0, 2 * PI);
    // This arc joins the path of the first eye by a straight line. The line runs out and back
    // along one row and encloses no area, so a single fill shows just two discs.
    cairo_arc(cr, c + size * 0.1, c - size * 0.04, size * 0.05, 0, 2 * PI);
    cairo_fill(cr);
    cairo_arc(cr, c, c + size * 0.12, size * 0.06, 0, 2 * PI);
    cairo_fill(cr);
}

void LaserBall(cairo_t* cr, double size) {
    double c = size / 2;
    GlossySphere(cr, size, {0.1, 0.85, 0.95});
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, size * 0.07);
    cairo_move_to(cr, c, c - size * 0.3);
    cairo_line_to(cr, c, c + size * 0.3);
    // Stroking clears the path, so the dot below starts without a line from the beam's end.
    cairo_stroke(cr);
    cairo_arc(cr, c, c, size * 0.1, 0, 2 * PI);
    cairo_fill(cr);
}

void ArrowBall(cairo_t* cr, double size) {
    double c = size / 2;
    GlossySphere(cr, size, {0.95, 0.75, 0.3});
    cairo_set_source_rgba(cr, 0.3, 0.15, 0.05, 0.9);
    // The outline goes clockwise from the tip: head half as wide as 0.16 of the size on each side,
    // shaft 0.05, mirrored about the middle.
    cairo_move_to(cr, c, c - size * 0.3);
    cairo_line_to(cr, c + size * 0.16, c - size * 0.08);
    cairo_line_to(cr, c + size * 0.05, c - size * 0.08);
    cairo_line_to(cr, c + size * 0.05, c + size * 0.28);
    cairo_line_to(cr, c - size * 0.05, c + size * 0.28);
    cairo_line_to(cr, c - size * 0.05, c - size * 0.08);
    cairo_line_to(cr, c - size * 0.16, c - size * 0.08);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void ThunderBall(cairo_t* cr, double size) {
    double c = size / 2;
    GlossySphere(cr, size, {0.3, 0.25, 0.7});
    cairo_move_to(cr, c + size * 0.06, c - size * 0.32);
    cairo_line_to(cr, c - size * 0.14, c + size * 0.04);
    cairo_line_to(cr, c + size * 0.02, c + size * 0.04);
    cairo_line_to(cr, c - size * 0.06, c + size * 0.32);
    cairo_line_to(cr, c + size * 0.15, c - size * 0.06);
    cairo_line_to(cr, c - size * 0.01, c - size * 0.06);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1.0, 0.92, 0.3);
    cairo_fill(cr);
}

void UltimateBall(cairo_t* cr, double size) {
    double c = size / 2;
    GlossySphere(cr, size, {1.0, 0.78, 0.2});
    Star(cr, c, c + size * 0.02, size * 0.27, size * 0.11, 5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Here the outline goes over the fill, unlike the hidden ball's, so its full width shows.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.7, 0.35, 0.0, 0.8);
    cairo_set_line_width(cr, size * 0.025);
    cairo_stroke(cr);
}

}  // namespace

namespace ChainArt {

Rgb ColorOf(int colorIndex) { return ColorOfSafe(colorIndex); }

void DrawColorBall(cairo_t* cr, double size, int colorIndex, bool symbol) {
    GlossySphere(cr, size, ColorOf(colorIndex));
    // The index is wrapped the same way as the colour, so both agree: -1 gives an orange ball with
    // the heart of index 5. Unwrapped, every index outside 0..4 would show the heart.
    if (symbol) Symbol(cr, size, ((colorIndex % 6) + 6) % 6);
}

void DrawBall(cairo_t* cr, double size, Type type, int colorIndex) {
    // For colour balls the enum value itself is the index and `colorIndex` is ignored; in this
    // function just the colour changer reads it. A change to the enum's numbering would therefore
    // change these balls' colours.
    if (SphereKinds::IsColor(type)) return DrawColorBall(cr, size, static_cast<int>(type));
    switch (type) {
        case Type::MultiColor: return MultiColorBall(cr, size);
        case Type::Bomb: return BombBall(cr, size, false);
        case Type::BombTime: return BombBall(cr, size, true);
        case Type::Fire: return FireBall(cr, size);
        case Type::Color: return ColorChanger(cr, size, colorIndex);
        case Type::Hidden: return HiddenBall(cr, size);
        case Type::Black: return BlackBall(cr, size);
        case Type::Ghost: return GhostBall(cr, size);
        case Type::Laser: return LaserBall(cr, size);
        case Type::Arrow: return ArrowBall(cr, size);
        case Type::Thunder: return ThunderBall(cr, size);
        case Type::Ultimate: return UltimateBall(cr, size);
        case Type::Pusher: return DrawPusher(cr, size, 0);
        case Type::Trace: return DrawTrace(cr, size);
        // A type without a recipe still gets a picture, a plain grey ball.
        default: return GlossySphere(cr, size, {0.8, 0.8, 0.8});
    }
}

}  // namespace ChainArt
