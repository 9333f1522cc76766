// The level checker's chart: win rate per level as bars over the target curve, mean length as a
// line on a second scale.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/LevelCheck.h"

namespace LevelCheck {

namespace {

// Image size and margins in pixels; they leave a plot area of 1430 by 590.
constexpr double W = 1600, H = 720;
constexpr double LEFT = 80, RIGHT = 90, TOP = 60, BOTTOM = 70;

// `align` is the share of the text's width that lies left of x: 0 starts at x, 0.5 centres on it,
// 1 ends there. y is the baseline, and the colour is whatever source was set last.
void Text(cairo_t* cr, double x, double y, const std::string& s, double size, double align = 0) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, x - align * e.x_advance, y);
    cairo_show_text(cr, s.c_str());
}

}  // namespace

// Paints back to front, so bars cover the grid and the two lines cover the bars. Cairo keeps the
// colour, line width and dash between calls, so each part sets what it needs before drawing.
bool WriteChart(const std::string& path, const std::vector<Figures>& levels, int seedsPerLevel, std::string* error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(W), static_cast<int>(H));
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0.09, 0.08, 0.14);
    cairo_paint(cr);

    const double pw = W - LEFT - RIGHT, ph = H - TOP - BOTTOM;
    const int n = static_cast<int>(levels.size());
    double maxSeconds = 60;
    for (const Figures& f : levels) maxSeconds = std::max(maxSeconds, f.meanFrames / 60);
    // Rounded up to whole minutes so the top label falls on the plot's edge: a longest mean of 75
    // seconds gives a scale of 120. The start value of 60 keeps the divisor in ySeconds above
    // zero.
    maxSeconds = std::ceil(maxSeconds / 60) * 60;
    // An empty list still gives a valid chart, with grid and labels but no bars.
    const double slot = n ? pw / n : pw;
    auto xAt = [&](int i) { return LEFT + (i + 0.5) * slot; };
    // Cairo's y grows downwards, so rate 1 lies at 60, 0.5 at 355 and 0 at 650.
    auto yRate = [&](double r) { return TOP + ph * (1 - r); };
    auto ySeconds = [&](double s) { return TOP + ph * (1 - s / maxSeconds); };

    // Grid and scales: win rate on the left, seconds on the right.
    cairo_set_line_width(cr, 1);
    for (int k = 0; k <= 10; ++k) {
        const double y = yRate(k / 10.0);
        cairo_set_source_rgba(cr, 1, 1, 1, k % 5 == 0 ? 0.22 : 0.08);
        cairo_move_to(cr, LEFT, y);
        cairo_line_to(cr, LEFT + pw, y);
        cairo_stroke(cr);
        if (k % 2 == 0) {
            cairo_set_source_rgb(cr, 0.75, 0.85, 1);
            Text(cr, LEFT - 10, y + 5, std::to_string(k * 10) + " %", 14, 1);
        }
    }
    for (double s = 0; s <= maxSeconds + 1e-6; s += 60) {
        cairo_set_source_rgb(cr, 1, 0.8, 0.45);
        Text(cr, LEFT + pw + 10, ySeconds(s) + 5, std::to_string(static_cast<int>(s / 60)) + " min", 14);
    }

    // Bars: the win rate, boss levels in red.
    for (int i = 0; i < n; ++i) {
        const Figures& f = levels[i];
        const double x = LEFT + i * slot + slot * 0.12, w = slot * 0.76, top = yRate(f.winRate());
        if (f.boss)
            cairo_set_source_rgb(cr, 0.9, 0.35, 0.4);
        else
            cairo_set_source_rgb(cr, 0.35, 0.6, 0.95);
        // The rectangle runs from the win rate down to the base line; a level never won has no
        // height and shows no bar.
        cairo_rectangle(cr, x, top, w, TOP + ph - top);
        cairo_fill(cr);
        // A yellow strip along the base marks levels with games that did not end; it is drawn
        // after the bar to stay visible on it.
        if (f.unfinished) {
            cairo_set_source_rgb(cr, 1, 0.9, 0.2);
            cairo_rectangle(cr, x, TOP + ph - 6, w, 6);
            cairo_fill(cr);
        }
        // Beyond 40 levels the numbers would crowd each other, so only level 1 and the tens are
        // written.
        if (n <= 40 || f.level % 10 == 0 || f.level == 1) {
            cairo_set_source_rgb(cr, 0.8, 0.8, 0.9);
            Text(cr, xAt(i), TOP + ph + 20, std::to_string(f.level), 13, 0.5);
        }
    }

    // The target curve, dashed.
    const double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgb(cr, 0.6, 1, 0.6);
    cairo_set_line_width(cr, 2);
    // The first point starts the path and the others extend it. With a single level there is no
    // segment, so no line appears.
    for (int i = 0; i < n; ++i)
        (i ? cairo_line_to : cairo_move_to)(cr, xAt(i), yRate(levels[i].target));
    cairo_stroke(cr);
    // Without this reset the mean length line would come out dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);

    // The mean length.
    cairo_set_source_rgb(cr, 1, 0.75, 0.3);
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < n; ++i)
        (i ? cairo_line_to : cairo_move_to)(cr, xAt(i), ySeconds(levels[i].meanFrames / 60));
    cairo_stroke(cr);

    cairo_set_source_rgb(cr, 1, 1, 1);
    Text(cr, LEFT, 34,
         "Auto-player over " + std::to_string(n) + " levels x " + std::to_string(seedsPerLevel) +
             " seeds: win rate (bars; boss levels red), target (dashed), mean length (orange)",
         19);
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.9);
    Text(cr, LEFT + pw / 2, H - 22, "level", 15, 0.5);

    cairo_destroy(cr);
    // The surface must outlive the drawing context, as the PNG is written from it. This status
    // alone decides the result, and `error` may be null.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace LevelCheck
