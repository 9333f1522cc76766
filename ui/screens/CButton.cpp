/*
 * Switches clickability, text colour and sprites together, skipping whichever references are
 * unset.
 */
#include "ui/screens/CButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CButton::SetActiveSprite(bool active) {
    isActive = active;
    if (button) button->interactable = active;
    if (buttonText) buttonText->color = active ? activeTextColor : inActiveTextColor;
    auto& sprites = active ? activeSprites : inactiveSprites;
    // Images and sprites pair up by index; images beyond the shorter list keep their current
    // sprite.
    for (size_t i = 0; i < images.size() && i < sprites.size(); ++i)
        if (images[i]) images[i]->sprite = sprites[i];
}

void CButton::SetText(const std::string& text) {
    if (buttonText) buttonText->text = text;
}
