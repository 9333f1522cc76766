#include "ui/screens/ShopDialog.h"

#include "game/level/GameState.h"
#include "game/shooter/QuillonUtils.h"
#include "meta/progress/CurrencyController.h"
#include "services/ads/AdsController.h"
#include "services/ads/CUtilsAds.h"
#include "services/ads/Purchaser.h"
#include "ui/screens/PauseGameAfterOpening.h"
#include "services/Toast.h"
#include "ui/screens/TabBehaviour.h"

void ShopDialog::Start() {
    AdsController::Get().HideBannerBig();
    CUtils::ShowBannerAd();
    Dialog::Start();
    PauseGameAfterOpening(*this);
}

void ShopDialog::BuyProduct(int index) { Purchaser::Get().BuyProduct(index); }

bool ShopDialog::OnBuyBoosterClick(int boosterID) {
    if (boosterID < 0 || boosterID >= static_cast<int>(BOOSTER_NUMBERS.size())) return false;
    int balance = CurrencyController::GetBalance();
    if (balance < BOOSTER_PRICE) {
        if (Toast::instance) Toast::instance->ShowMessage("Not enough rubies, please buy more.", 1.5f);
        SetTab(1);
        return false;
    }
    Quillon::Utils::ChangeBoosterNumber(boosterID, BOOSTER_NUMBERS[static_cast<size_t>(boosterID)]);
    if (Toast::instance) Toast::instance->ShowMessage("Successful", 1.5f);
    CurrencyController::SetBalance(balance - BOOSTER_PRICE);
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
