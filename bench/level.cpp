// A whole level played headless by the auto-player (logic frames per second), the peak memory
// of such a run, and the time to draw one busy frame with SDL's software renderer offscreen.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <SDL.h>

#include <chrono>
#include <functional>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/ScenePainter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/time/Time.h"
#include "game/level/PlayScene.h"
#include "game/shooter/PlayUtils.h"
#include "tools/AutoPlayer.h"
#include "tools/BotRun.h"

namespace {

// Level 6 is the longest of the chapter (about a hundred seconds with the auto-player).
void BM_WholeLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    long long frames = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        AutoPlayResult r = PlayLevelHeadless(level, seed++, 60LL * 60 * 10);
        frames += r.frames;
        benchmark::DoNotOptimize(r.score);
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_rss_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholeLevel)->Arg(1)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// No scene, time and input at their start, the seed, a 720 × 1280 screen.
void FreshEngine(uint64_t seed) {
    engine::SceneManager::Shutdown();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::Seed(seed);
    engine::Screen::Set(720, 1280, 1);
}

// The play scene of a two-path level after 25 s of play, with 300 more balls laid over the
// screen, plus its effects and the whole interface.
void BM_DrawBusyFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(SDL_INIT_VIDEO);
    FreshEngine(3);
    {
        auto renderer = engine::SdlRenderer::Offscreen(720, 1280);
        engine::Scene scene;
        if (!BuildPlayScene(scene, 10).empty()) {
            state.SkipWithError("level 10 does not load");
            return;
        }
        scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        for (int f = 0; f < 1500; ++f) {
            engine::Input::BeginFrame();
            scene.Step();
        }
        PlayUtils* u = PlayUtils::instance;
        for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
            engine::Vector3 p{-3.3f + 0.44f * static_cast<float>(i % 16), -4.6f + 0.5f * static_cast<float>(i / 16), 0};
            scene.Instantiate(u->spheres[static_cast<size_t>(i % 5)], p);
        }
        scene.Step();
        engine::ScenePainter painter(*renderer);
        painter.Draw(scene);  // textures are made on the first draw, not measured
        // GP_BENCH_SHOT=FILE writes the measured frame, to compare pictures across changes.
        if (const char* shot = std::getenv("GP_BENCH_SHOT")) {
            const std::string path = std::string(shot) + "_" + std::to_string(state.range(0)) + ".png";
            if (!renderer->SavePNG(path)) state.SkipWithError("cannot write the frame");
        }
        for (auto _ : state) {
            painter.Draw(scene);
            renderer->Present();
        }
    }
    SDL_Quit();
}
BENCHMARK(BM_DrawBusyFrame)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The measured frames, apart so that a profiler can count them alone
// (`valgrind --tool=callgrind --toggle-collect='*PlayMeasured*'`). With `cold`, a frame starts
// with none of the game's memory in the processor's caches: a window sleeps between frames, and
// what else runs meanwhile (or the idle core itself) empties them. Returns the frames' seconds.
[[gnu::noinline]] double PlayMeasured(const std::function<void()>& frame, const engine::SdlRenderer& renderer, bool cold,
                                      int64_t& redrawn) {
    static std::vector<uint64_t> sweep;
    if (cold) sweep.resize((64u << 20) / sizeof(uint64_t));  // twice the last-level cache
    double seconds = 0;
    for (int f = 0; f < 10 * 60; ++f) {
        if (cold)
            for (size_t i = 0; i < sweep.size(); i += 8) sweep[i] += static_cast<uint64_t>(f);
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        redrawn += renderer.lastRedrawnPixels();
    }
    return seconds;
}

// A level as a window plays it on the software renderer, without the waits: each logic step of
// the auto-player followed by a drawn frame. The time per frame over seconds 8 to 18 (the span
// the window's CPU figure covers), with the caches warm from the frame before or emptied before
// each frame (second argument), as a window's are; the same seed plays the same frames, so only
// the code's speed moves it. Beside the whole frame, its three parts: the logic step, listing what
// to draw, and drawing it.
void BM_PlayedFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(SDL_INIT_VIDEO);
    double seconds = 0;
    long frames = 0;
    int64_t redrawn = 0;
    double phase[3] = {}, measured[3] = {};  // a logic step, listing the drawing, drawing it
    for (auto _ : state) {
        state.PauseTiming();
        FreshEngine(1);
        auto renderer = engine::SdlRenderer::Offscreen(720, 1280);
        engine::Scene scene;
        if (!BuildPlayScene(scene, static_cast<int>(state.range(0))).empty()) {
            state.SkipWithError("the level does not load");
            break;
        }
        scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        engine::ScenePainter painter(*renderer);
        auto frame = [&] {
            using clock = std::chrono::steady_clock;
            const auto t0 = clock::now();
            engine::Input::BeginFrame();
            scene.Step();
            const auto t1 = clock::now();
            painter.Draw(scene);
            const auto t2 = clock::now();
            renderer->Present();
            const auto t3 = clock::now();
            phase[0] += std::chrono::duration<double>(t1 - t0).count();
            phase[1] += std::chrono::duration<double>(t2 - t1).count();
            phase[2] += std::chrono::duration<double>(t3 - t2).count();
        };
        for (int f = 0; f < 8 * 60; ++f) frame();
        const double before[3] = {phase[0], phase[1], phase[2]};
        state.ResumeTiming();
        seconds += PlayMeasured(frame, *renderer, state.range(1) != 0, redrawn);
        for (int i = 0; i < 3; ++i) measured[i] += phase[i] - before[i];
        frames += 600;
    }
    state.counters["ms_per_frame"] = frames > 0 ? seconds * 1000 / frames : 0;
    const char* names[3] = {"step_ms", "list_ms", "present_ms"};
    for (int i = 0; i < 3; ++i) state.counters[names[i]] = frames > 0 ? measured[i] * 1000 / frames : 0;
    state.counters["redrawn_px_per_frame"] = frames > 0 ? static_cast<double>(redrawn) / frames : 0;
    SDL_Quit();
}
BENCHMARK(BM_PlayedFrame)
    ->ArgNames({"level", "cold"})
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 1})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
