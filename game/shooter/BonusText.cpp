#include "game/shooter/BonusText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/shooter/SpriteText.h"

void BonusText::Start() {
    textMeshs.clear();
    for (SpriteText* t : gameObject().GetComponentsInChildren<SpriteText>(true))
        if (&t->gameObject() != &gameObject()) textMeshs.emplace_back(t);
    if (!textMeshs.empty() && textMeshs[0]) textMeshs[0]->SetText(text);
}

void BonusText::OnUpdate(float alpha) {
    for (size_t i = 0; i < textMeshs.size() && i < 2; ++i)
        if (textMeshs[i]) textMeshs[i]->SetAlpha(alpha);
}

void BonusText::OnAnimationComplete() { scene().Destroy(gameObject()); }
