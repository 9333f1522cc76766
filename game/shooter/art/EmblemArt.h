#pragma once
// The emblems of the player's aids. One emblem stands for one effect wherever it appears: on a
// footer booster, on an item pickup, on the charge meter.
#include <cairo.h>

namespace EmblemArt {

enum class Emblem { RainBomb, Bomb, MultiColor, Color, Backward, Arrow, Laser, Pause, Coin, Ultimate };

/// The emblem drawn around (cx, cy) within radius r.
void Draw(cairo_t* cr, double cx, double cy, double r, Emblem e);
/// The base colour of the disc an emblem sits on.
void Tint(Emblem e, double rgb[3]);
/// A glossy disc of the emblem's tint with a gold rim (the footer's buttons).
void Disc(cairo_t* cr, double cx, double cy, double r, Emblem e);
/// A glassy pickup bubble: halo, translucent tinted orb, the emblem, a bright rim and gloss.
void Bubble(cairo_t* cr, double w, double h, Emblem e);

}  // namespace EmblemArt
