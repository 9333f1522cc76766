/*
 * Runs the pause dialog on top of the yes/no dialog: Start routes the two answers to the menu and
 * continue handlers, loads the switches from the current settings and schedules the freeze of
 * play. The handlers for leaving, continuing, replaying and closing each clear
 * GameState::pauseGame, which Start's timer sets. The switches take effect when SaveSetting runs,
 * not at the moment they are flipped.
 */
#include "ui/screens/PauseDialog.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Toggle.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"
#include "services/audio/Music.h"
#include "services/audio/Sound.h"
#include "game/level/GameState.h"
#include "services/ads/CUtilsAds.h"
#include "ui/screens/CUtilsScene.h"
#include "ui/screens/PauseGameAfterOpening.h"
#include "ui/screens/MyButton.h"

void PauseDialog::Start() {
    YesNoDialog::Start();
    onYesClick = [this] { MenuClick(); };
    onNoClick = [this] { ContinueClick(); };
    // Set without notifying, so showing the stored state does not count as the player flipping a
    // switch.
    if (music) music->SetIsOnWithoutNotify(Music::IsEnabled());
    if (sound) sound->SetIsOnWithoutNotify(Sound::IsEnabled());
    CUtils::CountInterstitialMoment(adscount, 4);
    PauseGameAfterOpening(*this);
}

void PauseDialog::MenuClick() {
    // The flag is shared state that outlives this dialog; left set, it would still be on when the
    // map loads.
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
    PlayButtonSound();
    Close();
}

void PauseDialog::SaveSetting() {
    if (music) {
        // With no live service to take the choice, it is written straight to the preference, so it
        // is kept either way.
        if (Music::instance) Music::instance->SetEnabled(music->isOn(), true);
        else CPlayerPrefs::SetBool(PersistedKeys::MUSIC_ENABLED.Key(), music->isOn());
    }
    if (sound) {
        if (Sound::instance) Sound::instance->SetEnabled(sound->isOn());
        else CPlayerPrefs::SetBool(PersistedKeys::SOUND_ENABLED.Key(), sound->isOn());
    }
}

void PauseDialog::CloseDialog() {
    GameState::pauseGame = false;
    CUtils::CloseBannerAd();
}

void PauseDialog::OnToggleChanged() { PlayButtonSound(); }
