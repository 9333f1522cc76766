#pragma once
// The audio calls of the screens, in one place. Settings live in the preference store
// ("music_enabled", "sound_enabled"); every request is also recorded so tests can hear it.
#include <string>
#include <vector>

namespace ScreenAudio {

void PlayButton();
void PlayMusic(const std::string& track);

bool MusicIsEnabled();
/// Stores the setting; with `updateMusic` the scene's music stops or starts at once.
void MusicSetEnabled(bool enabled, bool updateMusic = true);
bool SoundIsEnabled();
void SoundSetEnabled(bool enabled);

/// "button", or "music:<track>", in request order since the last call.
std::vector<std::string> TakeRequests();
/// Forgets the current track and the requests (a new run or test).
void Reset();

}  // namespace ScreenAudio
