/*
 * Paints the menu screens' pictures with cairo: backgrounds, title, panels, buttons, icons and map
 * pieces. Each public function hands ArtBuilder::Get a text key, a size and a painter. Whatever
 * changes the picture must also be in the key, or two different pictures would share one name;
 * sizes enter it as whole pixels. Glossy, RimmedDisc and Bubbles paint and leave the path empty,
 * while Text leaves its letters as a path for the caller to paint. In all painters y grows
 * downward, and later shapes cover earlier ones.
 */
#include "ui/screens/art/ScreenArt.h"

#include "engine/render/CairoFont.h"
#include "engine/render/CairoPaths.h"

#include <cairo.h>

#include <cmath>

#include "engine/render/ArtBuilder.h"
#include "game/items/art/ItemArt.h"
#include "game/shooter/art/HudArt.h"

namespace ScreenArt {
namespace {
using engine::ArtBuilder;

// Parts run from 0 to 1, as cairo takes them.
struct Rgb {
    double r, g, b;
};
// Each row holds the top and the bottom colour of a button. PillButton and RoundButton use their
// `hue` as the row number without a check, so it must be 0 to 4; a new colour belongs at the end,
// or the numbers callers pass would change meaning.
const Rgb kHues[][2] = {
    {{0.45, 0.88, 0.32}, {0.13, 0.55, 0.12}},  // green
    {{1.00, 0.74, 0.25}, {0.86, 0.38, 0.05}},  // orange
    {{0.36, 0.74, 1.00}, {0.10, 0.36, 0.80}},  // blue
    {{1.00, 0.42, 0.45}, {0.74, 0.10, 0.22}},  // red
    {{0.72, 0.72, 0.78}, {0.42, 0.42, 0.50}},  // grey
};



// Body and shadow share the box: the body takes the upper 92 % and the shadow is the same shape
// moved down by 8 %. With y = 0 and h = 100 the body spans 0 to 92 and the shadow 8 to 100, so
// nothing but the rim reaches past the box.
void Glossy(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom) {
    // drop shadow
    engine::RoundedRectPath(cr, x, y + h * 0.08, w, h * 0.92, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    engine::RoundedRectPath(cr, x, y, w, h * 0.92, r);
    // The ramp is as long as the whole box, so the body, which ends at 92 %, stops a little short
    // of the full `bottom` colour.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    // Keeps the path, because the rim below strokes the same outline.
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so ours can go as soon as the fill is
    // done.
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    // The line is centred on the outline, so 1.5 px falls outside the box; the 2 px inset
    // PillButton and RoundButton use leaves room for it.
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // highlight
    engine::RoundedRectPath(cr, x + w * 0.08, y + h * 0.08, w * 0.84, h * 0.32, std::min(r, h * 0.16));
    // The radius above is capped at half the highlight's height (0.32 h / 2 = 0.16 h), since the
    // radius of a pill is far too large for so low a strip.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
}

// A shaded disc with a white rim; the light comes from the upper left.
void RimmedDisc(cairo_t* cr, double w, double h, double inset, Rgb light, Rgb dark, double lightRadius) {
    // Inside the small circle of `lightRadius` the colour is plain `light`; it reaches `dark` at w
    // / 2. The disc itself ends `inset` earlier, so for w = 120 and inset 6 it is 54 px in radius
    // on a ramp that ends at 60.
    cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.4, h * 0.33, lightRadius, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_arc(cr, w / 2, h / 2, w / 2 - inset, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    // Half of this line, 2.5 px, lies outside the disc, so `inset` must be at least that or the
    // sprite's edge cuts the rim. The callers pass 4 and 6.
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// Adds the outline of `s`, centred on (cx, cy), to the path and paints nothing, so the caller can
// stroke and fill the same letters. The path should be empty on entry, or its old shapes are
// painted along with the text.
void Text(cairo_t* cr, const char* s, double cx, double cy, double size) {
    engine::UseBoldArtFont(cr);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    // Cairo places text by its left end and baseline. Half the advance centres it sideways, and
    // 0.36 of the size lowers the baseline by roughly half a capital's height: size 100 at cy = 50
    // puts it at 86.
    cairo_move_to(cr, cx - e.x_advance / 2, cy + size * 0.36);
    cairo_text_path(cr, s);
}

// Scatters `n` translucent bubbles. The same seed and size give the same pattern every time,
// because the numbers come from the small generator below and not from a shared random source. A
// bubble uses three numbers in the order x, y, radius, so one more call would move all that
// follow.
void Bubbles(cairo_t* cr, double w, double h, int n, unsigned seed) {
    unsigned x = seed;
    // The product wraps as unsigned arithmetic does. Dropping the low 8 bits, which repeat soonest
    // in such a generator, leaves 24, and dividing by 2^24 gives 0 up to but not including 1. Seed
    // 11 first yields 1032213998, so 0.2403, which is x = 173 at a width of 720.
    auto next = [&x] { x = x * 1664525u + 1013904223u; return (x >> 8) / double(1 << 24); };
    const Rgb cols[] = {{1, 0.3, 0.35}, {1, 0.8, 0.2}, {0.3, 0.8, 1}, {0.5, 1, 0.4}, {0.9, 0.45, 1}, {1, 0.6, 0.2}};
    for (int i = 0; i < n; ++i) {
        // Radii run from 14 to just under 48. Centres may lie anywhere, so bubbles near a border
        // are cut by it.
        double cx = next() * w, cy = next() * h, r = 14 + next() * 34;
        // Colours go in turn rather than by chance, so six bubbles in a row show all six.
        Rgb c = cols[i % 6];
        // The bright end is a small circle moved up and to the left, which makes the flat disc
        // look round.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.22);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}
}  // namespace

std::shared_ptr<engine::Sprite> HomeBackground() {
    return ArtBuilder::Get("screens:homebg", 720, 1560, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.20, 0.10, 0.45);
        // Offsets are fractions of the height: at 1560 px the middle colour lies 858 px from the
        // top.
        cairo_pattern_add_color_stop_rgb(g, 0.55, 0.52, 0.20, 0.62);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.55, 0.45);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // The rays and the bubbles move over it (ui/screens/Ambience).
    });
}

std::shared_ptr<engine::Sprite> MapBackground(float heightPx) {
    // The height is the only thing that varies here, so it alone completes the key.
    return ArtBuilder::Get("screens:mapbg:" + std::to_string(int(heightPx)), 720, heightPx, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.12, 0.10, 0.35);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 0.18, 0.42, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.62, 0.36);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // One bubble for every 60 px of height keeps them equally dense on short and long maps:
        // 1560 px get 26.
        Bubbles(cr, w, h, int(h / 60), 11);
    });
}

