/*
 * Paints the scene's pictures with cairo vector drawing. Each public function returns a closure
 * that draws into a given context at a given size, with its parameters captured by value so that
 * it can outlive the call. Ball pictures are separate layers built from Body, SymbolPath and
 * Gloss, which Icon stacks in that order. Most lengths are fractions of the width, while Board and
 * Panel also use fixed pixel sizes. Y grows downward, so angles from 0 to PI lie below a centre.
 */
#include "services/demo/DemoArt.h"

#include <cairo.h>

#include <cmath>

namespace DemoArt {

namespace {

constexpr double PI = 3.14159265358979;

struct Rgb {
    double r, g, b;
};
// Indexed by ball colour; the cases of SymbolPath follow the same numbering, so reordering one
// without the other pairs colours with different symbols.
const Rgb kColors[COLOR_COUNT] = {
    {0.92, 0.20, 0.22}, {0.98, 0.80, 0.15}, {0.20, 0.48, 0.95},
    {0.22, 0.78, 0.32}, {0.66, 0.32, 0.90}, {0.98, 0.52, 0.12},
};
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// The second remainder keeps negative indices in range: -1 gives 5 and 8 gives 2.
Rgb ColorOf(int i) { return kColors[((i % COLOR_COUNT) + COLOR_COUNT) % COLOR_COUNT]; }

// Draws only the four corner arcs, clockwise from the top right; cairo joins each arc to the last
// with a straight side. The new sub-path stops a line from being drawn from an earlier point. r
// should be at most half the shorter side, or the corners overlap.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 1.5 * PI);
    cairo_close_path(cr);
}

// The inner circle of the gradient sits up and to the left of the ball's centre, which puts the
// light there. At s = 64 the centre is 32, the radius about 30, and the light is centred near
// (21.5, 20).
void Body(cairo_t* cr, double s, Rgb base) {
    const double c = s / 2, r = s * 0.47;
    cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.35, c - r * 0.4, r * 0.1, c, c, r);
    const Rgb light = Mix(base, {1, 1, 1}, 0.45), dark = Mix(base, {0, 0, 0}, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, dark.r, dark.g, dark.b);
    cairo_arc(cr, c, c, r, 0, 2 * PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this gives up only the local one;
    // leaving it out would leak a pattern per drawing.
    cairo_pattern_destroy(p);
    // A thin rim of reflected light at the bottom.
    cairo_arc(cr, c, c, r * 0.92, PI * 0.15, PI * 0.85);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_set_line_width(cr, s * 0.035);
    cairo_stroke(cr);
}

void Gloss(cairo_t* cr, double s) {
    const double c = s / 2, r = s * 0.47;
    // The shift and squash below must not reach whatever the caller draws next, hence the save and
    // restore around them. At s = 64 the round gradient becomes an ellipse about 15 wide and 9
    // high from its centre.
    cairo_save(cr);
    cairo_translate(cr, c - r * 0.32, c - r * 0.45);
    cairo_scale(cr, 1.0, 0.62);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_arc(cr, 0, 0, r * 0.5, 0, 2 * PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Only lays the path and leaves filling and stroking to the caller. It expects an empty current
// path, since the circle's arc would otherwise be joined to an earlier point. r is the nominal
// half-size; the shapes scale it differently so that they look alike in weight.
void SymbolPath(cairo_t* cr, int color, double c, double r) {
    switch (((color % COLOR_COUNT) + COLOR_COUNT) % COLOR_COUNT) {
        case 0: cairo_arc(cr, c, c, r * 0.8, 0, 2 * PI); break;
        case 1:
            cairo_move_to(cr, c, c - r);
            cairo_line_to(cr, c + r * 0.9, c + r * 0.65);
            cairo_line_to(cr, c - r * 0.9, c + r * 0.65);
            cairo_close_path(cr);
            break;
        case 2: cairo_rectangle(cr, c - r * 0.72, c - r * 0.72, r * 1.44, r * 1.44); break;
        case 3:
            cairo_move_to(cr, c, c - r);
            cairo_line_to(cr, c + r * 0.58, c);
            cairo_line_to(cr, c, c + r);
            cairo_line_to(cr, c - r * 0.58, c);
            cairo_close_path(cr);
            break;
        case 4:
            for (int i = 0; i < 10; ++i) {
                // Ten corners 36 degrees apart, starting straight up: even ones lie on the outer
                // radius, odd ones at 0.45 of it, which makes five points.
                const double a = -PI / 2 + i * PI / 5, rr = (i % 2 == 0) ? r : r * 0.45;
                if (i == 0) cairo_move_to(cr, c + rr * std::cos(a), c + rr * std::sin(a));
                else cairo_line_to(cr, c + rr * std::cos(a), c + rr * std::sin(a));
            }
            cairo_close_path(cr);
            break;
        default:
            cairo_move_to(cr, c, c + r * 0.85);
            // Two mirrored curves: from the bottom tip up the left side to the notch, then down
            // the right side back to the tip.
            cairo_curve_to(cr, c - r * 1.3, c - r * 0.1, c - r * 0.55, c - r * 1.05, c, c - r * 0.4);
            cairo_curve_to(cr, c + r * 0.55, c - r * 1.05, c + r * 1.3, c - r * 0.1, c, c + r * 0.85);
            cairo_close_path(cr);
            break;
    }
}

}  // namespace

engine::ArtRecipe BallBody(int color) {
    return [color](cairo_t* cr, double w, double) { Body(cr, w, ColorOf(color)); };
}

engine::ArtRecipe BallSymbol(int color) {
    return [color](cairo_t* cr, double w, double) {
        const double c = w / 2, r = w * 0.2;
        const Rgb dark = Mix(ColorOf(color), {0, 0, 0}, 0.6);
        SymbolPath(cr, color, c, r);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
        // Preserving the path lets the outline below reuse it; a plain fill would clear it and the
        // stroke would draw nothing.
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, dark.r, dark.g, dark.b, 0.8);
        cairo_set_line_width(cr, w * 0.03);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
}

engine::ArtRecipe BallGloss() {
    return [](cairo_t* cr, double w, double) { Gloss(cr, w); };
}

// The highlight goes on last so that it also lies over the symbol, as it does when the layers are
// separate sprites.
engine::ArtRecipe Icon() {
    return [](cairo_t* cr, double w, double) {
        Body(cr, w, ColorOf(2));
        BallSymbol(4)(cr, w, w);
        Gloss(cr, w);
    };
}

engine::ArtRecipe Shadow() {
    return [](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // Turns a circle of radius w / 2 into an ellipse that fills the picture: at 64 by 32 the
        // vertical radius shrinks from 32 to 16. The width must not be 0.
        cairo_scale(cr, 1, h / w);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, w / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        cairo_arc(cr, 0, 0, w / 2, 0, 2 * PI);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    };
}

engine::ArtRecipe CannonBase() {
    return [](cairo_t* cr, double w, double) {
        const double c = w / 2, r = w * 0.46;
        cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.3, r * 0.1, c, c, r);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.78, 0.85);
        cairo_pattern_add_color_stop_rgb(p, 0.7, 0.35, 0.38, 0.48);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.15, 0.16, 0.22);
        cairo_arc(cr, c, c, r, 0, 2 * PI);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // The ring's outer edge lies at about 0.466 of the width from the centre, inside the
        // picture's 0.5, so it is not cut off.
        cairo_arc(cr, c, c, r * 0.98, 0, 2 * PI);
        cairo_set_source_rgb(cr, 0.95, 0.75, 0.25);
        cairo_set_line_width(cr, w * 0.03);
        cairo_stroke(cr);
        for (int i = 0; i < 8; ++i) {
            // Eight studs, 45 degrees apart, set inside the ring at 0.82 of the radius.
            const double a = i * PI / 4;
            cairo_arc(cr, c + r * 0.82 * std::cos(a), c + r * 0.82 * std::sin(a), w * 0.025, 0, 2 * PI);
            cairo_set_source_rgb(cr, 0.95, 0.8, 0.4);
            cairo_fill(cr);
        }
    };
}

