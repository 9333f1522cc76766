/*
 * Both functions find the same LabelText; setting without one does nothing, and a new text is
 * drawn at its next LateUpdate.
 */
#include "ui/screens/Label.h"

#include "engine/core/GameObject.h"
#include "ui/screens/LabelText.h"

void SetLabel(engine::GameObject& obj, const std::string& text) {
    if (auto* t = obj.GetComponentInChildren<LabelText>(true)) t->text = text;
}

std::string GetLabel(const engine::GameObject& obj) {
    auto* t = obj.GetComponentInChildren<LabelText>(true);
    return t ? t->text : std::string();
}
