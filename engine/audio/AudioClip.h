#pragma once
// A sound: 16-bit PCM at SAMPLE_RATE, mono or stereo (interleaved), either held in memory or
// streamed (made while it plays, see SampleStream), in which case it holds no samples at all.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SampleStream.h"

namespace engine {

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    /// `samples` is interleaved when `channels` is 2. Throws std::invalid_argument for a channel
    /// count other than 1 or 2, or a sample count that is not a whole number of frames.
    AudioClip(std::string name, int channels, std::vector<int16_t> samples);

    using StreamOpener = std::function<std::unique_ptr<SampleStream>()>;
    /// A streamed clip of `frames` frames (a loop's turn); each `open()` starts a fresh stream from
    /// the top. Throws std::invalid_argument for a channel count other than 1 or 2 or no opener.
    AudioClip(std::string name, int channels, std::size_t frames, StreamOpener open);

    /// One float sample (full scale is ±1) as 16-bit: saturated beyond full scale (NaN as -1),
    /// rounded half away from zero as std::lround, without its library call (the truncation and
    /// its remainder are exact below 2^23).
    static int16_t ToPcm(float s) {
        if (!(s > -1.f)) s = -1.f;
        if (s > 1.f) s = 1.f;
        const float x = s * 32767.f;
        const int r = static_cast<int>(x);
        const float rest = x - static_cast<float>(r);
        return static_cast<int16_t>(r + int{rest >= 0.5f} - int{rest <= -0.5f});  // no branch: the rest is random
    }
    /// Converts float samples to 16-bit by ToPcm.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int channels,
                                                      const std::vector<float>& samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return open_ ? streamFrames_ : samples_.size() / static_cast<std::size_t>(channels_); }
    /// Length in seconds.
    double length() const { return static_cast<double>(frames()) / SAMPLE_RATE; }
    /// Empty for a streamed clip.
    const std::vector<int16_t>& samples() const { return samples_; }
    bool streamed() const { return static_cast<bool>(open_); }
    /// A new stream from the top; null for a clip held in memory.
    std::unique_ptr<SampleStream> OpenStream() const { return open_ ? open_() : nullptr; }

private:
    std::string name_;
    int channels_;
    std::vector<int16_t> samples_;
    std::size_t streamFrames_ = 0;
    StreamOpener open_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
