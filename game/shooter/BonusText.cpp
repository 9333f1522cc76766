#include "game/shooter/BonusText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

void BonusText::Start() {
    textMeshs.clear();
    for (engine::Text* t : gameObject().GetComponentsInChildren<engine::Text>(true))
        if (&t->gameObject() != &gameObject()) textMeshs.emplace_back(t);
    if (!textMeshs.empty() && textMeshs[0]) textMeshs[0]->SetText(text);
}

void BonusText::OnUpdate(float alpha) {
    for (size_t i = 0; i < textMeshs.size() && i < 2; ++i)
        if (textMeshs[i]) textMeshs[i]->color.a = alpha;
}

void BonusText::OnAnimationComplete() { scene().Destroy(gameObject()); }
