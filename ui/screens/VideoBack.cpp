#include "ui/screens/VideoBack.h"

#include "engine/storage/KeyValueStore.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "meta/progress/CurrencyController.h"
#include "services/ads/AdsController.h"
#include "ui/screens/CUtilsScene.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/PauseGameAfterOpening.h"
#include "ui/screens/MyButton.h"
#include "services/Toast.h"
#include "ui/screens/ShopDialog.h"

void VideoBack::Awake() {
    YesNoDialog::Awake();
    instance = this;
}

void VideoBack::Start() {
    YesNoDialog::Start();
    AdsController::Get().ShowBannerBig();
    PauseGameAfterOpening(*this);
    rewardHandle_ = AdsController::Get().onRewarded.Subscribe([](int) {
        if (engine::Store().GetInt("videoclick", 0) == 3) OnContinueRewarded();
    });
}

void VideoBack::OnDestroy() { AdsController::Get().onRewarded.Unsubscribe(rewardHandle_); }

void VideoBack::WatchVideo() {
    AdsController::Get().ShowRewardBasedVideo();
    PlayButtonSound();
    engine::Store().SetInt("videoclick", 3);
    AdsController::Get().HideBannerBig();
}

void VideoBack::RubiesClick() {
    if (CurrencyController::GetBalance() < CONTINUE_PRICE) {
        if (Toast::instance) Toast::instance->ShowMessage("Not enough rubies, please buy more.", 1.5f);
        if (DialogController::instance) {
            if (auto* shop = DialogController::instance->GetDialog<ShopDialog>(DialogType::Shop)) {
                shop->SetTab(1);
                DialogController::instance->ShowDialog(shop, DialogShow::REPLACE_CURRENT);
            }
        }
    } else {
        CurrencyController::DebitBalance(CONTINUE_PRICE);
        GameState::pauseGame = false;
        Close();
        SphereController::BackwardAds();
    }
    AdsController::Get().HideBannerBig();
}

void VideoBack::DongOver() {
    Close();
    if (MainController::instance) MainController::instance->OnComplete();
    AdsController::Get().HideBannerBig();
}

void VideoBack::ReplayClick() {
    GameState::pauseGame = false;
    CUtils::ReloadScene(true);
    PlayButtonSound();
    Close();
}

void VideoBack::CloseDialog() { GameState::pauseGame = false; }

void VideoBack::OnToggleChanged() { PlayButtonSound(); }

void VideoBack::OnContinueRewarded() {
    if (instance) instance->Close();
    GameState::pauseGame = false;
    SphereController::BackwardAds();
    engine::Store().SetInt("videoclick", 0);
}
