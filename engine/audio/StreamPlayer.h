#pragma once
// Plays a streamed clip for a mixer: a worker reads the stream ahead into a bounded ring, and
// the mixer's audio callback takes from the ring without ever waiting. An empty ring sounds as
// silence and delays the sound rather than skipping any of it. Platform-neutral: any mixer that
// pulls stereo frames can play one.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class StreamPlayer {
public:
    /// Starts reading `clip` (a streamed one) on a worker; a loop plays on for ever, otherwise
    /// the clip ends after its frames. `aheadFrames` bounds the ring (about a third of a second).
    StreamPlayer(const ClipPtr& clip, bool loop, std::size_t aheadFrames = AudioClip::SAMPLE_RATE / 3);
    /// Tells the worker to stop and never waits for it: a worker still in a long first read
    /// (a synthesised track measuring itself) finishes that read on its own and then ends.
    ~StreamPlayer();
    StreamPlayer(const StreamPlayer&) = delete;
    StreamPlayer& operator=(const StreamPlayer&) = delete;

    /// Fills `frames` stereo frames of `out`: what the ring holds, then silence. Returns the
    /// frames of sound. Safe from one audio thread while the worker runs; never blocks.
    std::size_t Take(int16_t* out, std::size_t frames);
    /// A one-shot stream read to its end and every frame of it taken.
    bool finished() const;
    /// Frames taken so far.
    std::uint64_t played() const { return s_->tail.load(std::memory_order_acquire); }

private:
    // What the worker shares with the player; the worker keeps it alive until it has ended.
    struct Shared {
        ClipPtr clip;
        bool loop = false;
        std::size_t capacity = 0;
        std::vector<int16_t> ring;  // stereo frames
        std::atomic<std::uint64_t> head{0}, tail{0};
        std::atomic<bool> ended{false}, stop{false};
        std::mutex mutex;
        std::condition_variable wake;
        // The reader's own state: the stream, its chunk buffer, the frames read so far.
        std::unique_ptr<SampleStream> stream;
        std::vector<int16_t> chunk;
        std::uint64_t read = 0;
        bool opened = false;
    };
    static void Work(const std::shared_ptr<Shared>& s);
    /// Reads chunks while the ring has room; false once the stream has ended.
    static bool Fill(Shared& s);

    std::shared_ptr<Shared> s_;
    std::thread worker_;
};

}  // namespace engine
