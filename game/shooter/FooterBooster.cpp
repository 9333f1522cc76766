#include "game/shooter/FooterBooster.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/shooter/QuillonUtils.h"
#include "game/shooter/SpriteText.h"

void BoosterNumber::Start() {
    handle_ = Quillon::Utils::onBoosterNumberChanged.Subscribe([this](int id) { OnBoosterNumberChanged(id); });
    UpdateUI();
}

void BoosterNumber::OnDestroy() { Quillon::Utils::onBoosterNumberChanged.Unsubscribe(handle_); }

void BoosterNumber::OnBoosterNumberChanged(int id) {
    if (id == boosterID) UpdateUI();
}

void BoosterNumber::UpdateUI() {
    if (auto* t = gameObject().GetComponentInChildren<SpriteText>(true))
        t->SetText(std::to_string(Quillon::Utils::GetBoosterNumber(boosterID)));
}
