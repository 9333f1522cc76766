/*
 * Plays a loop endlessly in blocks, from a turn file when one matches and by synthesis otherwise.
 * The score is first measured over two turns, which yields the levelling gain and the echo state
 * at the loop point; streams sharing the score share that result. A stream then steps its voices
 * and echo lines block by block, converts to 16 bits and, from the top of a turn, also writes the
 * blocks to the cache. Once that turn is committed it switches to reading the file, and if reading
 * fails it replays the turn silently up to the same frame and goes on.
 */
#include "engine/audio/SynthStream.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine::synth {

namespace {
constexpr double RATE = AudioClip::SAMPLE_RATE;
constexpr float RATE_F = static_cast<float>(AudioClip::SAMPLE_RATE);
// The most frames mixed at once; the scratch buffers of LoopVoices are sized for it, so no Render
// or Mix call may ask for more.
constexpr std::int64_t BLOCK = 4096;

std::int64_t Frames(double beats, double framesPerBeat) { return std::llround(beats * framesPerBeat); }

std::int64_t LoopFrames(const Song& song) {
    if (song.channels != 1 && song.channels != 2)
        throw std::invalid_argument("synth song '" + song.name + "': channels must be 1 or 2");
    if (song.bpm <= 0) throw std::invalid_argument("synth song '" + song.name + "': bpm must be positive");
    if (!song.loop) throw std::invalid_argument("synth song '" + song.name + "': only a loop can be streamed");
    const std::int64_t n = Frames(song.beats, 60.0 / song.bpm * RATE);
    if (n <= 0) throw std::invalid_argument("synth song '" + song.name + "': a loop needs a length in beats");
    return n;
}

// The echo lines as ApplyEcho runs them, in its order (echo by echo, channel by channel), empty.
std::vector<EchoLine> MakeLines(const Song& song, std::int64_t n) {
    std::vector<EchoLine> lines;
    for (const Echo& e : song.echoes)
        for (int c = 0; c < song.channels; ++c) {
            EchoLine l;
            l.channel = static_cast<std::size_t>(c);
            l.delay = static_cast<std::size_t>((e.delay + (c == 1 ? e.spread : 0.f)) * RATE_F);
            // The same delays are skipped as in ApplyEcho, which also means a ring is never empty.
            if (l.delay == 0 || l.delay >= static_cast<std::size_t>(n)) continue;
            l.feedback = std::clamp(e.feedback, 0.f, 0.95f);
            l.coef = OnePoleCoef(e.dampHz, RATE_F);
            l.wet = e.wet;
            l.ring.assign(l.delay, 0.f);
            lines.push_back(std::move(l));
        }
    return lines;
}

// A line's state is held in locals through the block (the stores into `out` cannot alias it).
void RunLines(std::vector<EchoLine>& lines, int channels, const float* send, float* out, std::int64_t frames) {
    const std::size_t ch = static_cast<std::size_t>(channels);
    for (EchoLine& l : lines) {
        const float feedback = l.feedback, coef = l.coef, wet = l.wet;
        const std::size_t delay = l.delay;
        float* ring = l.ring.data();
        std::size_t write = l.write;
        LowPass damp = l.damp;
        const float* in = send + l.channel;
        float* to = out + l.channel;
        for (std::size_t i = 0; i < static_cast<std::size_t>(frames); ++i, in += ch, to += ch) {
            const float x = *in;
            // The slot about to be overwritten holds the line's value from exactly one delay ago.
            // With a delay of 3 the slots go 0, 1, 2, 0, so the fourth frame hears the first.
            const float line = x + feedback * damp.Process(ring[write], coef);
            ring[write] = line;
            if (++write == delay) write = 0;
            *to += wet * (line - x);
        }
        // The position and filter state go back into the line so that the next block continues
        // without a break.
        l.write = write;
        l.damp = damp;
    }
}

}  // namespace

