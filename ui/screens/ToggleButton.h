#pragma once
// Two buttons standing for one switch: only the `on` button's object shows while on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class ToggleButton : public engine::Component {
public:
    engine::Ref<engine::Button> on;
    engine::Ref<engine::Button> off;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value);
    void Toggle() { SetIsOn(!isOn_); }

private:
    bool isOn_ = true;
};