engine::ArtRecipe CannonBarrel() {
    return [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.27, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 0.4, 0.85, 0.87, 0.92);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.22, 0.3);
        RoundedRect(cr, w * 0.12, 0, w * 0.76, h * 0.9, w * 0.2);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // The wider band covers the top 16 percent of the tube, so it has to be painted after it.
        // The tube ends at 0.9 of the height and leaves the lowest tenth clear.
        RoundedRect(cr, w * 0.04, 0, w * 0.92, h * 0.16, w * 0.08);
        cairo_set_source_rgb(cr, 0.95, 0.75, 0.25);
        cairo_fill(cr);
    };
}

engine::ArtRecipe Hole() {
    return [](cairo_t* cr, double w, double) {
        const double c = w / 2, r = w * 0.46;
        cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, r);
        cairo_pattern_add_color_stop_rgb(p, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgb(p, 0.7, 0.05, 0.02, 0.1);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.15, 0.4);
        cairo_arc(cr, c, c, r, 0, 2 * PI);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Filling cleared the path, so the same circle is laid again for the rim. Half its stroke
        // falls outside, reaching 0.495 of the width and just staying within the picture.
        cairo_arc(cr, c, c, r, 0, 2 * PI);
        cairo_set_line_width(cr, w * 0.07);
        cairo_set_source_rgb(cr, 0.95, 0.72, 0.2);
        cairo_stroke(cr);
        // From 198 to 288 degrees, which is the upper left of the rim.
        cairo_arc(cr, c, c, r * 1.04, PI * 1.1, PI * 1.6);
        cairo_set_line_width(cr, w * 0.025);
        cairo_set_source_rgba(cr, 1, 1, 0.85, 0.8);
        cairo_stroke(cr);
    };
}

