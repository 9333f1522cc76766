#include "game/shooter/FooterBooster.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/shooter/QuillonUtils.h"
#include "engine/ui/Text.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/ShopDialog.h"

void BoosterNumber::Start() {
    handle_ = Quillon::Utils::onBoosterNumberChanged.Subscribe([this](int id) { OnBoosterNumberChanged(id); });
    UpdateUI();
}

void BoosterNumber::OnDestroy() { Quillon::Utils::onBoosterNumberChanged.Unsubscribe(handle_); }

void BoosterNumber::OnBoosterNumberChanged(int id) {
    if (id == boosterID) UpdateUI();
}

void BoosterNumber::UpdateUI() {
    if (auto* t = gameObject().GetComponentInChildren<engine::Text>(true))
        t->SetText(std::to_string(Quillon::Utils::GetBoosterNumber(boosterID)));
}

void FooterBooster::OnClick() {
    if (Quillon::Utils::GetBoosterNumber(boosterID) > 0) return;
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs) return;
    if (auto* shop = dialogs->GetDialog<ShopDialog>(DialogType::Shop)) {
        shop->SetTab(0);
        dialogs->ShowDialog(shop, DialogShow::REPLACE_CURRENT);
    }
}
