#include "ui/screens/CButton.h"

#include "engine/render/SpriteRenderer.h"
#include "ui/screens/LabelText.h"
#include "ui/screens/ScreenButton.h"

void CButton::SetActiveSprite(bool active) {
    isActive = active;
    if (button) button->interactable = active;
    if (buttonText) buttonText->color = active ? activeTextColor : inActiveTextColor;
    auto& sprites = active ? activeSprites : inactiveSprites;
    for (size_t i = 0; i < images.size() && i < sprites.size(); ++i)
        if (images[i]) images[i]->sprite = sprites[i];
}

void CButton::SetText(const std::string& text) {
    if (buttonText) buttonText->text = text;
}
