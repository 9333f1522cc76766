/*
 * Plays sound effects and logs their names.
 */
#include "game/level/ChainServices.h"

#include <utility>

namespace {
std::vector<std::string>& Played() {
    static std::vector<std::string> played;
    return played;
}
}  // namespace

void PlaySound(Sound::Others sound, float volume) {
    if (Sound* s = Sound::instance.get()) s->Play(sound, volume);
    auto& p = Played();
    // Logged even without a sound service; past 256 names, further ones are dropped until
    // TakePlayedSounds empties the list.
    if (p.size() < 256) p.push_back(Sound::Name(sound));
}

std::vector<std::string> TakePlayedSounds() { return std::exchange(Played(), {}); }
