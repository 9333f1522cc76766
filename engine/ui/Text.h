#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

/// A text in the game's font (DejaVu Sans). Lines break at '\n' and, with `wrap`, at spaces when
/// a line would be wider than the rectangle. Not a raycast target unless asked, so labels never
/// swallow the pointer.
class Text : public Graphic {
public:
    Text() : Graphic(Kind::Text) { raycastTarget = false; }

    std::string text;
    /// Height of the font in interface pixels.
    int fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;

    bool outline = false;
    Color outlineColor = Color::black();
    float outlineWidth = 2;  // interface pixels
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vector2 shadowOffset{2, -3};  // interface pixels, y up

    void SetText(std::string t) { text = std::move(t); }
    /// Width of the widest unwrapped line, in interface pixels.
    float preferredWidth() const;
    /// Height of the text wrapped to the current rectangle width, in interface pixels.
    float preferredHeight() const;
    /// The lines as drawn: split at '\n' and, with `wrap`, at spaces to fit `maxWidth`
    /// (interface pixels; <= 0 means no limit).
    std::vector<std::string> BreakLines(float maxWidth) const;
    /// Height of one line in interface pixels, spacing included.
    float lineHeight() const;
};

}  // namespace engine
