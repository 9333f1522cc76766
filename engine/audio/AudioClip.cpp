/*
 * Builds clips from samples in memory or from a stream opener, and rejects bad arguments on
 * construction so that the frame count can divide by the channel count.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
    // Must come before the remainder below, which would divide by zero for 0 channels.
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("AudioClip '" + name_ + "': channels must be 1 (mono) or 2 (stereo)");
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("AudioClip '" + name_ + "': stereo samples must come in left/right pairs");
}

// The opener is only stored here, and the frame count is taken from the caller as given.
AudioClip::AudioClip(std::string name, int channels, std::size_t frames, StreamOpener open)
    : name_(std::move(name)), channels_(channels), streamFrames_(frames), open_(std::move(open)) {
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("AudioClip '" + name_ + "': channels must be 1 (mono) or 2 (stereo)");
    if (!open_) throw std::invalid_argument("AudioClip '" + name_ + "': a streamed clip needs a stream to open");
}

// Each sample is rounded on its own, so 0.5 becomes 16383.5 and then 16384. The constructor still
// checks the channels and pairing.
ClipPtr AudioClip::FromFloat(std::string name, int channels, const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) pcm[i] = ToPcm(samples[i]);
    return std::make_shared<const AudioClip>(std::move(name), channels, std::move(pcm));
}

}  // namespace engine
