#pragma once
// A sound held in memory: 16-bit PCM at SAMPLE_RATE, mono or stereo (interleaved).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    /// `samples` is interleaved when `channels` is 2. Throws std::invalid_argument for a channel
    /// count other than 1 or 2, or a sample count that is not a whole number of frames.
    AudioClip(std::string name, int channels, std::vector<int16_t> samples);

    /// Converts float samples (full scale is ±1) to 16-bit, saturating anything beyond full scale.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int channels,
                                                      const std::vector<float>& samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Length in seconds.
    double length() const { return static_cast<double>(frames()) / SAMPLE_RATE; }
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    std::vector<int16_t> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
