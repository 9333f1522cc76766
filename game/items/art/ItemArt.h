#pragma once
// Drawing recipes of the pickups and the aids' effects. Each draws into a box of w × h design
// pixels with the origin at the top-left corner.
#include <cairo.h>

namespace ItemArt {

/// A soft halo of a colour, for a pickup's glow.
void DrawGlow(cairo_t* cr, double w, double h, double r, double g, double b);
/// A ring of sparkles and a flash: a pickup taken.
void DrawHitBurst(cairo_t* cr, double w, double h);
/// A fiery streak, bright at the bottom end (where the bomb is) and fading upward.
void DrawTrail(cairo_t* cr, double w, double h);
/// A dark puff of smoke with embers.
void DrawSmoke(cairo_t* cr, double w, double h);
/// A mallet with its head at the top and the handle's end at the bottom centre.
void DrawHammer(cairo_t* cr, double w, double h);
/// The shock ring of a hammer blow.
void DrawShock(cairo_t* cr, double w, double h);
/// A cut ruby; `sparkle` 0–1 brightens its glints.
void DrawRuby(cairo_t* cr, double w, double h, double sparkle);
/// A small flying ruby shard.
void DrawShard(cairo_t* cr, double w, double h);
/// The charge meter's glass and its glowing fill.
void DrawMeterGlass(cairo_t* cr, double w, double h);
void DrawMeterFill(cairo_t* cr, double w, double h);
void DrawMeterGlow(cairo_t* cr, double w, double h);

}  // namespace ItemArt
