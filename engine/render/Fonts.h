#pragma once
// The game's font: DejaVu Sans (regular and bold) from the system's font folder, opened with
// SDL_ttf at any pixel size. Without the font files, text sizes come from a deterministic
// estimate and nothing is drawn, so headless runs behave the same everywhere.
#include <string>

#include "engine/math/Vector3.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
public:
    /// The font file for the weight, or "" when it cannot be found.
    static std::string Path(bool bold);
    /// Both faces were found and SDL_ttf works.
    static bool Available();
    /// The open font at `pixelSize`, or null when fonts are unavailable. Cached; owned here.
    static TTF_Font* Get(int pixelSize, bool bold);
    /// The same font drawing only its glyphs' outline, `outlinePx` wide (0: Get). A font of its
    /// own: changing a font's outline empties its glyph cache, so one font is never switched.
    static TTF_Font* Outlined(int pixelSize, bool bold, int outlinePx);
    /// Width and line height of one line of UTF-8 text at `pixelSize`, in pixels.
    static Vector2 MeasureLine(const std::string& line, int pixelSize, bool bold);
    /// Makes every measurement use the estimate (tests that must not depend on the font files).
    static void ForceEstimate(bool on);
    /// Closes every open font (before SDL_ttf shuts down).
    static void Shutdown();
};

}  // namespace engine
