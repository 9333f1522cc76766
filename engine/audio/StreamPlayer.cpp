#include "engine/audio/StreamPlayer.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
constexpr std::size_t CHUNK = 2048;  // frames read from the stream at a time
}

StreamPlayer::StreamPlayer(const ClipPtr& clip, bool loop, std::size_t aheadFrames)
    : clip_(clip), loop_(loop), capacity_(std::max(aheadFrames, CHUNK * 2)), ring_(capacity_ * 2) {
    if (!clip_ || !clip_->streamed()) {
        ended_ = true;
        return;
    }
    worker_ = std::thread([this] { Work(); });
}

StreamPlayer::~StreamPlayer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void StreamPlayer::Work() {
    std::unique_ptr<SampleStream> stream = clip_->OpenStream();
    const std::size_t ch = static_cast<std::size_t>(stream ? stream->channels() : 2);
    std::vector<int16_t> chunk(CHUNK * ch);
    std::uint64_t read = 0;
    const std::uint64_t length = clip_->frames();
    while (stream && !stop_) {
        const std::uint64_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) + CHUNK > capacity_) {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_.load(); });
            continue;
        }
        std::size_t want = CHUNK;
        if (!loop_) want = static_cast<std::size_t>(std::min<std::uint64_t>(want, length - read));
        const std::size_t got = want ? stream->Read(chunk.data(), want) : 0;
        for (std::size_t f = 0; f < got; ++f) {
            const std::size_t at = static_cast<std::size_t>((head + f) % capacity_) * 2;
            ring_[at] = chunk[f * ch];
            ring_[at + 1] = chunk[f * ch + (ch - 1)];
        }
        read += got;
        head_.store(head + got, std::memory_order_release);
        if (got < CHUNK && (!loop_ || got == 0)) break;
    }
    ended_ = true;
}

std::size_t StreamPlayer::Take(int16_t* out, std::size_t frames) {
    const std::uint64_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(frames, head_.load(std::memory_order_acquire) - tail));
    for (std::size_t f = 0; f < n; ++f) {
        const std::size_t at = static_cast<std::size_t>((tail + f) % capacity_) * 2;
        out[f * 2] = ring_[at];
        out[f * 2 + 1] = ring_[at + 1];
    }
    std::fill(out + n * 2, out + frames * 2, int16_t{0});
    tail_.store(tail + n, std::memory_order_release);
    if (n) wake_.notify_one();
    return n;
}

bool StreamPlayer::finished() const {
    return ended_.load() && tail_.load(std::memory_order_acquire) == head_.load(std::memory_order_acquire);
}

}  // namespace engine