std::shared_ptr<engine::Sprite> Title() {
    return ArtBuilder::Get("screens:title", 640, 300, [](cairo_t* cr, double w, double h) {
        // The three arrays run in parallel, one entry per line of the title; another word needs an
        // entry in each and a higher loop limit.
        const char* words[] = {"Glimmer", "pop"};
        double sizes[] = {118, 140};
        double ys[] = {h * 0.30, h * 0.72};
        for (int i = 0; i < 2; ++i) {
            Text(cr, words[i], w / 2, ys[i], sizes[i]);
            // With the default mitred joins, so thick an outline would grow spikes at the sharp
            // corners of letters.
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_source_rgb(cr, 0.25, 0.05, 0.35);
            // Drawn before the fill, which then covers the inner half of the line, so 11 px of the
            // 22 remain visible around the letters.
            cairo_set_line_width(cr, 22);
            cairo_stroke_preserve(cr);
            // The ramp spans one font size around the line's centre. The first word, at y = 90 and
            // size 118, is shaded from 31 to 149; a ramp over the whole sprite would show only a
            // part of its colours in either word.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, ys[i] - sizes[i] / 2, 0, ys[i] + sizes[i] / 2);
            cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.45);
            // The first word fades to orange, the second to pink.
            cairo_pattern_add_color_stop_rgb(g, 1, i ? 1.0 : 1.0, i ? 0.35 : 0.55, i ? 0.55 : 0.1);
            cairo_set_source(cr, g);
            // This fill also empties the path, so the next word starts clean.
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        // a marble dotting the title
        cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.86 - 10, h * 0.62 - 10, 4, w * 0.86, h * 0.62, 34);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 0.35, 0.4, 0.8, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.25, 0.7);
        // Painted after both words, so the marble lies on top of them. Its radius of 34 equals the
        // gradient's outer circle, so the darkest blue falls exactly on the edge.
        cairo_arc(cr, w * 0.86, h * 0.62, 34, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
}

std::shared_ptr<engine::Sprite> Panel(float pw, float ph, bool titled) {
    // The lighter inner plate starts here: 110 px leave a header for the title, 30 px only a
    // margin. Both kinds can have the same size, hence the ":plain" ending in the key.
    const double top = titled ? 110 : 30;
    return ArtBuilder::Get("screens:panel:" + std::to_string(int(pw)) + "x" + std::to_string(int(ph)) + (titled ? "" : ":plain"),
                           pw, ph, [top](cairo_t* cr, double w, double h) {
                               // The shadow spans y = 12 to h - 2 and the body 4 to h - 12, so 10
                               // px of shadow show below the panel.
                               engine::RoundedRectPath(cr, 6, 12, w - 12, h - 14, 44);
                               cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
                               cairo_fill(cr);
                               engine::RoundedRectPath(cr, 4, 4, w - 8, h - 16, 44);
                               cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
                               cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.30, 0.85);
                               cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.12, 0.55);
                               cairo_set_source(cr, g);
                               cairo_fill_preserve(cr);
                               cairo_pattern_destroy(g);
                               cairo_set_source_rgb(cr, 1, 0.85, 0.4);
                               // Half of the 8 px frame lies outside the body's path, exactly
                               // filling the 4 px inset; a wider frame would be cut off at the top
                               // and the sides.
                               cairo_set_line_width(cr, 8);
                               cairo_stroke(cr);
                               // The plate ends 50 px above the sprite's bottom: a titled panel
                               // 600 px high has it from 110 to 550. A panel must be higher than
                               // `top` + 50, or no height is left for the plate.
                               engine::RoundedRectPath(cr, 30, top, w - 60, h - top - 50, 30);
                               cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
                               cairo_fill(cr);
                           });
}