// The sounding notes of a loop, turn after turn. Voices mix in score order (part, note, tone),
// the order in which Render adds them, so every sample is the same sum of the same terms.
class LoopVoices {
public:
    // Events keep pointers to the instruments inside the song, so the song must outlive this
    // object and its parts must not change.
    LoopVoices(const Song& song, std::int64_t n) : n_(n), ch_(song.channels), sends_(!song.echoes.empty()) {
        const double framesPerBeat = 60.0 / song.bpm * RATE;
        std::size_t order = 0;
        for (const Part& p : song.parts)
            for (const Note& note : p.notes) {
                NoteEvent e;
                e.start = Frames(note.beat, framesPerBeat);
                // Wraps any start into [0, n), negative ones included: with n = 1000, a start of
                // -50 gives 950 and 1200 gives 200.
                e.pos = ((e.start % n) + n) % n;
                e.gate = Frames(note.length, framesPerBeat);
                // Numbered before the sort below, so the score order survives once events are
                // arranged by position.
                e.order = order++;
                e.instrument = &p.instrument;
                e.pitch = note.pitch;
                e.velocity = note.velocity;
                if (e.gate >= 0) events_.push_back(e);
            }
        std::stable_sort(events_.begin(), events_.end(), [](const NoteEvent& a, const NoteEvent& b) { return a.pos < b.pos; });
        dry_.resize(static_cast<std::size_t>(BLOCK * ch_));
        send_.resize(sends_ ? dry_.size() : 0);
    }

    /// Back to the top of a turn, with the tails of the turn before ringing into it.
    void Restart() {
        active_.clear();
        next_ = 0;
        pos_ = 0;
        for (const NoteEvent& e : events_)
            for (std::size_t t = 0; t < e.instrument->tones.size(); ++t) {
                Voice v = Start(e, t, 0);
                // With n = 1000 and a note at 900, 100 frames fall before the loop point. A voice
                // of 300 frames is run through those 100 and enters the new turn with 200 left;
                // one of 80 is dropped.
                if (v.tone.left() <= n_ - e.pos) continue;  // ends inside the turn before
                for (std::int64_t skip = n_ - e.pos; skip > 0 && !v.tone.done();) {
                    const std::int64_t f = std::min(skip, BLOCK);
                    // Mixed only to advance the voice. What lands in the scratch buffers does not
                    // matter, because Render clears them before use.
                    skip -= v.tone.Mix(dry_.data(), v.sends ? send_.data() : nullptr, f);
                }
                if (!v.tone.done()) Insert(std::move(v));
            }
    }

    std::int64_t toTurnEnd() const { return n_ - pos_; }
    bool atTurnTop() const { return pos_ == 0; }
    std::int64_t position() const { return pos_; }
    float* dry() { return dry_.data(); }
    float* send() { return send_.data(); }

    /// Mixes the next `frames` (at most BLOCK, not past the turn's end) into dry() and send().
    void Render(std::int64_t frames) {
        std::fill_n(dry_.begin(), frames * ch_, 0.f);
        if (sends_) std::fill_n(send_.begin(), frames * ch_, 0.f);
        // Events are sorted by position, so next_ only moves forward within a turn. With pos_ at
        // 4096, a note at 5000 starts at offset 904 of the block and is mixed for the remaining
        // 3192 of 4096 frames.
        for (; next_ < events_.size() && events_[next_].pos < pos_ + frames; ++next_)
            for (std::size_t t = 0; t < events_[next_].instrument->tones.size(); ++t)
                Insert(Start(events_[next_], t, events_[next_].pos - pos_));
        for (Voice& v : active_) {
            const std::size_t at = static_cast<std::size_t>(v.offset * ch_);
            v.tone.Mix(dry_.data() + at, v.sends ? send_.data() + at : nullptr, frames - v.offset);
            // The offset applies only to the block a voice starts in; after that it plays from the
            // block's first frame.
            v.offset = 0;
        }
        std::erase_if(active_, [](const Voice& v) { return v.tone.done(); });
        pos_ += frames;
        // The position and event index wrap, but active_ is kept, so voices still sounding ring on
        // into the next turn.
        if (pos_ == n_) {
            pos_ = 0;
            next_ = 0;
        }
    }

private:
    struct NoteEvent {
        std::int64_t start = 0, pos = 0, gate = 0;
        std::size_t order = 0;
        const Instrument* instrument = nullptr;
        float pitch = 0, velocity = 0;
    };
    struct Voice {
        std::size_t order, toneIndex;
        std::int64_t offset;
        bool sends;
        ToneVoice tone;
    };

