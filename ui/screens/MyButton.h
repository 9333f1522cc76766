#pragma once
// The base of the game's buttons: before its first frame it hooks the engine::Button on its own
// object; a click plays the button sound and then does the subclass's one thing.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

/// The click sound, on the persistent service object's Sound (silent when there is none).
void PlayButtonSound();

class MyButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    void Start() override;
    void OnDestroy() override;
    /// The base plays the click sound; overrides call it first.
    virtual void OnButtonClick();

private:
    uint64_t listener_ = 0;
};

/// A button whose one thing is a function set by the scene builder.
class ClickAction : public MyButton {
public:
    std::function<void()> action;
    void OnButtonClick() override;
};