std::shared_ptr<engine::Sprite> PillButton(float bw, float bh, int hue) {
    return ArtBuilder::Get("screens:pill:" + std::to_string(int(bw)) + "x" + std::to_string(int(bh)) + ":" + std::to_string(hue),
                           bw, bh, [hue](cairo_t* cr, double w, double h) {
                               // Glossy's body is 92 % of its box, so a radius of 46 % is half the
                               // body's height and makes the ends full half circles. For bh = 104
                               // the box is 100, the body 92 and the radius 46.
                               Glossy(cr, 2, 2, w - 4, h - 4, (h - 4) * 0.46, kHues[hue][0], kHues[hue][1]);
                           });
}

std::shared_ptr<engine::Sprite> RoundButton(float d, int hue, const std::string& icon) {
    // The key takes the whole `icon` text, ":off" included, so the plain and the crossed-out
    // picture stay apart.
    return ArtBuilder::Get("screens:round:" + std::to_string(int(d)) + ":" + std::to_string(hue) + ":" + icon, d, d,
                           [hue, full = icon](cairo_t* cr, double w, double h) {
                               Glossy(cr, 2, 2, w - 4, h - 4, (w - 4) / 2, kHues[hue][0], kHues[hue][1]);
                               cairo_set_source_rgb(cr, 1, 1, 1);
                               // Icons are drawn in units of `s` around (c, cy). The centre lies
                               // at 0.46 of the height because the button's body fills only the
                               // upper 92 %; for d = 100 it is (50, 46) with s = 20.
                               double c = w / 2, cy = h * 0.46, s = w * 0.2;
                               // "music:off" becomes the icon "music" with a slash. The length
                               // test requires a name in front of the ending and keeps the
                               // subtraction from wrapping on short texts.
                               const bool crossed = full.size() > 4 && full.compare(full.size() - 4, 4, ":off") == 0;
                               const std::string icon = crossed ? full.substr(0, full.size() - 4) : full;
                               if (icon == "music") {
                                   // two quavers joined by a beam
                                   cairo_arc(cr, c - s * 0.55, cy + s * 0.7, s * 0.32, 0, 2 * M_PI);
                                   // Filled at once, because cairo_arc would otherwise draw a line
                                   // from this note head to the next one.
                                   cairo_fill(cr);
                                   cairo_arc(cr, c + s * 0.65, cy + s * 0.5, s * 0.32, 0, 2 * M_PI);
                                   cairo_fill(cr);
                                   // Both stems end at the height of their head's centre: -0.85 +
                                   // 1.55 = 0.70 on the left, -1.05 + 1.55 = 0.50 on the right.
                                   // Moving a head means changing its stem too.
                                   cairo_rectangle(cr, c - s * 0.32, cy - s * 0.85, s * 0.16, s * 1.55);
                                   cairo_rectangle(cr, c + s * 0.88, cy - s * 1.05, s * 0.16, s * 1.55);
                                   cairo_fill(cr);
                                   cairo_move_to(cr, c - s * 0.32, cy - s * 0.85);
                                   // 1.04 is the right stem's outer edge (0.88 + 0.16), so the
                                   // beam closes flush with it.
                                   cairo_line_to(cr, c + s * 1.04, cy - s * 1.05);
                                   cairo_line_to(cr, c + s * 1.04, cy - s * 0.7);
                                   cairo_line_to(cr, c - s * 0.32, cy - s * 0.5);
                                   cairo_close_path(cr);
                                   cairo_fill(cr);
                               } else if (icon == "sound") {
                                   // a speaker with two waves
                                   cairo_move_to(cr, c - s * 1.1, cy - s * 0.4);
                                   cairo_line_to(cr, c - s * 0.6, cy - s * 0.4);
                                   cairo_line_to(cr, c + s * 0.05, cy - s * 0.95);
                                   cairo_line_to(cr, c + s * 0.05, cy + s * 0.95);
                                   cairo_line_to(cr, c - s * 0.6, cy + s * 0.4);
                                   cairo_line_to(cr, c - s * 1.1, cy + s * 0.4);
                                   cairo_close_path(cr);
                                   cairo_fill(cr);
                                   cairo_set_line_width(cr, s * 0.2);
                                   cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                   // Angles count from the right, so 0.8 radians to either side
                                   // opens the waves away from the speaker. Each is stroked on its
                                   // own, or a line would join the two arcs.
                                   cairo_arc(cr, c + s * 0.05, cy, s * 0.55, -0.8, 0.8);
                                   cairo_stroke(cr);
                                   cairo_arc(cr, c + s * 0.05, cy, s * 0.95, -0.8, 0.8);
                                   cairo_stroke(cr);
                               } else if (icon == "star") {
                                   engine::StarPath(cr, c, cy + s * 0.05, s * 1.15, s * 0.5);
                                   cairo_fill(cr);
                               } else if (icon == "games") {
                                   // four tiles, one of them a marble
                                   for (int k = 0; k < 4; ++k) {
                                       // k % 2 picks the column and k / 2 the row. Tiles are 0.9 s
                                       // wide and start at -1.02 s or 0.12 s, which leaves a gap
                                       // of 0.24 s around the centre; k = 3, the lower right one,
                                       // is the round tile.
                                       double x = c + (k % 2 ? s * 0.12 : -s * 1.02), y = cy + (k / 2 ? s * 0.12 : -s * 1.02);
                                       if (k == 3) cairo_arc(cr, x + s * 0.45, y + s * 0.45, s * 0.45, 0, 2 * M_PI);
                                       else engine::RoundedRectPath(cr, x, y, s * 0.9, s * 0.9, s * 0.2);
                                       cairo_fill(cr);
                                   }
                               }
                               // The slash goes over an icon drawn above, and the return skips the
                               // icons below. Only "music", "sound", "star" and "games" can
                               // therefore be crossed out; "play:off" would give a slash on an
                               // empty button.
                               if (crossed) {
                                   cairo_set_source_rgb(cr, 0.85, 0.15, 0.2);
                                   cairo_set_line_width(cr, s * 0.32);
                                   cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                   cairo_move_to(cr, c - s * 1.1, cy - s * 1.1);
                                   cairo_line_to(cr, c + s * 1.1, cy + s * 1.1);
                                   cairo_stroke(cr);
                                   return;
                               }
                               // A name found in neither chain draws nothing, which leaves the
                               // plain glossy button.
                               if (icon == "pause") {
                                   cairo_rectangle(cr, c - s * 0.8, cy - s, s * 0.55, 2 * s);
                                   cairo_rectangle(cr, c + s * 0.25, cy - s, s * 0.55, 2 * s);
                                   cairo_fill(cr);
                               } else if (icon == "play") {
                                   cairo_move_to(cr, c - s * 0.7, cy - s);
                                   cairo_line_to(cr, c + s, cy);
                                   cairo_line_to(cr, c - s * 0.7, cy + s);
                                   cairo_close_path(cr);
                                   cairo_fill(cr);
                               } else if (icon == "back") {
                                   // Left open and stroked rather than filled, so it shows as an
                                   // arrowhead of two lines with round ends.
                                   cairo_move_to(cr, c + s * 0.6, cy - s);
                                   cairo_line_to(cr, c - s * 0.8, cy);
                                   cairo_line_to(cr, c + s * 0.6, cy + s);
                                   cairo_set_line_width(cr, s * 0.45);
                                   cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                   cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                                   cairo_stroke(cr);
                               } else if (icon == "x") {
                                   cairo_move_to(cr, c - s * 0.8, cy - s * 0.8);
                                   cairo_line_to(cr, c + s * 0.8, cy + s * 0.8);
                                   // A new move_to starts a separate line, so the two diagonals
                                   // are not joined along the side.
                                   cairo_move_to(cr, c + s * 0.8, cy - s * 0.8);
                                   cairo_line_to(cr, c - s * 0.8, cy + s * 0.8);
                                   cairo_set_line_width(cr, s * 0.42);
                                   cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                   cairo_stroke(cr);
                               } else if (icon == "plus") {
                                   // The bars overlap in the middle. Both rectangles run the same
                                   // way round, so cairo's default winding rule fills the crossing
                                   // instead of leaving a hole.
                                   cairo_rectangle(cr, c - s, cy - s * 0.22, 2 * s, s * 0.44);
                                   cairo_rectangle(cr, c - s * 0.22, cy - s, s * 0.44, 2 * s);
                                   cairo_fill(cr);
                               } else if (icon == "video") {
                                   // a film camera: the body and its lens cone
                                   engine::RoundedRectPath(cr, c - s * 1.15, cy - s * 0.7, s * 1.5, s * 1.4, s * 0.3);
                                   cairo_fill(cr);
                                   // The body ends at 0.35 s (-1.15 + 1.5), so a gap of 0.1 s sets
                                   // the cone apart from it.
                                   cairo_move_to(cr, c + s * 0.45, cy - s * 0.15);
                                   cairo_line_to(cr, c + s * 1.15, cy - s * 0.65);
                                   cairo_line_to(cr, c + s * 1.15, cy + s * 0.65);
                                   cairo_line_to(cr, c + s * 0.45, cy + s * 0.15);
                                   cairo_close_path(cr);
                                   cairo_fill(cr);
                               }
                           });
}

