#include "ui/screens/PauseDialog.h"

#include "engine/storage/KeyValueStore.h"
#include "game/level/GameState.h"
#include "services/ads/AdsController.h"
#include "services/ads/CUtilsAds.h"
#include "ui/screens/CUtilsScene.h"
#include "ui/screens/PauseGameAfterOpening.h"
#include "ui/screens/ScreenAudio.h"

void PauseDialog::Start() {
    YesNoDialog::Start();
    onYesClick = [this] { MenuClick(); };
    onNoClick = [this] { ContinueClick(); };
    music = ScreenAudio::MusicIsEnabled();
    sound = ScreenAudio::SoundIsEnabled();
    ++adscount;
    if (adscount == 4 && engine::Store().GetInt("Noads_active", 0) != 5) {
        AdsController::Get().ShowInterstitial();
        adscount = 0;
    }
    PauseGameAfterOpening(*this);
}

void PauseDialog::MenuClick() {
    GameState::pauseGame = false;
    SaveSetting();
    CUtils::LoadScene(1, true);
}

void PauseDialog::ContinueClick() {
    GameState::pauseGame = false;
    SaveSetting();
}

void PauseDialog::ReplayClick() {
    GameState::pauseGame = false;
    CUtils::ReloadScene(true);
    ScreenAudio::PlayButton();
    Close();
}

void PauseDialog::SaveSetting() {
    if (music != ScreenAudio::MusicIsEnabled()) ScreenAudio::MusicSetEnabled(music, true);
    ScreenAudio::SoundSetEnabled(sound);
}

void PauseDialog::CloseDialog() {
    GameState::pauseGame = false;
    CUtils::CloseBannerAd();
}

void PauseDialog::OnToggleChanged() { ScreenAudio::PlayButton(); }
