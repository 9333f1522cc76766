#pragma once
// Drawing recipes for everything on a path: balls of every kind, ice, the pusher, the trace,
// shadows, effects, the groove and the hole, and the level backgrounds. Each draws into a square
// (or the given box) of `size` pixels with the origin at the top-left corner; the art builder
// caches the result per recipe and pixel density.
#include <string>

#include <cairo.h>

#include "game/level/SphereKinds.h"

struct Rgb {
    double r, g, b;
};

namespace ChainArt {

/// A ball's body radius as a share of its picture's size: within it a solid ball (each kind that
/// casts a shadow) is opaque.
constexpr double BALL_BODY = 0.47;

/// The fill colour of colour index 0..5 (red, yellow, blue, green, purple, orange).
Rgb ColorOf(int colorIndex);

/// A ball of `type`; `colorIndex` picks the colour of colour balls and colour changers.
void DrawBall(cairo_t* cr, double size, SphereKinds::Type type, int colorIndex);
/// The glossy ball body alone in a colour, with the colour's symbol when `symbol` is set.
void DrawColorBall(cairo_t* cr, double size, int colorIndex, bool symbol = true);
/// Ice over a ball, thicker and frostier with each of 1..4 layers.
void DrawIceCover(cairo_t* cr, double size, int layers);
/// Shards flying off when ice breaks, leaving `remaining` layers.
void DrawIceBreak(cairo_t* cr, double size, int remaining);
/// The pusher seen from above, pointing up; `wheelPhase` (0..1) turns its wheels.
void DrawPusher(cairo_t* cr, double size, double wheelPhase);
void DrawTrace(cairo_t* cr, double size);
/// A ball's soft shadow. A hole of radius `holeR` (a share of `size`) at (`holeX`, `holeY`) from
/// its middle is left clear: where its own ball always covers it, nothing need blend it.
void DrawShadow(cairo_t* cr, double size, double holeX = 0, double holeY = 0, double holeR = 0);
/// A burst; `colorIndex` < 0 draws a white-gold flash, `fiery` an orange blast.
void DrawExplosion(cairo_t* cr, double size, int colorIndex, bool fiery);
/// The groove texture tile and the end hole.
void DrawHole(cairo_t* cr, double size);
/// A level background by template name, `w` × `h` pixels.
void DrawBackground(cairo_t* cr, double w, double h, const std::string& name);

}  // namespace ChainArt