std::shared_ptr<engine::Sprite> LevelDisc(bool open) {
    // The size is fixed at 120, so the two states need only two keys.
    return ArtBuilder::Get(open ? "screens:disc:open" : "screens:disc:locked", 120, 120, [open](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2 + 5, w / 2 - 4, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        Rgb top = open ? Rgb{1.0, 0.78, 0.3} : Rgb{0.62, 0.62, 0.7};
        Rgb bot = open ? Rgb{0.9, 0.35, 0.1} : Rgb{0.32, 0.32, 0.42};
        RimmedDisc(cr, w, h, 6, top, bot, 6);
        // gloss
        cairo_save(cr);
        cairo_scale(cr, 1, 0.6);
        // The scale flattens the circle into an ellipse. It also shrinks the centre's y, so that
        // is divided by 0.6 first: at h = 120, 54 / 0.6 = 90 comes back to 54. The radii become 36
        // across and 21.6 down.
        cairo_arc(cr, w / 2, h * 0.45 / 0.6, w * 0.3, 0, 2 * M_PI);
        // Restoring brings back the scale but keeps the path, whose points were already
        // transformed when they were added.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_fill(cr);
        if (!open) {
            // a padlock badge at the lower right
            const double lx = w * 0.70, ly = h * 0.72, ls = w * 0.16;
            cairo_set_line_width(cr, ls * 0.35);
            cairo_set_source_rgb(cr, 0.92, 0.92, 0.96);
            // With y pointing down, the angles from pi to 2 pi run over the top, which gives the
            // upper half of a ring for the shackle.
            cairo_arc(cr, lx, ly - ls * 0.15, ls * 0.55, M_PI, 2 * M_PI);
            cairo_stroke(cr);
            // The body's top lies at the height where the shackle ends, and it is drawn later, so
            // it covers the cut ends of that line.
            engine::RoundedRectPath(cr, lx - ls * 0.85, ly - ls * 0.15, ls * 1.7, ls * 1.25, ls * 0.25);
            cairo_set_source_rgb(cr, 1, 0.78, 0.25);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.55, 0.3, 0.05);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    });
}

