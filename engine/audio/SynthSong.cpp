/*
 * Renders a whole score in memory in one go. Notes are mixed into a dry buffer and, when the score
 * has echoes, into a send that the echoes then read; the sum is trimmed if it is a one-shot,
 * levelled and turned into a clip. For a loop the buffers are exactly one turn long and marked as
 * wrapping; for a one-shot they are sized for the latest note end plus the longest echo tail.
 */
#include "engine/audio/SynthSong.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::synth {

namespace {
constexpr double RATE = AudioClip::SAMPLE_RATE;

std::int64_t Frames(double beats, double framesPerBeat) { return std::llround(beats * framesPerBeat); }

// A one-shot ends where its sound has faded below audibility, with a few milliseconds of fade so
// the cut never clicks.
void TrimTail(SynthBuffer& buf) {
    const std::size_t ch = static_cast<std::size_t>(buf.channels);
    float peak = 0.f;
    for (float s : buf.data) peak = std::max(peak, std::fabs(s));
    std::size_t last = 0;
    for (std::size_t i = buf.data.size(); i-- > 0;)
        if (std::fabs(buf.data[i]) > peak * 1e-3f) {
            // Sample index to frame count: in stereo, sample 7 belongs to frame 3, so 4 frames
            // stay. A silent buffer leaves last at 0 and ends up empty.
            last = i / ch + 1;
            break;
        }
    const std::size_t fade = std::min<std::size_t>(last, static_cast<std::size_t>(0.005 * RATE));
    for (std::size_t f = 0; f < fade; ++f)
        for (std::size_t c = 0; c < ch; ++c) buf.data[(last - fade + f) * ch + c] *= 1.f - static_cast<float>(f + 1) / static_cast<float>(fade);
    buf.frames = last;
    buf.data.resize(last * ch);
}

void Level(SynthBuffer& buf, float targetRms, float peakLimit) {
    double sum = 0;
    float peak = 0.f;
    for (float s : buf.data) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    // Silence or an empty buffer would divide by zero below.
    if (peak <= 0.f) return;
    float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(buf.data.size())));
    // The smaller gain wins: at RMS 0.05 and peak 0.5, a target of 0.15 asks for 3 but a limit of
    // 0.89 allows 1.78.
    float gain = std::min(targetRms / rms, peakLimit / peak);
    for (float& s : buf.data) s *= gain;
}
}  // namespace

ClipPtr Render(const Song& song) {
    if (song.channels != 1 && song.channels != 2)
        throw std::invalid_argument("synth song '" + song.name + "': channels must be 1 or 2");
    if (song.bpm <= 0) throw std::invalid_argument("synth song '" + song.name + "': bpm must be positive");
    const double framesPerBeat = 60.0 / song.bpm * RATE;
    std::int64_t frames = 0;
    if (song.loop) {
        frames = Frames(song.beats, framesPerBeat);
        if (frames <= 0) throw std::invalid_argument("synth song '" + song.name + "': a loop needs a length in beats");
    } else {
        for (const Part& p : song.parts)
            for (const Note& n : p.notes)
                frames = std::max(frames, Frames(n.beat, framesPerBeat) + NoteFrames(p.instrument, Frames(n.length, framesPerBeat)));
        float tail = 0.f;
        for (const Echo& e : song.echoes) tail = std::max(tail, EchoTail(e));
        frames += static_cast<std::int64_t>(tail * RATE);
    }
    SynthBuffer dry(song.channels, static_cast<std::size_t>(frames), song.loop);
    SynthBuffer send(song.channels, song.echoes.empty() ? 0 : static_cast<std::size_t>(frames), song.loop);
    for (const Part& p : song.parts)
        for (const Note& n : p.notes)
            RenderNote(p.instrument, Frames(n.beat, framesPerBeat), Frames(n.length, framesPerBeat), n.pitch, n.velocity,
                       dry, song.echoes.empty() ? nullptr : &send);
    for (const Echo& e : song.echoes) ApplyEcho(e, send, dry);
    // Trimming comes before levelling so that a silent tail does not pull the RMS down and the
    // gain up.
    if (!song.loop) TrimTail(dry);
    Level(dry, song.targetRms, song.peakLimit);
    return AudioClip::FromFloat(song.name, song.channels, dry.data);
}

}  // namespace engine::synth
