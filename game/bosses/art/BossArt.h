#pragma once
// Drawing recipes of the bosses and hazards. Each draws into a box of w × h design pixels with the
// origin at the top-left corner.
#include <string>
#include <vector>

#include <cairo.h>

namespace BossArt {

/// The characters a boss may be drawn as.
const std::vector<std::string>& Looks();
bool IsLook(const std::string& look);

/// The body without its face; `part` 0 body, 1 left limb, 2 right limb.
void DrawBody(cairo_t* cr, double w, double h, const std::string& look, int part);
/// The face: mood 0 calm, 1 shouting (shooting), 2 hurt, 3 knocked out.
void DrawFace(cairo_t* cr, double w, double h, const std::string& look, int mood);

/// Projectiles, obstacles, pickups and the rest, by name (see BossTemplates).
void DrawThing(cairo_t* cr, double w, double h, const std::string& thing);
/// A digit on the countdown bomb's face.
void DrawBombDigit(cairo_t* cr, double w, double h, int digit);
/// Bars: frame, and fill of `kind` ("life", "fuse").
void DrawBarFrame(cairo_t* cr, double w, double h);
void DrawBarFill(cairo_t* cr, double w, double h, const std::string& kind);
/// The end hole's glow for a picture index 0..20 (brighter and redder as the chain nears).
void DrawHoleGlow(cairo_t* cr, double w, double h, int index);

}  // namespace BossArt