std::shared_ptr<engine::Sprite> Star(float d, bool filled) {
    return ArtBuilder::Get("screens:star:" + std::to_string(int(d)) + (filled ? ":on" : ":off"), d, d,
                           [filled](cairo_t* cr, double w, double h) {
                               // Set 2 px below the middle of the sprite. The same path serves the
                               // outline and either fill, so filled and empty stars match when one
                               // replaces the other.
                               engine::StarPath(cr, w / 2, h / 2 + 2, w * 0.47, w * 0.2);
                               cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                               cairo_set_source_rgb(cr, 0.45, 0.2, 0.05);
                               cairo_set_line_width(cr, w * 0.07);
                               // The outline comes first and the fill covers its inner half: at w
                               // = 100 a filled star shows 3.5 of the 7 px.
                               cairo_stroke_preserve(cr);
                               if (filled) {
                                   cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
                                   cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.96, 0.5);
                                   cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.62, 0.05);
                                   cairo_set_source(cr, g);
                                   cairo_fill(cr);
                                   cairo_pattern_destroy(g);
                               } else {
                                   // At 0.8 opacity the inner half of the outline still shows
                                   // faintly through an empty star.
                                   cairo_set_source_rgba(cr, 0.2, 0.12, 0.3, 0.8);
                                   cairo_fill(cr);
                               }
                           });
}

