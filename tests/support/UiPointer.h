#pragma once
// A finger on the real interface: a press and release at an element's centre, the back key.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ui/screens/Widgets.h"

/// Presses on the element's centre, steps, releases, steps.
template <class StepFn>
void ClickElement(const engine::GameObject& obj, StepFn step) {
    auto p = Widgets::ScreenPointOf(obj);
    engine::Input::PointerDown(p);
    step();
    engine::Input::PointerUp(p);
    step();
}

/// The back key down for one step.
template <class StepFn>
void PressBack(StepFn step) {
    engine::Input::KeyPress(engine::Key::Back);
    step();
    engine::Input::KeyRelease(engine::Key::Back);
}
