#pragma once
// A line of bold glossy lettering made of one sprite per character (digits, '+', letters), so a
// changing score reuses a handful of cached glyph pictures instead of drawing a texture per value.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SpriteRenderer;
}

/// Colours of a lettering style: a vertical gradient with a dark outline.
struct TextStyle {
    std::string name = "score";
    engine::Color top{1, 1, 1, 1};
    engine::Color bottom{1, 0.85f, 0.3f, 1};
    engine::Color outline{0.35f, 0.12f, 0.02f, 1};
};

class SpriteText : public engine::Component {
public:
    enum class Align { Left, Center, Right };

    TextStyle style;
    /// Letter height in world units.
    float height = 0.4f;
    Align align = Align::Center;
    int sortingOrder = 20;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    /// Width of the current text in world units.
    float Width() const;

    /// Advance of one character in design pixels at the glyph size.
    static float Advance(char c);

private:
    void Layout();
    std::string text_;
    float alpha_ = 1;
    std::vector<engine::Ref<engine::SpriteRenderer>> glyphs_;
};
