/*
 * Runs the booster buttons: a click checks the stock, then whether the booster may act, and only
 * then spends one and starts the effect. An empty stock leads to the shop instead. The labels
 * redraw when the change event carries their own booster id, so buttons and labels share nothing
 * but the stored count and the link from button to label.
 */
#include "game/shooter/FooterBooster.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/chain/Sphere.h"
#include "game/level/ChainServices.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/QuillonUtils.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/ShopDialog.h"

using Kind = SphereKinds::Type;

void BoosterNumber::Start() {
    // The callback holds this object's pointer, so OnDestroy has to unsubscribe it or a later
    // count change would call into a destroyed label.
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

bool FooterBooster::IsRefused(int id) {
    const BallShooter* shooter = BallShooter::instance;
    // Slot 0 holds the ball the refusals look at: a bomb, multicolour or colour booster is refused
    // while its own kind is already there. With no shooter or an empty slot these three are
    // allowed.
    const Sphere* current = shooter ? shooter->slots[0].sphere.get() : nullptr;
    auto currentIs = [current](Kind k) { return current && current->type == k; };
    switch (id) {
        case 0: return PlayUtils::instance && PlayUtils::instance->numDroppingBomb > 0;
        case 1: return currentIs(Kind::Bomb);
        case 2: return currentIs(Kind::MultiColor);
        case 3: return currentIs(Kind::Color);
        case 4: return !GameState::IsNormal();
        default: return true;
    }
}

void FooterBooster::OnClick() {
    MainController* flow = MainController::instance;
    if (flow && flow->status == MainController::Status::Completed) return;
    // The linked label's id decides which count is checked and spent, while boosterID picks the
    // effect, so the two must agree.
    const int counted = boosterNumber ? boosterNumber->boosterID : boosterID;
    if (Quillon::Utils::GetBoosterNumber(counted) < 1) {
        DialogController* dialogs = DialogController::instance.get();
        if (!dialogs) return;
        if (auto* shop = dialogs->GetDialog<ShopDialog>(DialogType::Shop)) {
            shop->SetTab(0);
            dialogs->ShowDialog(shop, DialogShow::REPLACE_CURRENT);
        }
        return;
    }
    // This stands before the count changes, so a refusal costs nothing; negative ids end in the
    // default case of IsRefused.
    if (boosterID > 4 || IsRefused(boosterID)) return;
    Quillon::Utils::ChangeBoosterNumber(counted, -1);
    usedAt_ = engine::Time::now();
    jumping_ = true;
    PlaySound(Sound::Others::booter, 0.5f);
    BallShooter* shooter = BallShooter::instance;
    switch (boosterID) {
        case 0:
            if (PlayUtils* pu = PlayUtils::instance) pu->StartRoutine(pu->RainBomb());
            break;
        case 1:
            if (shooter) shooter->CreateBomb();
            break;
        case 2:
            if (shooter) shooter->CreateMultiColors();
            break;
        case 3:
            if (shooter) shooter->CreateColor();
            break;
        default: SphereController::Backward(); break;
    }
}

void FooterBooster::LateUpdate() {
    // A used booster's button jumps once.
    if (!jumping_) return;
    const float t = engine::Time::now() - usedAt_;
    jumping_ = t < 0.25f;
    // Half a sine wave: scale 1.18 at 0.125 s, and exactly 1 on the closing frame.
    const float s = jumping_ ? 1 + 0.18f * std::sin(t / 0.25f * 3.14159f) : 1;
    transform().SetLocalScale({s, s, 1});
}