std::shared_ptr<engine::Sprite> Lock(float d) {
    return ArtBuilder::Get("screens:lock:" + std::to_string(int(d)), d, d, [](cairo_t* cr, double w, double h) {
        cairo_set_line_width(cr, w * 0.11);
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
        // The upper half circle of the shackle; both ends stop at 0.42 h, where the body drawn
        // next begins and hides them.
        cairo_arc(cr, w / 2, h * 0.42, w * 0.2, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        engine::RoundedRectPath(cr, w * 0.2, h * 0.42, w * 0.6, h * 0.44, w * 0.08);
        // The ramp covers just the body, from 0.42 h to 0.42 + 0.44 = 0.86 h, so both colours
        // appear in full. Its numbers have to follow the rectangle's.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.42, 0, h * 0.86);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.85, 0.35);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.5, 0.1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_arc(cr, w / 2, h * 0.6, w * 0.06, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.4, 0.22, 0.05);
        cairo_fill(cr);
    });
}

std::shared_ptr<engine::Sprite> Glow(float d) {
    return ArtBuilder::Get("screens:glow:" + std::to_string(int(d)), d, d, [](cairo_t* cr, double w, double h) {
        // A halo around a level disc (0.6 of the size across), its middle left clear.
        const double inner = w * 0.29;
        // For d = 200 the halo starts at a radius of 58, while the disc it surrounds is 120 across
        // and so has a radius of 60. Those 2 px of overlap keep a gap from opening between the
        // two.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, inner, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.6, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.25, 1, 0.9, 0.4, 0.55);
        // Fully transparent at the outer circle, so the halo fades out without a visible edge.
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.7, 0.2, 0);
        cairo_arc(cr, w / 2, h / 2, w / 2, 0, 2 * M_PI);
        // Running the inner circle the other way round cancels the winding inside it, so the fill
        // leaves the middle open. With a plain cairo_arc the halo would cover the disc's place as
        // well.
        cairo_arc_negative(cr, w / 2, h / 2, inner, 2 * M_PI, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_set_source_rgba(cr, 1, 1, 0.8, 0.55);
        for (int i = 0; i < 12; ++i) {
            // Twelve rays stand 30 degrees apart. Each has its base on the inner circle, 0.12
            // radians to either side, and its tip at the sprite's edge; the bases take up 0.24 of
            // the 0.52 radians between rays, so they do not touch.
            double a = i * M_PI / 6;
            cairo_move_to(cr, w / 2 + cos(a - 0.12) * inner, h / 2 + sin(a - 0.12) * inner);
            cairo_line_to(cr, w / 2 + cos(a) * w / 2, h / 2 + sin(a) * h / 2);
            cairo_line_to(cr, w / 2 + cos(a + 0.12) * inner, h / 2 + sin(a + 0.12) * inner);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 0.95, 0.55, 0.9);
        cairo_set_line_width(cr, 6);
        // Moved out by half its width of 6, so the ring's inner edge meets the clear middle: 58 to
        // 64 px for d = 200.
        cairo_arc(cr, w / 2, h / 2, inner + 3, 0, 2 * M_PI);
        cairo_stroke(cr);
    });
}

std::shared_ptr<engine::Sprite> Ruby(float d) {
    // The gem the play screen's counter and pickups show: one picture for rubies everywhere.
    return ArtBuilder::Get("screens:ruby:" + std::to_string(int(d)), d, d,
                           [](cairo_t* cr, double w, double h) { ItemArt::DrawRuby(cr, w, h, 0.6); });
}

std::shared_ptr<engine::Sprite> Badge(float bw, float bh) {
    return ArtBuilder::Get("screens:badge:" + std::to_string(int(bw)) + "x" + std::to_string(int(bh)), bw, bh,
                           [](cairo_t* cr, double w, double h) {
                               // A radius of half the height gives round ends, and the 2 px inset
                               // holds the 1.5 px of the line that fall outside the shape.
                               engine::RoundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
                               cairo_set_source_rgba(cr, 0.1, 0.02, 0.2, 0.6);
                               cairo_fill_preserve(cr);
                               cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
                               cairo_set_line_width(cr, 3);
                               cairo_stroke(cr);
                           });
}

std::shared_ptr<engine::Sprite> Face(float d, bool happy) {
    return ArtBuilder::Get(std::string("screens:face:") + (happy ? "happy:" : "sad:") + std::to_string(int(d)), d, d,
                           [happy](cairo_t* cr, double w, double h) {
                               RimmedDisc(cr, w, h, 4, {0.75, 0.85, 1}, {0.25, 0.40, 0.85}, w * 0.05);
                               cairo_set_source_rgb(cr, 0.1, 0.1, 0.25);
                               cairo_arc(cr, w * 0.36, h * 0.42, w * 0.06, 0, 2 * M_PI);
                               cairo_fill(cr);
                               cairo_arc(cr, w * 0.64, h * 0.42, w * 0.06, 0, 2 * M_PI);
                               cairo_fill(cr);
                               cairo_set_line_width(cr, w * 0.05);
                               cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                               // Angles grow clockwise on the screen. From 0.2 to just under pi
                               // the arc runs along the bottom of its circle, a smile; from just
                               // over pi it runs along the top, a frown. The frown's circle is
                               // centred lower, at 0.78 h, to keep the mouth in the same part of
                               // the face.
                               if (happy) cairo_arc(cr, w / 2, h * 0.55, w * 0.2, 0.2, M_PI - 0.2);
                               else cairo_arc(cr, w / 2, h * 0.78, w * 0.18, M_PI + 0.35, 2 * M_PI - 0.35);
                               cairo_stroke(cr);
                               if (!happy) {  // a tear
                                   // The two curves return to this starting point, so the drop is
                                   // closed without a further line. It begins just under the left
                                   // eye, whose lower edge is at 0.48 h.
                                   cairo_move_to(cr, w * 0.30, h * 0.52);
                                   cairo_curve_to(cr, w * 0.24, h * 0.62, w * 0.28, h * 0.68, w * 0.31, h * 0.68);
                                   cairo_curve_to(cr, w * 0.35, h * 0.68, w * 0.37, h * 0.62, w * 0.30, h * 0.52);
                                   cairo_set_source_rgb(cr, 0.6, 0.9, 1);
                                   cairo_fill(cr);
                               }
                           });
}

std::shared_ptr<engine::Sprite> BoosterIcon(int id, float d) {
    // The footer's own button picture: one icon stands for a booster everywhere.
    return ArtBuilder::Get("screens:booster:" + std::to_string(id) + ":" + std::to_string(int(d)), d, d,
                           [id](cairo_t* cr, double w, double h) { HudArt::DrawBoosterButton(cr, w, h, id); });
}

std::shared_ptr<engine::Sprite> Bar(float bw, float bh) {
    return ArtBuilder::Get("screens:bar:" + std::to_string(int(bw)) + "x" + std::to_string(int(bh)), bw, bh,
                           [](cairo_t* cr, double w, double h) {
                               // Only the upper 80 % of the sprite is the bar; the rest is its
                               // shadow, fading to nothing. A sprite 150 px high shows a bar of
                               // 120, so `bh` must count the shadow.
                               cairo_pattern_t* sh = cairo_pattern_create_linear(0, h * 0.8, 0, h);
                               cairo_pattern_add_color_stop_rgba(sh, 0, 0, 0, 0, 0.35);
                               cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0);
                               cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
                               cairo_set_source(cr, sh);
                               cairo_fill(cr);
                               cairo_pattern_destroy(sh);
                               cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h * 0.8);
                               cairo_pattern_add_color_stop_rgb(g, 0, 0.50, 0.25, 0.80);
                               cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.10, 0.55);
                               cairo_rectangle(cr, 0, 0, w, h * 0.8);
                               cairo_set_source(cr, g);
                               cairo_fill(cr);
                               cairo_pattern_destroy(g);
                               // The gold line takes the bar's own last 5 px, 115 to 120 in a
                               // sprite of 150, and is drawn last so that it stays on top.
                               cairo_rectangle(cr, 0, h * 0.8 - 5, w, 5);
                               cairo_set_source_rgb(cr, 1, 0.82, 0.35);
                               cairo_fill(cr);
                           });
}

