#pragma once
// A looping score rendered a block at a time. The samples are those of Render(song), turn after
// turn, bit for bit, while only a few blocks, the sounding voices and the echo lines are held.
// Render levels a loop by its whole output and starts its echoes from the end of a first turn;
// a LoopScore learns both once, by rendering two turns and keeping nothing but the result.
// Every turn is the same samples, so a stream given a cache folder keeps the first turn it
// synthesises there (SynthCache) and reads every later turn, and every later stream, back.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/SampleStream.h"
#include "engine/audio/SynthCache.h"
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
    /// What a turn file of this score is checked against.
    const TurnKey& key() const { return key_; }

    struct Measure {
        float gain = 1;
        std::vector<EchoLine> echoes;  // state at the top of every turn
    };
    /// Renders two silent turns the first time it is asked (about twice a Render's work).
    const Measure& measure() const;
    /// Whether measure() has run.
    bool measured() const { return measured_.load(std::memory_order_acquire); }

private:
    Song song_;
    std::int64_t frames_ = 0;
    TurnKey key_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> measured_{false};
    mutable Measure measure_;
};

class LoopVoices;

class LoopStream final : public SampleStream {
public:
    /// With a `cacheFolder`, the first read opens the loop's turn file there and checks it; a
    /// file that holds this score is read instead of synthesising (no measure either), and
    /// otherwise the first turn synthesised is kept there for the turns and streams after it.
    /// A folder that cannot be written means no cache. "" synthesises every turn.
    explicit LoopStream(std::shared_ptr<const LoopScore> score, std::string cacheFolder = {});
    ~LoopStream() override;
    int channels() const override;
    /// Never ends: the loop turns for as long as it is read.
    std::size_t Read(int16_t* out, std::size_t frames) override;
    /// Frames this stream has synthesised (none while it reads a turn file).
    std::int64_t synthesised() const { return synthesised_; }

private:
    void NextBlock();
    /// Synthesises the next `frames` into block_, keeping them in the turn file being written.
    void Synthesise(std::int64_t frames);
    /// Advances the voices and echoes by `frames` (to the top of a turn at most).
    void Step(const LoopScore::Measure& m, std::int64_t frames);

    std::shared_ptr<const LoopScore> score_;
    std::string cachePath_;  // "" without a cache
    std::unique_ptr<TurnReader> file_;
    std::unique_ptr<TurnWriter> writer_;
    bool writeTried_ = false;
    std::unique_ptr<LoopVoices> voices_;  // made once synthesis is needed
    std::vector<EchoLine> echoes_;
    std::vector<int16_t> block_;
    std::size_t blockAt_ = 0;     // frames of block_ already read
    std::int64_t turnAt_ = 0;     // frames of the turn before the next block
    std::int64_t synthesised_ = 0;
    bool opened_ = false;
};

}  // namespace engine::synth
