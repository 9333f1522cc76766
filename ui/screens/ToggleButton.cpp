/*
 * Stores the switch state and mirrors it onto `on`, if set.
 */
#include "ui/screens/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void ToggleButton::SetIsOn(bool value) {
    isOn_ = value;
    if (on) on->gameObject().SetActive(isOn_);
}
