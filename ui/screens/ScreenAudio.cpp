/*
 * Answers the screens' audio calls by recording short request strings, while the on/off settings
 * are read from and written to the preference store. The request list and the current track live
 * in function-local statics shared by all functions here, until TakeRequests or Reset empties
 * them.
 */
#include "ui/screens/ScreenAudio.h"

#include <utility>

#include "meta/progress/CPlayerPrefs.h"

namespace ScreenAudio {
namespace {
std::vector<std::string>& Requests() {
    static std::vector<std::string> r;
    return r;
}
void Record(std::string s) {
    auto& r = Requests();
    // Once 512 requests wait untaken, newer ones are dropped, which bounds the list.
    if (r.size() < 512) r.push_back(std::move(s));
}
std::string& CurrentTrack() {
    static std::string t;
    return t;
}
}  // namespace

void PlayButton() {
    if (SoundIsEnabled()) Record("button");
}

void PlayMusic(const std::string& track) {
    if (CurrentTrack() == track) return;  // the same track goes on without restarting
    // Remembered even with music off, so switching it on later can name this track.
    CurrentTrack() = track;
    if (MusicIsEnabled()) Record("music:" + track);
}

bool MusicIsEnabled() { return CPlayerPrefs::GetBool("music_enabled", true); }
void MusicSetEnabled(bool enabled, bool updateMusic) {
    CPlayerPrefs::SetBool("music_enabled", enabled);
    if (updateMusic) Record(enabled ? "music:" + CurrentTrack() : "music:stop");
}
bool SoundIsEnabled() { return CPlayerPrefs::GetBool("sound_enabled", true); }
void SoundSetEnabled(bool enabled) { CPlayerPrefs::SetBool("sound_enabled", enabled); }

std::vector<std::string> TakeRequests() { return std::exchange(Requests(), {}); }

void Reset() {
    Requests().clear();
    CurrentTrack().clear();
}

}  // namespace ScreenAudio
