#pragma once
// A line of text drawn by the art builder into its object's sprite; redrawn when it changes.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
struct Sprite;
}

class LabelText : public engine::Component {
public:
    std::string text;
    float fontSize = 40;  // interface px
    bool bold = true;
    engine::Color color = engine::Color::white();
    /// A dark rim that keeps light text readable on any background.
    bool outline = true;
    int sortingOrder = 0;

    void Start() override;
    void LateUpdate() override;
    /// Redraws now (tests and builders that need the sprite at once).
    void Refresh();

private:
    std::string drawn_;
    engine::Color drawnColor_{};
    bool drawnOnce_ = false;
};
