/*
 * Ties clicks on the engine's button to a virtual handler: Start subscribes, each click runs the
 * most derived OnButtonClick, and OnDestroy drops the subscription.
 */
#include "ui/screens/MyButton.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "services/audio/Sound.h"

void PlayButtonSound() {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
}

void MyButton::Start() {
    button = gameObject().GetComponent<engine::Button>();
    if (!button)
        throw std::logic_error("MyButton on '" + gameObject().name() +
                               "' needs an engine::Button on the same object; add one before the first frame.");
    // The listener holds a Ref and tests it before the call, so a click that finds this component
    // gone does nothing.
    engine::Ref<MyButton> self(this);
    listener_ = button->onClick.Subscribe([self] {
        if (self) self->OnButtonClick();
    });
}

void MyButton::OnDestroy() {
    if (button) button->onClick.Unsubscribe(listener_);
}

void MyButton::OnButtonClick() { PlayButtonSound(); }

void ClickAction::OnButtonClick() {
    MyButton::OnButtonClick();
    if (action) action();
}
