/*
 * Paints the pictures of the play screen's interface: praise words, stars, the progress bar,
 * buttons, badge, sparkle, panels and the guide card. Each function takes a cairo context and a
 * box size and draws from the origin, back to front, sharing no state with the others. Text goes
 * through Font before it is measured, and a text too wide for its box is scaled down. Booster
 * buttons take their emblems from EmblemArt, so they match the other places where those are drawn.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/shooter/art/HudArt.h"
#include "engine/render/CairoFont.h"
#include "engine/render/CairoPaths.h"
#include "game/shooter/art/EmblemArt.h"

namespace {

constexpr double PI = 3.14159265358979;



// Call this before measuring as well as before drawing, since text extents depend on the face and
// size in force.
void Font(cairo_t* cr, double size) {
    engine::UseBoldArtFont(cr);
    cairo_set_font_size(cr, size);
}

struct Palette {
    double top[3], bottom[3], outline[3];
};

const Palette kWords[5] = {
    {{1.0, 0.98, 0.6}, {1.0, 0.62, 0.1}, {0.45, 0.18, 0.02}},   // gold
    {{0.75, 1.0, 0.7}, {0.15, 0.72, 0.2}, {0.05, 0.3, 0.08}},   // green
    {{0.7, 0.92, 1.0}, {0.15, 0.45, 0.98}, {0.05, 0.12, 0.4}},  // blue
    {{1.0, 0.78, 1.0}, {0.78, 0.2, 0.92}, {0.3, 0.05, 0.4}},    // violet
    {{1.0, 0.85, 0.7}, {0.98, 0.2, 0.22}, {0.42, 0.02, 0.05}},  // red
};

}  // namespace

namespace HudArt {

void DrawComplimentWord(cairo_t* cr, double w, double h, const std::string& word, int palette) {
    // Any number picks a row: 7 gives blue (2) and -1 gives red (4).
    const Palette& p = kWords[((palette % 5) + 5) % 5];
    double size = h * 0.62;
    Font(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, word.c_str(), &e);
    // Shrinks, never enlarges: a word 500 wide in a box of 400 gets 368 / 500 = 0.736. An empty
    // word has no advance, so the quotient is infinite and the minimum settles on 1.
    double fit = std::fmin(1.0, (w * 0.92) / e.x_advance);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, fit, fit);
    // From here the origin is the middle of the box. Half the advance to the left centres the
    // word, and the baseline goes below the middle because letters stand on it.
    double x = -e.x_advance / 2, y = size * 0.36;
    // Rays behind the word.
    for (int i = 0; i < 16; ++i) {
        double a = i * PI / 8;
        cairo_move_to(cr, 0, 0);
        // Each ray is half as wide as the step between rays, which leaves equal gaps. Dividing by
        // fit cancels the scale, so the rays keep the length 0.9 h however long the word is.
        cairo_arc(cr, 0, 0, h * 0.9 / fit, a, a + PI / 16);
        cairo_close_path(cr);
    }
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, h * 0.9 / fit);
    cairo_pattern_add_color_stop_rgba(glow, 0, p.top[0], p.top[1], p.top[2], 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, p.top[0], p.top[1], p.top[2], 0);
    cairo_set_source(cr, glow);
    // All sixteen wedges are one path and are filled together.
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Shadow, thick outline, gradient fill, gloss.
    cairo_move_to(cr, x + 4, y + 6);
    cairo_text_path(cr, word.c_str());
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, size * 0.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, word.c_str());
    // The strokes go from wide to narrow over one path. At size 100 white reaches 10 pixels
    // outside the letters and the outline colour 6, leaving a white edge of 4; the fill then
    // covers the halves that fall inside.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, size * 0.2);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, p.outline[0], p.outline[1], p.outline[2]);
    cairo_set_line_width(cr, size * 0.12);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y - size * 0.75, 0, y);
    cairo_pattern_add_color_stop_rgb(fill, 0, p.top[0], p.top[1], p.top[2]);
    cairo_pattern_add_color_stop_rgb(fill, 1, p.bottom[0], p.bottom[1], p.bottom[2]);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, word.c_str());
    // Limits the gloss to the letters. The restore at the end lifts this clip again; without it
    // later drawing would be cut to the word.
    cairo_clip(cr);
    // Covers the band from one size to half a size above the baseline, the upper part of the
    // letters.
    cairo_rectangle(cr, x - 10, y - size, e.x_advance + 20, size * 0.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawStar(cairo_t* cr, double w, double h, bool lit) {
    double cx = w / 2, cy = h / 2 + h * 0.03, r = std::fmin(w, h) * 0.46;
    engine::StarPath(cr, cx, cy, r, (r) * 0.45);
    // Both branches fill but keep the star's path and leave their own outline colour set, which
    // the shared stroke below relies on.
    if (lit) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.2, cy - r * 0.3, r * 0.1, cx, cy, r);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.75);
        cairo_pattern_add_color_stop_rgb(g, 0.6, 1, 0.78, 0.1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.45, 0.02);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_set_source_rgb(cr, 0.55, 0.28, 0.02);
    } else {
        cairo_set_source_rgba(cr, 0.15, 0.12, 0.25, 0.85);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.6, 0.55, 0.75, 0.9);
    }
    cairo_set_line_width(cr, r * 0.1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void DrawBarFrame(cairo_t* cr, double w, double h) {
    // The inset of 2 holds the 3 pixel border, half of which lies outside the path, within the
    // box.
    engine::RoundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    cairo_set_source_rgba(cr, 0.08, 0.05, 0.18, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.95, 0.82, 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DrawBarFill(cairo_t* cr, double w, double h) {
    engine::RoundedRectPath(cr, 0, 0, w, h, h / 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.7, 1.0, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.2, 0.82, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.5, 0.12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A light strip from 0.12 h to 0.4 h, pulled in by 0.3 h at each end to stay clear of the
    // round caps. The bar must be wider than 0.6 h for the strip to have any width.
    engine::RoundedRectPath(cr, h * 0.3, h * 0.12, w - h * 0.6, h * 0.28, h * 0.14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_fill(cr);
}

// The three channels are the button's middle tone; the highlight is 1.6 times that, capped at 1,
// and the rim half of it.
static void RoundButton(cairo_t* cr, double w, double h, double r0, double g0, double b0) {
    double cx = w / 2, cy = h / 2, r = std::fmin(w, h) * 0.45;
    cairo_arc(cr, cx, cy + r * 0.08, r, 0, 2 * PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, std::fmin(1, r0 * 1.6), std::fmin(1, g0 * 1.6), std::fmin(1, b0 * 1.6));
    cairo_pattern_add_color_stop_rgb(g, 0.7, r0, g0, b0);
    cairo_pattern_add_color_stop_rgb(g, 1, r0 * 0.5, g0 * 0.5, b0 * 0.5);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgb(cr, 1, 0.9, 0.6);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
}

void DrawPauseButton(cairo_t* cr, double w, double h) {
    RoundButton(cr, w, h, 0.3, 0.45, 0.95);
    // The gap equals one bar: at w = 100 the bars cover 33.5 to 44.5 and 55.5 to 66.5.
    double bw = w * 0.11, bh = h * 0.36;
    cairo_set_source_rgb(cr, 1, 1, 1);
    engine::RoundedRectPath(cr, w / 2 - bw * 1.5, h / 2 - bh / 2, bw, bh, bw / 3);
    engine::RoundedRectPath(cr, w / 2 + bw * 0.5, h / 2 - bh / 2, bw, bh, bw / 3);
    cairo_fill(cr);
}

void DrawBoosterButton(cairo_t* cr, double w, double h, int id) {
    using EmblemArt::Emblem;
    // The order here defines the booster ids. Ids outside 0 to 4 wrap, so 5 is the rain bomb and
    // -1 is backward.
    static const Emblem emblems[5] = {Emblem::RainBomb, Emblem::Bomb, Emblem::MultiColor, Emblem::Color, Emblem::Backward};
    const Emblem e = emblems[((id % 5) + 5) % 5];
    const double r = std::fmin(w, h) * 0.45;
    EmblemArt::Disc(cr, w / 2, h / 2, r, e);
    EmblemArt::Draw(cr, w / 2, h / 2, r * 0.56, e);
}

void DrawCountBadge(cairo_t* cr, double w, double h) {
    // The border adds 0.075 r, which brings the edge to about 0.495 of the smaller side, just
    // inside the box. The count itself is not drawn here.
    double r = std::fmin(w, h) * 0.46;
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * PI);
    cairo_set_source_rgb(cr, 0.92, 0.15, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, r * 0.15);
    cairo_stroke(cr);
}

void DrawSparkle(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, r = std::fmin(w, h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 0.85, 0.3, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.1, 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    // Two slim diamonds, one upright and one lying, form the four-pointed glint in a single fill.
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r * 0.12, cy);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx - r * 0.12, cy);
    cairo_close_path(cr);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx, cy + r * 0.12);
    cairo_line_to(cr, cx + r, cy);
    cairo_line_to(cr, cx, cy - r * 0.12);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void DrawHeaderPanel(cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.05, 0.25, 0.92);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.22, 0.1, 0.42, 0.85);
    // The shape starts half a height above the box, so its upper corners fall outside and only the
    // lower ones look rounded.
    engine::RoundedRectPath(cr, 0, -h * 0.5, w, h * 1.5, h * 0.4);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_move_to(cr, h * 0.3, h - 3);
    cairo_line_to(cr, w - h * 0.3, h - 3);
    cairo_set_source_rgba(cr, 1, 0.85, 0.45, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void DrawFooterPanel(cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.22, 0.1, 0.42, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.05, 0.25, 0.95);
    // The mirror case of the header: the extra half height hangs below the box, leaving a straight
    // lower edge.
    engine::RoundedRectPath(cr, 0, 0, w, h * 1.5, h * 0.35);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_move_to(cr, h * 0.3, 3);
    cairo_line_to(cr, w - h * 0.3, 3);
    cairo_set_source_rgba(cr, 1, 0.85, 0.45, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void DrawGuideCard(cairo_t* cr, double w, double h, const std::string& line) {
    engine::RoundedRectPath(cr, 4, 4, w - 8, h - 8, 24);
    cairo_set_source_rgba(cr, 0.08, 0.04, 0.2, 0.88);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.85, 0.45);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // One line when it fits at full size, else two lines broken at the space nearest the middle.
    Font(cr, h * 0.24);
    cairo_text_extents_t e;
    cairo_text_extents(cr, line.c_str(), &e);
    std::vector<std::string> lines{line};
    if (e.x_advance > w * 0.9) {
        // In "tap the ball now" (16 characters, middle 8) the spaces are at 3, 7 and 12, so the
        // cut falls at 7. A tie keeps the earlier space. A line without spaces stays whole and is
        // only scaled down.
        size_t cut = std::string::npos;
        for (size_t i = line.find(' '); i != std::string::npos; i = line.find(' ', i + 1))
            if (cut == std::string::npos || std::abs(static_cast<double>(i) - line.size() / 2.0) <
                                                std::abs(static_cast<double>(cut) - line.size() / 2.0))
                cut = i;
        if (cut != std::string::npos) lines = {line.substr(0, cut), line.substr(cut + 1)};
    }
    const double lineHeight = h * 0.3;
    for (size_t k = 0; k < lines.size(); ++k) {
        cairo_text_extents(cr, lines[k].c_str(), &e);
        const double fit = std::fmin(1.0, (w * 0.9) / e.x_advance);
        // A single line sits at 0.59 h; two lines move half a line height up and down from there,
        // to 0.44 h and 0.74 h.
        const double baseline = h / 2 + h * 0.09 + (static_cast<double>(k) - (lines.size() - 1) / 2.0) * lineHeight;
        cairo_save(cr);
        // Moving to the baseline before scaling makes a shrunken line contract around its own
        // anchor instead of drifting. Each line has its own fit, so two lines can differ in size.
        cairo_translate(cr, w / 2, baseline);
        cairo_scale(cr, fit, fit);
        cairo_move_to(cr, -e.x_advance / 2, 0);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_show_text(cr, lines[k].c_str());
        cairo_restore(cr);
    }
}

}  // namespace HudArt
