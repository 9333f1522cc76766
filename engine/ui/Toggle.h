#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

/// An on/off switch: a click flips isOn; `graphic` (the check mark) is drawn only while on.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    /// Raised with the new value whenever isOn changes through SetIsOn or a click.
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override;

protected:
    void Press() override { SetIsOn(!isOn_); }

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
