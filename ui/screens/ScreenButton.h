#pragma once
// A clickable area on screen: press and release on it fires onClick. Only the top-most
// interactable area under the pointer takes a press (nearer to the camera first, then the one
// created last), so a dialog's cover shields the screen below it. While pressed it shrinks a
// little and darkens.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "services/Event.h"

class ScreenButton : public engine::Component {
public:
    /// Size in world units, centred on the object.
    engine::Vector2 size{1, 1};
    bool interactable = true;
    Event<> onClick;

    void Update() override;
    void OnDestroy() override;

    bool pressed() const { return pressed_; }
    /// The button that takes a press at `screen` (pixels), or null.
    static ScreenButton* HitTest(engine::Vector2 screen);
    /// Whether any interactable area lies under the pointer.
    static bool IsPointerOverButton();

private:
    bool Contains(engine::Vector3 world) const;
    void SetPressedLook(bool on);
    bool pressed_ = false;
    engine::Vector3 restScale_{1, 1, 1};
};
