// Cost of the synthesised sound: each music loop rendered whole (tools, tests), all effects, and
// a streamed track as the game plays it, synthesised and read back from its cached turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/SynthSong.h"
#include "engine/audio/SynthStream.h"
#include "services/audio/MusicTracks.h"
#include "services/audio/SoundBank.h"
#include "services/audio/SoundEffects.h"

static void BM_MusicTrack(benchmark::State& state) {
    const std::string& name = MusicTrackNames()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(engine::synth::Render(Compose(MusicTrackStyle(name))));
    state.SetLabel(name);
}
BENCHMARK(BM_MusicTrack)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

static void BM_AllEffects(benchmark::State& state) {
    for (auto _ : state)
        for (const auto* names : {&OtherSoundNames(), &ButtonSoundNames()})
            for (const std::string& name : *names) benchmark::DoNotOptimize(engine::synth::Render(EffectScore(name)));
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

// A streamed track: measuring it before its first block (once per track per run, on the
// stream's worker), then one second of it once it plays.
static void BM_StreamMeasure(benchmark::State& state) {
    const std::string& name = MusicTrackNames()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        engine::synth::LoopScore score(Compose(MusicTrackStyle(name)));
        benchmark::DoNotOptimize(score.measure().gain);
    }
    state.SetLabel(name);
}
BENCHMARK(BM_StreamMeasure)->Arg(0)->Unit(benchmark::kMillisecond);

static void BM_StreamOneSecond(benchmark::State& state) {
    const std::string& name = MusicTrackNames()[static_cast<std::size_t>(state.range(0))];
    auto score = std::make_shared<const engine::synth::LoopScore>(Compose(MusicTrackStyle(name)));
    engine::synth::LoopStream stream(score);
    std::vector<int16_t> second(static_cast<std::size_t>(engine::AudioClip::SAMPLE_RATE) * 2);
    stream.Read(second.data(), 1);  // the measure, outside the timing
    for (auto _ : state) benchmark::DoNotOptimize(stream.Read(second.data(), engine::AudioClip::SAMPLE_RATE));
    state.SetLabel(name);
}
BENCHMARK(BM_StreamOneSecond)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same track once a turn of it is cached: opening a stream on the file (its check reads the
// whole turn, on the worker), then one second read back from it.
namespace {
std::string WarmCache(const std::shared_ptr<const engine::synth::LoopScore>& score) {
    const std::string folder = (std::filesystem::temp_directory_path() / "glimmerpop-bench-synthcache").string();
    engine::synth::LoopStream fill(score, folder);
    std::vector<int16_t> block(4096 * 2);
    for (std::int64_t left = score->frames(); left > 0; left -= 4096)
        fill.Read(block.data(), static_cast<std::size_t>(std::min<std::int64_t>(left, 4096)));
    return folder;
}
}  // namespace

static void BM_StreamOpenCached(benchmark::State& state) {
    auto score = std::make_shared<const engine::synth::LoopScore>(Compose(MusicTrackStyle("Home")));
    const std::string folder = WarmCache(score);
    int16_t frame[2];
    for (auto _ : state) {
        engine::synth::LoopStream stream(score, folder);
        benchmark::DoNotOptimize(stream.Read(frame, 1));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StreamOpenCached)->Unit(benchmark::kMillisecond);

static void BM_StreamOneSecondCached(benchmark::State& state) {
    auto score = std::make_shared<const engine::synth::LoopScore>(Compose(MusicTrackStyle("Home")));
    const std::string folder = WarmCache(score);
    engine::synth::LoopStream stream(score, folder);
    std::vector<int16_t> second(static_cast<std::size_t>(engine::AudioClip::SAMPLE_RATE) * 2);
    stream.Read(second.data(), 1);  // the open and its check, outside the timing
    for (auto _ : state) benchmark::DoNotOptimize(stream.Read(second.data(), engine::AudioClip::SAMPLE_RATE));
    state.counters["frames_synthesised"] = static_cast<double>(stream.synthesised());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StreamOneSecondCached)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