engine::ArtRecipe Board(std::vector<engine::Vector2> path) {
    return [path](cairo_t* cr, double w, double h) {
        cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(bg, 0, 0.10, 0.28, 0.30);
        cairo_pattern_add_color_stop_rgb(bg, 1, 0.05, 0.12, 0.20);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, bg);
        cairo_fill(cr);
        cairo_pattern_destroy(bg);
        // Soft leafy blobs so the board is not a flat fill.
        for (int i = 0; i < 28; ++i) {
            // Remainders scatter the blobs without random numbers, so the board looks the same on
            // each drawing. On a 720 by 1280 board, i = 3 gives x = 789 - 720 = 69, y = 1461 -
            // 1280 = 181 and r = 40 + 41 = 81.
            const double x = std::fmod(i * 263.0, w), y = std::fmod(i * 457.0 + 90, h), r = 40 + (i * 37) % 70;
            cairo_arc(cr, x, y, r, 0, 2 * PI);
            cairo_set_source_rgba(cr, 0.4, 0.8, 0.6, 0.05);
            cairo_fill(cr);
        }
        // A stroke consumes its path, so the groove is traced afresh for each layer. An empty path
        // draws no groove.
        auto trace = [&] {
            cairo_new_path(cr);
            for (size_t i = 0; i < path.size(); ++i) {
                if (i == 0) cairo_move_to(cr, path[i].x, path[i].y);
                else cairo_line_to(cr, path[i].x, path[i].y);
            }
        };
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Each row is a line width followed by red, green, blue and alpha. Widest goes first: 70
        // over 78 leaves a 4 pixel edge on both sides, and 58 over 70 leaves 6.
        const double layers[][5] = {{78, 0.85, 0.7, 0.35, 1}, {70, 0.30, 0.20, 0.10, 1}, {58, 0.14, 0.09, 0.05, 1},
                                    {6, 1, 0.9, 0.6, 0.12}};
        for (auto& l : layers) {
            trace();
            cairo_set_line_width(cr, l[0]);
            cairo_set_source_rgba(cr, l[1], l[2], l[3], l[4]);
            cairo_stroke(cr);
        }
    };
}

engine::ArtRecipe Panel(engine::Color fill, engine::Color edge, double border) {
    return [=](cairo_t* cr, double w, double h) {
        // The inset of 2 leaves room for the 3 pixel stroke, whose outer half is 1.5. Taking 2 off
        // the radius as well keeps the corner centres exactly `border` from the picture's edges:
        // for 22 the radius is 20 and the centre lies at 22. `border` should be at least 2.
        RoundedRect(cr, 2, 2, w - 4, h - 4, border - 2);
        cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, edge.r, edge.g, edge.b, edge.a);
        cairo_stroke(cr);
    };
}

}  // namespace DemoArt