    Voice Start(const NoteEvent& e, std::size_t t, std::int64_t offset) const {
        const Instrument& ins = *e.instrument;
        const Tone& tone = ins.tones[t];
        return Voice{e.order, t, offset, sends_ && ins.echoSend > 0.f,
                     ToneVoice(tone, t, tone.gain * ins.gain * e.velocity, ins.pan, e.start, e.gate, e.pitch, ch_, ins.echoSend)};
    }
    // Keeps active_ sorted by note, then tone. Floating-point sums depend on the order of their
    // terms, so appending at the end instead could change the samples.
    void Insert(Voice v) {
        auto at = std::lower_bound(active_.begin(), active_.end(), v, [](const Voice& a, const Voice& b) {
            return a.order != b.order ? a.order < b.order : a.toneIndex < b.toneIndex;
        });
        active_.insert(at, std::move(v));
    }

    std::int64_t n_;
    int ch_;
    bool sends_;
    std::vector<NoteEvent> events_;
    std::vector<Voice> active_;
    std::size_t next_ = 0;
    std::int64_t pos_ = 0;
    std::vector<float> dry_, send_;
};

// The parameter has been moved from, so the later members read song_. This needs song_, frames_
// and key_ to be declared in that order.
LoopScore::LoopScore(Song song)
    : song_(std::move(song)), frames_(LoopFrames(song_)), key_{ScoreHash(song_), song_.channels, frames_} {}

const LoopScore::Measure& LoopScore::measure() const {
    // The first caller pays for synthesising two whole turns; callers on other threads wait here
    // until it is done.
    std::call_once(once_, [this] {
        LoopVoices v(song_, frames_);
        std::vector<EchoLine> lines = MakeLines(song_, frames_);
        // First turn: only the echo lines matter, as they stand at its end.
        v.Restart();
        do {
            const std::int64_t f = std::min(BLOCK, v.toTurnEnd());
            v.Render(f);
            RunLines(lines, song_.channels, v.send(), v.dry(), f);
        } while (!v.atTurnTop());
        // The lines started empty, so this matches the first lap of ApplyEcho; the turn that
        // follows plays the part of its second lap.
        measure_.echoes = lines;
        // Second turn: the samples Render levels.
        v.Restart();
        double sum = 0;
        float peak = 0.f;
        do {
            const std::int64_t f = std::min(BLOCK, v.toTurnEnd());
            v.Render(f);
            RunLines(lines, song_.channels, v.send(), v.dry(), f);
            for (std::int64_t i = 0; i < f * song_.channels; ++i) {
                const float s = v.dry()[i];
                sum += static_cast<double>(s) * s;
                peak = std::max(peak, std::fabs(s));
            }
        } while (!v.atTurnTop());
        // A silent turn skips the divisions and leaves the gain at its initial value.
        if (peak > 0.f) {
            const float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(frames_ * song_.channels)));
            measure_.gain = std::min(song_.targetRms / rms, song_.peakLimit / peak);
        }
        // Stored last, with release order, so a thread that sees the flag through an acquire load
        // also sees the finished measure.
        measured_.store(true, std::memory_order_release);
    });
    return measure_;
}

// An empty folder leaves the path empty, which turns off both reading and writing of the cache.
LoopStream::LoopStream(std::shared_ptr<const LoopScore> score, std::string cacheFolder)
    : score_(std::move(score)), cachePath_(cacheFolder.empty() ? std::string() : TurnFilePath(cacheFolder, score_->song().name)) {}

// Defined here, where LoopVoices is a complete type and can be deleted.
LoopStream::~LoopStream() = default;

int LoopStream::channels() const { return score_->channels(); }

