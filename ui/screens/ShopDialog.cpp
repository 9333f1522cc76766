/*
 * Runs the shop dialog: it sells booster packs for rubies and passes money purchases to the
 * Purchaser. Start pauses the game and subscribes to the Purchaser's events, whose outcomes come
 * back as toasts; OnDestroy gives the three handles back. CloseDialog only resumes the game and
 * closes the banner, so OnBackKey calls Close() after it.
 */
#include "ui/screens/ShopDialog.h"

#include "game/level/GameState.h"
#include "game/shooter/QuillonUtils.h"
#include "meta/progress/CurrencyController.h"
#include "services/ads/CUtilsAds.h"
#include "services/ads/Purchaser.h"
#include "ui/screens/PauseGameAfterOpening.h"
#include "services/Toast.h"
#include "ui/screens/TabBehaviour.h"

namespace {
void Say(const std::string& text) {
    if (Toast::instance) Toast::instance->ShowMessage(text, 1.5f);
}
}  // namespace

void ShopDialog::Start() {
    CUtils::CloseBannerBigAd();
    CUtils::ShowBannerAd();
    Dialog::Start();
    PauseGameAfterOpening(*this);
    auto& p = Purchaser::Get();
    failHandle_ = p.onPurchaseFailed.Subscribe([](const std::string& reason) {
        // A cancel is the player's own answer; anything else means the store cannot sell now.
        if (reason != "UserCancelled") Say(STORE_UNAVAILABLE);
    });
    restoreHandle_ = p.onRestored.Subscribe([](const std::string&) { Say(RESTORED); });
    purchaseHandle_ = p.onPurchased.Subscribe([](const std::string&) { CUtils::CloseBannerAd(); });
}

void ShopDialog::OnDestroy() {
    Purchaser* p = Purchaser::Existing();  // none left holds none of our subscriptions
    if (!p) return;
    // Without this, a shop opened again would add a second set of handlers and show its toasts
    // twice.
    p->onPurchaseFailed.Unsubscribe(failHandle_);
    p->onRestored.Unsubscribe(restoreHandle_);
    p->onPurchased.Unsubscribe(purchaseHandle_);
}

void ShopDialog::BuyProduct(int index) { Purchaser::Get().BuyProduct(index); }

void ShopDialog::RestorePurchases() { Purchaser::Get().RestorePurchases(); }

bool ShopDialog::OnBuyBoosterClick(int boosterID) {
    // The id indexes BOOSTER_NUMBERS, so anything but 0 to 4 is refused before rubies are touched.
    if (boosterID < 0 || boosterID >= static_cast<int>(BOOSTER_NUMBERS.size())) return false;
    int balance = CurrencyController::GetBalance();
    if (balance < BOOSTER_PRICE) {
        Say("Not enough rubies, please buy more.");
        SetTab(1);
        return false;
    }
    // With 12 rubies, id 2 adds 4 boosters and leaves 2 rubies; with 9, the check above has
    // already switched to the ruby tab.
    Quillon::Utils::ChangeBoosterNumber(boosterID, BOOSTER_NUMBERS[static_cast<size_t>(boosterID)]);
    Say("Successful");
    CurrencyController::SetBalance(balance - BOOSTER_PRICE);
    // Raised after the new balance is stored, so a listener that reads it gets the reduced amount.
    CurrencyController::onBalanceChanged.Raise();
    return true;
}

void ShopDialog::CloseDialog() {
    GameState::pauseGame = false;
    CUtils::CloseBannerAd();
}

void ShopDialog::SetTab(int index) {
    if (tabs) tabs->SetCurrentTab(index);
}
