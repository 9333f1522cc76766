/*
 * Handles the buttons of the continue offer. A video continue is asynchronous: WatchVideo stores
 * CONTINUE_MARK and asks for the ad, and OnContinueRewarded later closes the offer, resumes the
 * game and pushes the chains back. RubiesClick does the same at once after taking the price.
 * DongOver ends the level instead, and ReplayClick reloads the scene.
 */
#include "ui/screens/VideoBack.h"

#include "engine/storage/KeyValueStore.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "meta/progress/CurrencyController.h"
#include "meta/progress/PersistedKeys.h"
#include "services/ads/AdsController.h"
#include "services/ads/CUtilsAds.h"
#include "ui/screens/CUtilsScene.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/PauseGameAfterOpening.h"
#include "ui/screens/MyButton.h"
#include "ui/screens/RewardedButton.h"
#include "services/Toast.h"
#include "ui/screens/ShopDialog.h"

namespace {
void SetVideoClick(int v) { engine::Store().SetInt(PersistedKeys::VIDEOCLICK.Key(), v); }
}  // namespace

void VideoBack::Awake() {
    YesNoDialog::Awake();
    // Lets the static OnContinueRewarded find the open offer when the reward arrives.
    instance = this;
}

void VideoBack::Start() {
    YesNoDialog::Start();
    CUtils::ShowBannerBigAd();
    PauseGameAfterOpening(*this);
}

void VideoBack::WatchVideo() {
    // Marked only for a video that plays: a later ruby video must not be taken as a continue.
    if (AdsController::Get().IsRewardedVideoLoaded()) SetVideoClick(CONTINUE_MARK);
    if (RewardedButton::instance) {
        RewardedButton::instance->OnClick();
    } else {
        // No play-scene video button (a bare scene): ask the ads manager directly.
        AdsController::Get().ShowRewardBasedVideo();
        PlayButtonSound();
    }
    CUtils::CloseBannerBigAd();
}

void VideoBack::RubiesClick() {
    // Exactly 6 rubies are enough; with 5 the shop replaces the offer and this branch leaves the
    // game paused.
    if (CurrencyController::GetBalance() < CONTINUE_PRICE) {
        if (Toast::instance) Toast::instance->ShowMessage("Not enough rubies, please buy more.", 1.5f);
        if (DialogController::instance) {
            if (auto* shop = DialogController::instance->GetDialog<ShopDialog>(DialogType::Shop)) {
                // Chosen before the shop is shown, so that it opens on the ruby products rather
                // than the boosters.
                shop->SetTab(1);
                DialogController::instance->ShowDialog(shop, DialogShow::REPLACE_CURRENT);
            }
        }
    } else {
        CurrencyController::DebitBalance(CONTINUE_PRICE);
        // The pause ends before the chains are pushed back, in the same order as after a rewarded
        // video.
        GameState::pauseGame = false;
        Close();
        SphereController::BackwardAds();
    }
    CUtils::CloseBannerBigAd();
}

void VideoBack::DongOver() {
    Close();
    if (MainController::instance) MainController::instance->OnComplete();
    CUtils::CloseBannerBigAd();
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
    // The offer may be gone by the time the reward comes; the game still resumes and the chains
    // still move.
    if (instance) instance->Close();
    GameState::pauseGame = false;
    SphereController::BackwardAds();
    // Clears the mark, so the next rewarded video is not taken for a continue.
    SetVideoClick(0);
}
