#pragma once
// A button with an on/off state shown by swapping the sprite of the Image on its own object.
#include <memory>

#include "ui/screens/MyButton.h"

namespace engine {
struct Sprite;
}

class TButton : public MyButton {
public:
    bool isOn = true;
    std::shared_ptr<engine::Sprite> on;
    std::shared_ptr<engine::Sprite> off;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    /// The click sound, then the state flips.
    void OnButtonClick() override;
};

/// Music on/off: starts from the stored setting, a click stores the new one and applies it at
/// once, then clicks a second time.
class ButtonMusicToggle : public TButton {
public:
    void Start() override;
    void OnButtonClick() override;
};

/// Sound on/off, the same way.
class ButtonSoundToggle : public TButton {
public:
    void Start() override;
    void OnButtonClick() override;
};
