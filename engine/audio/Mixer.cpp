/*
 * Holds the one mixer behind Audio(), created on first use so it exists however early a caller
 * asks; voice ids keep counting when SetAudio replaces it.
 */
#include "engine/audio/Mixer.h"

#include <atomic>

#include "engine/audio/NullMixer.h"

namespace engine {

namespace {
std::unique_ptr<Mixer>& Current() {
    static std::unique_ptr<Mixer> mixer = std::make_unique<NullMixer>();
    return mixer;
}
}  // namespace

VoiceId Mixer::NextVoiceId() {
    static std::atomic<VoiceId> next{1};
    return next++;
}

Mixer& Audio() { return *Current(); }

void SetAudio(std::unique_ptr<Mixer> mixer) {
    Current() = mixer ? std::move(mixer) : std::make_unique<NullMixer>();
}

}  // namespace engine