std::size_t LoopStream::Read(int16_t* out, std::size_t frames) {
    // Opening waits for the first Read because it checksums the whole file, which would make
    // construction slow.
    if (!opened_) {
        opened_ = true;
        if (!cachePath_.empty()) file_ = TurnReader::Open(cachePath_, score_->key());
    }
    const std::size_t ch = static_cast<std::size_t>(score_->channels());
    std::size_t done = 0;
    while (done < frames) {
        if (blockAt_ * ch == block_.size()) NextBlock();
        // Requests need not line up with blocks: with 96 frames left in the block and 1000 wanted,
        // it takes 96 and then 904 from the next.
        const std::size_t take = std::min(frames - done, block_.size() / ch - blockAt_);
        std::copy_n(block_.begin() + static_cast<std::ptrdiff_t>(blockAt_ * ch), take * ch, out + done * ch);
        blockAt_ += take;
        done += take;
    }
    return done;
}

void LoopStream::NextBlock() {
    // A block stops at the turn's end, so neither the reader nor the writer sees one that crosses
    // the loop point. A turn of 10000 frames comes as 4096, 4096 and 1808.
    const std::int64_t f = std::min(BLOCK, score_->frames() - turnAt_);
    block_.resize(static_cast<std::size_t>(f * score_->channels()));
    if (file_ && !file_->Read(block_.data(), static_cast<std::size_t>(f))) {
        DebugLog("synth cache: " + cachePath_ + " could not be read on; the loop is synthesised from here");
        file_.reset();
        writeTried_ = false;  // and the file written again from the next turn's top
    }
    // Also reached when the read above has just failed: the same block is then filled by
    // synthesis, so the output has no gap.
    if (!file_) Synthesise(f);
    turnAt_ = (turnAt_ + f) % score_->frames();
    blockAt_ = 0;
}

void LoopStream::Step(const LoopScore::Measure& m, std::int64_t frames) {
    // Must come before Render, which moves the position off the top. Without the reset the
    // feedback would carry on from the turn before and turns could differ slightly from each
    // other.
    if (voices_->atTurnTop()) echoes_ = m.echoes;  // every turn starts where Render's does
    voices_->Render(frames);
    RunLines(echoes_, score_->channels(), voices_->send(), voices_->dry(), frames);
}

void LoopStream::Synthesise(std::int64_t frames) {
    const LoopScore::Measure& m = score_->measure();
    if (!voices_) voices_ = std::make_unique<LoopVoices>(score_->song(), score_->frames());
    // The first test matters even at position 0: fresh voices lack the tails of the turn before
    // until Restart adds them. The second catches a file that failed at, say, frame 8192 while the
    // voices stood elsewhere; two steps of 4096 then bring voices and echoes there.
    if (synthesised_ == 0 || voices_->position() != turnAt_) {
        // The first block, or a turn file that failed mid-turn: from the top to where it stopped.
        voices_->Restart();
        while (voices_->position() < turnAt_) Step(m, std::min(BLOCK, turnAt_ - voices_->position()));
    }
    // Writing can only begin at the top, since a file needs a whole turn in order. The flag limits
    // this to one attempt until a failed read clears it.
    if (turnAt_ == 0 && !writeTried_ && !cachePath_.empty()) {
        writeTried_ = true;
        writer_ = TurnWriter::Begin(cachePath_, score_->key());
    }
    Step(m, frames);
    // The gain is applied after the echoes and outside their state, as Render levels its finished
    // mix.
    for (std::size_t i = 0; i < block_.size(); ++i) block_[i] = AudioClip::ToPcm(voices_->dry()[i] * m.gain);
    synthesised_ += frames;
    if (!writer_) return;
    // Dropping the writer removes its temporary file; the sound goes on from synthesis.
    if (!writer_->Append(block_.data(), static_cast<std::size_t>(frames))) {
        writer_.reset();
    } else if (voices_->atTurnTop()) {
        const bool kept = writer_->Commit();
        writer_.reset();
        // The new reader stands at the top, and turnAt_ wraps to 0 when NextBlock adds this last
        // block, so the two agree. If opening fails, file_ is null and synthesis continues.
        if (kept) file_ = TurnReader::Open(cachePath_, score_->key());  // the turns after it
    }
}

}  // namespace engine::synth
