#pragma once
// A looping score rendered a block at a time. The samples are those of Render(song), turn after
// turn, bit for bit, while only a few blocks, the sounding voices and the echo lines are held.
// Render levels a loop by its whole output and starts its echoes from the end of a first turn;
// a LoopScore learns both once, by rendering two turns and keeping nothing but the result.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/SampleStream.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthSong.h"

namespace engine::synth {

/// One delay line of an echo on one channel.
struct EchoLine {
    std::size_t channel = 0, delay = 0, write = 0;
    float feedback = 0, coef = 0, wet = 0;
    std::vector<float> ring;  // the last `delay` values of the line
    LowPass damp;
};

/// A loop score with what streaming it needs: its level and its echoes at the loop point,
/// measured on first use (thread-safe) and kept for every later stream of it.
class LoopScore {
public:
    /// Throws std::invalid_argument for what Render refuses, and for a one-shot score.
    explicit LoopScore(Song song);
    const Song& song() const { return song_; }
    std::int64_t frames() const { return frames_; }
    int channels() const { return song_.channels; }

    struct Measure {
        float gain = 1;
        std::vector<EchoLine> echoes;  // state at the top of every turn
    };
    /// Renders two silent turns the first time it is asked (about twice a Render's work).
    const Measure& measure() const;

private:
    Song song_;
    std::int64_t frames_ = 0;
    mutable std::once_flag once_;
    mutable Measure measure_;
};

class LoopVoices;

class LoopStream final : public SampleStream {
public:
    explicit LoopStream(std::shared_ptr<const LoopScore> score);
    ~LoopStream() override;
    int channels() const override;
    /// Never ends: the loop turns for as long as it is read.
    std::size_t Read(int16_t* out, std::size_t frames) override;

private:
    std::shared_ptr<const LoopScore> score_;
    std::unique_ptr<LoopVoices> voices_;
    std::vector<EchoLine> echoes_;
    std::vector<int16_t> block_;
    std::size_t blockAt_ = 0;  // frames of block_ already read
    bool started_ = false;
};

}  // namespace engine::synth
