/*
 * Flips an on/off button and swaps its sprite; the music and sound toggles also load their setting
 * in Start and store it on a click.
 */
#include "ui/screens/TButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "services/audio/Music.h"
#include "services/audio/Sound.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"

void TButton::SetIsOn(bool value) {
    isOn = value;
    if (auto* img = gameObject().GetComponent<engine::Image>()) {
        auto& s = isOn ? on : off;
        // A missing sprite keeps the picture shown before, though isOn has changed.
        if (s) img->sprite = s;
    }
}

void TButton::OnButtonClick() {
    MyButton::OnButtonClick();
    SetIsOn(!isOn);
}

void ButtonMusicToggle::Start() {
    TButton::Start();
    SetIsOn(Music::IsEnabled());
}

void ButtonMusicToggle::OnButtonClick() {
    TButton::OnButtonClick();
    // TButton has already flipped isOn, so this is the new state; without a Music object the
    // choice is still stored.
    if (Music::instance) Music::instance->SetEnabled(isOn, true);
    else CPlayerPrefs::SetBool(PersistedKeys::MUSIC_ENABLED.Key(), isOn);
    PlayButtonSound();
}

void ButtonSoundToggle::Start() {
    TButton::Start();
    SetIsOn(Sound::IsEnabled());
}

void ButtonSoundToggle::OnButtonClick() {
    TButton::OnButtonClick();
    if (Sound::instance) Sound::instance->SetEnabled(isOn);
    else CPlayerPrefs::SetBool(PersistedKeys::SOUND_ENABLED.Key(), isOn);
    PlayButtonSound();
}
