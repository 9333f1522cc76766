#include "engine/audio/StreamPlayer.h"

#include <algorithm>
#include <chrono>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

namespace {
constexpr std::size_t CHUNK = 2048;  // frames read from the stream at a time
constexpr long long kLeastWaitUs = 5000;  // a ring not yet past half is topped up no more often
// The web build has no threads: the ring is filled inside Take, which its mixer calls from the
// browser's audio callback, between frames on the page's one thread.
#ifdef __EMSCRIPTEN__
constexpr bool kWorker = false;
#else
constexpr bool kWorker = true;
#endif

// The worker gives way to the frame loop where they share a core: it has a third of a second in
// hand, a frame has a few milliseconds. Lowering a thread's own priority cannot fail for want of
// rights; should it fail all the same, the worker runs as before.
void GiveWay() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    constexpr int kNice = 10;  // about a tenth of a busy core's share: many times what it needs
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice);
#endif
}
}  // namespace

StreamPlayer::StreamPlayer(const ClipPtr& clip, bool loop, std::size_t aheadFrames) : s_(std::make_shared<Shared>()) {
    s_->clip = clip;
    s_->loop = loop;
    s_->capacity = std::max(aheadFrames, CHUNK * 2);
    s_->ring.resize(s_->capacity * 2);
    if (!clip || !clip->streamed()) {
        s_->ended = true;
        return;
    }
    if (kWorker) worker_ = std::thread([s = s_] { Work(s); });
}

StreamPlayer::~StreamPlayer() {
    {
        std::lock_guard<std::mutex> lock(s_->mutex);
        s_->stop = true;
    }
    s_->wake.notify_all();
    if (!worker_.joinable()) return;
    if (s_->ended) worker_.join();
    else worker_.detach();
}

bool StreamPlayer::Fill(Shared& s) {
    if (!s.opened) {
        s.opened = true;
        s.stream = s.clip->OpenStream();
        s.chunk.resize(CHUNK * static_cast<std::size_t>(s.stream ? s.stream->channels() : 2));
    }
    if (!s.stream) return false;
    const std::size_t ch = static_cast<std::size_t>(s.stream->channels());
    const std::uint64_t length = s.clip->frames();
    while (!s.stop) {
        const std::uint64_t head = s.head.load(std::memory_order_relaxed);
        if (head - s.tail.load(std::memory_order_acquire) + CHUNK > s.capacity) return true;
        std::size_t want = CHUNK;
        if (!s.loop) want = static_cast<std::size_t>(std::min<std::uint64_t>(want, length - s.read));
        const std::size_t got = want ? s.stream->Read(s.chunk.data(), want) : 0;
        for (std::size_t f = 0; f < got; ++f) {
            const std::size_t at = static_cast<std::size_t>((head + f) % s.capacity) * 2;
            s.ring[at] = s.chunk[f * ch];
            s.ring[at + 1] = s.chunk[f * ch + (ch - 1)];
        }
        s.read += got;
        s.head.store(head + got, std::memory_order_release);
        if (got < CHUNK && (!s.loop || got == 0)) return false;
    }
    return false;
}

void StreamPlayer::Work(const std::shared_ptr<Shared>& s) {
    GiveWay();
    // The ring is filled whole, then left until it is down to half: Take wakes the worker there,
    // and the wait ends by itself when the ring would have played down to half, so a wake-up
    // Take sends just before the worker waits costs nothing but the wait (half a ring, a sixth
    // of a second, is still in hand). About one wake-up per half ring.
    auto held = [&s] { return s->head.load(std::memory_order_relaxed) - s->tail.load(std::memory_order_acquire); };
    while (Fill(*s)) {
        std::unique_lock<std::mutex> lock(s->mutex);
        const std::uint64_t now = held();  // read once: Take moves the tail meanwhile
        const std::uint64_t over = now > s->capacity / 2 ? now - s->capacity / 2 : 0;
        const auto playsDown = std::chrono::microseconds(static_cast<long long>(over * 1000000 / AudioClip::SAMPLE_RATE));
        s->wake.wait_for(lock, std::max(playsDown, std::chrono::microseconds(kLeastWaitUs)),
                         [&] { return s->stop.load() || held() <= s->capacity / 2; });
    }
    s->ended = true;
}

std::size_t StreamPlayer::Take(int16_t* out, std::size_t frames) {
    Shared& s = *s_;
    if (!kWorker && !s.ended && !Fill(s)) s.ended = true;
    const std::uint64_t tail = s.tail.load(std::memory_order_relaxed);
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(frames, s.head.load(std::memory_order_acquire) - tail));
    for (std::size_t f = 0; f < n; ++f) {
        const std::size_t at = static_cast<std::size_t>((tail + f) % s.capacity) * 2;
        out[f * 2] = s.ring[at];
        out[f * 2 + 1] = s.ring[at + 1];
    }
    std::fill(out + n * 2, out + frames * 2, int16_t{0});
    s.tail.store(tail + n, std::memory_order_release);
    if (n && s.head.load(std::memory_order_acquire) - (tail + n) <= s.capacity / 2) s.wake.notify_one();
    return n;
}

bool StreamPlayer::finished() const {
    return s_->ended.load() && s_->tail.load(std::memory_order_acquire) == s_->head.load(std::memory_order_acquire);
}

}  // namespace engine
