// Start-up cost of the synthesised sound: each music loop, all effects, and the whole bank as
// the game builds it (music on worker threads).
#include <benchmark/benchmark.h>

#include "engine/audio/SynthSong.h"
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

// Wall time until every clip is ready, as at start-up.
static void BM_WholeBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        for (const std::string& name : MusicTrackNames()) benchmark::DoNotOptimize(bank.MusicClip(name));
    }
}
BENCHMARK(BM_WholeBank)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
