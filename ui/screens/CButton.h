/*
 * Holds both looks of a button as plain data, from which SetActiveSprite applies one.
 */
#pragma once
// A button's two looks: active (clickable, bright) and inactive (greyed, not clickable).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

class CButton : public engine::Component {
public:
    // Entry i takes sprite i of whichever list below is in use, so the three lists must share one
    // order.
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<std::shared_ptr<engine::Sprite>> activeSprites;
    std::vector<std::shared_ptr<engine::Sprite>> inactiveSprites;
    engine::Color activeTextColor = engine::Color::white();
    engine::Color inActiveTextColor{0.75f, 0.75f, 0.8f, 1};
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonText;
    // Only a starting value: nothing is applied to the button or images until SetActiveSprite
    // runs.
    bool isActive = true;

    void SetActiveSprite(bool active);
    void SetText(const std::string& text);
    bool IsActive() const { return isActive; }
};
