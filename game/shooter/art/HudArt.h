#pragma once
// Drawing recipes of the cannon and the play screen's interface: the cannon's base and barrel in
// each look, the praise pictures, the star bar, buttons, pickups and panels. Each draws into a
// box of w × h design pixels with the origin at the top-left corner.
#include <string>

#include <cairo.h>

namespace HudArt {

/// Number of cannon looks (GetCanonData's index runs 1..LOOKS).
inline constexpr int LOOKS = 3;
void DrawCannonBase(cairo_t* cr, double w, double h, int look);
void DrawCannonBarrel(cairo_t* cr, double w, double h, int look);
/// Bold glossy lettering of a praise word, one palette per word.
void DrawComplimentWord(cairo_t* cr, double w, double h, const std::string& word, int palette);
void DrawStar(cairo_t* cr, double w, double h, bool lit);
/// A gold-rimmed pill: the star bar's frame, and the plate behind the ruby balance.
void DrawBarFrame(cairo_t* cr, double w, double h);
void DrawBarFill(cairo_t* cr, double w, double h);
void DrawPauseButton(cairo_t* cr, double w, double h);
/// A round footer button with the booster's emblem (0 rain bomb ... 4 backward).
void DrawBoosterButton(cairo_t* cr, double w, double h, int boosterId);
void DrawCountBadge(cairo_t* cr, double w, double h);
void DrawSparkle(cairo_t* cr, double w, double h);
/// The translucent strips behind the score at the top and the boosters at the bottom.
void DrawHeaderPanel(cairo_t* cr, double w, double h);
void DrawFooterPanel(cairo_t* cr, double w, double h);
/// A tutorial card with a short line of text.
void DrawGuideCard(cairo_t* cr, double w, double h, const std::string& line);

}  // namespace HudArt