std::shared_ptr<engine::Sprite> MapTile() {
    // Made as high as it is drawn, overlap included: a stretch of a few pixels would send the
    // whole screen through a software renderer's resampling at every frame.
    return ArtBuilder::Get("screens:maptile", 720, MAP_TILE_REPEAT + MAP_TILE_OVERLAP, [](cairo_t* cr, double w, double h) {
        // The colour changes only from side to side, so the top and bottom rows match and stacked
        // tiles show no seam.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.36, 0.66, 0.30);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 0.46, 0.76, 0.36);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.66, 0.30);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // tufts, flowers and bushes, placed so the tile joins itself above and below
        unsigned x = 97;
        // A fixed seed places the plants alike each time the tile is made.
        auto next = [&x] { x = x * 1664525u + 1013904223u; return (x >> 8) / double(1 << 24); };
        for (int i = 0; i < 34; ++i) {
            // Radii run from 26 to just under 66, and py keeps the whole disc at least 12 px from
            // the top and bottom, so no bush is cut where two tiles meet.
            double px = next() * w, r = 26 + next() * 40, py = r + 12 + next() * (h - 2 * r - 24);
            bool edge = px < w * 0.22 || px > w * 0.78;
            // Clears the middle of the tile, from 158 to 562 of 720 px. The three numbers are
            // drawn before this test, so changing the limits adds or removes bushes without moving
            // the others.
            if (!edge) continue;
            cairo_arc(cr, px, py + r * 0.25, r, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 0, 0.15, 0, 0.25);
            cairo_fill(cr);
            cairo_pattern_t* b = cairo_pattern_create_radial(px - r * 0.3, py - r * 0.3, r * 0.1, px, py, r);
            cairo_pattern_add_color_stop_rgb(b, 0, 0.50, 0.85, 0.40);
            cairo_pattern_add_color_stop_rgb(b, 1, 0.15, 0.45, 0.18);
            cairo_arc(cr, px, py, r, 0, 2 * M_PI);
            cairo_set_source(cr, b);
            cairo_fill(cr);
            cairo_pattern_destroy(b);
        }
        const Rgb petals[] = {{1, 0.45, 0.55}, {1, 0.9, 0.35}, {0.75, 0.55, 1}, {1, 1, 1}};
        for (int i = 0; i < 40; ++i) {
            // A flower reaches 6 + 4.5 = 10.5 px from its centre, so the 20 px margin keeps it
            // whole at the top and bottom; at the sides it may be cut.
            double px = next() * w, py = 20 + next() * (h - 40);
            Rgb c = petals[i % 4];
            cairo_set_source_rgb(cr, c.r, c.g, c.b);
            for (int k = 0; k < 5; ++k) {
                // Five petals, 72 degrees apart, are filled one by one, as a shared path would
                // link them with lines.
                double a = k * 2 * M_PI / 5;
                cairo_arc(cr, px + cos(a) * 6, py + sin(a) * 6, 4.5, 0, 2 * M_PI);
                cairo_fill(cr);
            }
            cairo_set_source_rgb(cr, 1, 0.8, 0.2);
            // Drawn last to cover the middle, where the petals come within 1.5 px of the centre.
            cairo_arc(cr, px, py, 3.5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    });
}

std::shared_ptr<engine::Sprite> RoadSegment(float x0, float x1, float segH) {
    const float h = segH + 120;  // room for the road's width at both ends
    return ArtBuilder::Get("screens:road:" + std::to_string(int(x0)) + ":" + std::to_string(int(x1)) + ":" +
                               std::to_string(int(segH)),
                           720, h, [x0, x1, segH](cairo_t* cr, double w, double hh) {
                               // y grows downward in the drawing: the lower stop is at the bottom
                               const double ax = w / 2 + x0, ay = hh / 2 + segH / 2;
                               // x0 and x1 are offsets from the sprite's middle for the lower and
                               // the upper stop. With x0 = -100, x1 = 100 and segH = 200 the road
                               // runs from (260, 260) to (460, 60), which leaves 60 px at each end
                               // for the round caps; the widest needs 39.
                               const double bx = w / 2 + x1, by = hh / 2 - segH / 2;
                               auto path = [&] {
                                   cairo_move_to(cr, ax, ay);
                                   // Each control point lies straight above or below its stop, at
                                   // half the height, so the road is vertical at both ends and
                                   // consecutive segments meet without a kink.
                                   cairo_curve_to(cr, ax, ay - segH * 0.5, bx, by + segH * 0.5, bx, by);
                               };
                               cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                               // Stroking empties the path, so it is rebuilt for each layer. The
                               // widest goes first: of the widths 78, 66 and 54, a 6 px band of
                               // each of the first two stays visible on either side.
                               path();
                               cairo_set_source_rgba(cr, 0.1, 0.25, 0.05, 0.35);
                               cairo_set_line_width(cr, 78);
                               cairo_stroke(cr);
                               path();
                               cairo_set_source_rgb(cr, 0.72, 0.52, 0.30);
                               cairo_set_line_width(cr, 66);
                               cairo_stroke(cr);
                               path();
                               cairo_set_source_rgb(cr, 0.93, 0.80, 0.56);
                               cairo_set_line_width(cr, 54);
                               cairo_stroke(cr);
                               path();
                               const double dash[] = {14, 18};
                               // Set only for the last layer, since the dash stays in force and
                               // would break up the wider strokes. The round caps add 3.5 px at
                               // both ends, so 14 on and 18 off look like 21 and 11.
                               cairo_set_dash(cr, dash, 2, 0);
                               cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
                               cairo_set_line_width(cr, 7);
                               cairo_stroke(cr);
                           });
}

}  // namespace ScreenArt
