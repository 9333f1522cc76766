// What the game costs a phone: peak memory of the home and map screens (headless and in a
// window on SDL's software renderer), the longest wait between drawn frames while the home screen
// starts, the CPU a window uses during play, and how many effect objects live at once through a
// long level. Whole-run figures come from the built program's own `--stats` report, one process
// per run, so each peak is that run's alone. Windows use SDL's offscreen video driver.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SynthStream.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/chain/EffectBurst.h"
#include "services/audio/MusicTracks.h"
#include "tools/BotRun.h"

extern char** environ;

namespace {

const std::string PROGRAM = std::string(GP_BENCH_BINARY_DIR) + "/glimmerpop";

std::string WindowEnv() { return "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "; }

std::string SaveDir() {
    const auto dir = std::filesystem::temp_directory_path() / "glimmerpop-bench-saves";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The figures of a `--stats` report by name ("stats: peak memory MB 28.4").
std::map<std::string, double> RunWithStats(const std::string& args) {
    std::map<std::string, double> out;
    const std::string cmd = args + " --stats 2>&1 >/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) {
        std::string line(buf);
        if (line.rfind("stats: ", 0) != 0) continue;
        while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
        const std::size_t cut = line.rfind(' ');
        out[line.substr(7, cut - 7)] = std::strtod(line.c_str() + cut + 1, nullptr);
    }
    pclose(p);
    return out;
}

void Report(benchmark::State& state, const std::map<std::string, double>& stats, const std::vector<std::pair<const char*, std::string>>& wanted) {
    for (const auto& [name, key] : wanted) {
        auto it = stats.find(key);
        if (it == stats.end()) {
            state.SkipWithError(("no '" + key + "' in the report").c_str());
            return;
        }
        state.counters[name] = it->second;
    }
}

void BM_HeadlessScreen(benchmark::State& state) {
    std::map<std::string, double> stats;
    for (auto _ : state)
        stats = RunWithStats(PROGRAM + " --headless --frames 300 --scene " + std::to_string(state.range(0)));
    state.SetLabel(state.range(0) == 0 ? "home, 5 s" : "map, 5 s");
    Report(state, stats, {{"peak_MB", "peak memory MB"}});
}
BENCHMARK(BM_HeadlessScreen)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The home screen of a first start ever (a fresh save, the home track measured and synthesised
// while it plays), or of a start after the game stopped mid-level (the "Resume" dialog comes up
// over it; the level is left in play by a headless run beforehand, outside the measure).
void BM_WindowHomeScreen(benchmark::State& state) {
    const bool resume = state.range(0) != 0;
    const std::string dir = SaveDir() + (resume ? "/home-resume" : "/home-fresh");
    std::map<std::string, double> stats;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (resume && std::system((PROGRAM + " --headless --level 1 --bot --seed 1 --frames 120 --data-dir " + dir + " >/dev/null 2>&1").c_str()) != 0) {
            state.SkipWithError("cannot leave a level in play");
            return;
        }
        state.ResumeTiming();
        stats = RunWithStats(WindowEnv() + PROGRAM + " --scene 0 --frames 300 --width 720 --height 1280 --data-dir " + dir);
    }
    state.SetLabel(resume ? "home, 5 s, 720 x 1280, a level left in play" : "home, 5 s, 720 x 1280, a fresh save");
    Report(state, stats,
           {{"peak_MB", "peak memory MB"},
            {"longest_gap_ms", "longest gap between drawn frames in the first 5 s ms"},
            {"first_frame_ms", "first frame drawn after ms"},
            {"drawn", "frames drawn"},
            {"draw_p99_ms", "draw ms p99"}});
}
BENCHMARK(BM_WindowHomeScreen)->ArgName("resume")->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The music cache of the benchmarks' save folder, as a run finds it: empty (the first run ever:
// the level's track is synthesised while it plays, and a run this short never finishes its first
// turn), or holding a turn of every track (any later run, once each track has played through a
// turn). Filling it synthesises each track once here, outside the measured run, through the
// streams the game plays.
void SetMusicCache(bool warm) {
    const std::filesystem::path cache = std::filesystem::path(SaveDir()) / "cache";
    std::filesystem::remove_all(cache);
    if (!warm) return;
    std::vector<int16_t> block(4096 * 2);
    for (const std::string& name : MusicTrackNames()) {
        auto score = std::make_shared<const engine::synth::LoopScore>(Compose(MusicTrackStyle(name)));
        engine::synth::LoopStream stream(score, cache.string());
        for (std::int64_t left = score->frames(); left > 0; left -= 4096)
            stream.Read(block.data(), static_cast<std::size_t>(std::min<std::int64_t>(left, 4096)));
    }
}

// The machine's load over the last minute: other work on the machine slows a frame down (it
// takes the caches and the memory bus while the window sleeps), so a CPU figure is read with it.
double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

// The host's speed as a window's frames meet it: a fixed piece of work like a frame's (a
// hundred ball-sized rectangles copied and blended between two screen-sized pictures), done
// after a sleep to the next 1/60 s for `seconds`, as a share of one core. The same work on the
// same code reads higher when the host runs slower (its other guests, its clocks and caches):
// a CPU figure measured beside it is read with it.
double HostReference(double seconds) {
    constexpr int W = 720, H = 1280, kSide = 52, kRects = 100;
    static std::vector<uint32_t> from(static_cast<size_t>(W) * H, 0x80402010u), to(static_cast<size_t>(W) * H, 0);
    auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    const auto start = std::chrono::steady_clock::now();
    const double c0 = cpu();
    uint32_t seed = 1;
    for (int frame = 1; std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds); ++frame) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667LL * frame));
        for (int k = 0; k < kRects; ++k) {
            seed = seed * 1664525u + 1013904223u;
            const int x = static_cast<int>(seed % (W - kSide)), y = static_cast<int>((seed >> 12) % (H - kSide));
            for (int row = y; row < y + kSide; ++row) {
                uint32_t* out = to.data() + static_cast<size_t>(row) * W + x;
                const uint32_t* in = from.data() + static_cast<size_t>(row) * W + x;
                std::memcpy(out, in, kSide * 4);
                for (int i = 0; i < kSide; i += 8) out[i] = (out[i] >> 1 & 0x7f7f7f7fu) + (in[i + 1] >> 1 & 0x7f7f7f7fu);
            }
        }
    }
    benchmark::DoNotOptimize(to.data());
    return (cpu() - c0) / seconds * 100.0;
}

// CPU share of one core between the 8th and 18th second of a level played by the auto-player
// in a 720 × 1280 window (the level's start-up and its music's first measure lie before), with
// the music cache cold or warm (second argument; see SetMusicCache). Three runs each; their
// median is the figure, reported beside the machine's load when each run began and the host's
// speed during its start-up (HostReference).
void BM_WindowPlayCpu(benchmark::State& state) {
    double share = 0, reference = 0;
    const bool warm = state.range(1) != 0;
    const double load = LoadAverage();
    SetMusicCache(warm);
    for (auto _ : state) {
        const std::string cmd = WindowEnv() + PROGRAM + " --level " + std::to_string(state.range(0)) +
                                " --bot --seed 1 --frames 1260 --width 720 --height 1280 --data-dir " + SaveDir() +
                                " >/dev/null 2>&1";
        const char* argv[] = {"/bin/sh", "-c", cmd.c_str(), nullptr};
        pid_t shell = 0;
        if (posix_spawn(&shell, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        auto ticks = [&] {  // the program is the shell's only child
            std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) + "/children");
            pid_t pid = 0;
            children >> pid;
            std::ifstream stat("/proc/" + std::to_string(pid ? pid : shell) + "/stat");
            std::string s((std::istreambuf_iterator<char>(stat)), {});
            std::istringstream in(s.substr(s.rfind(')') + 2));
            std::string f;
            long long utime = 0, stime = 0;
            for (int i = 3; i <= 15 && in >> f; ++i) {
                if (i == 14) utime = std::stoll(f);
                if (i == 15) stime = std::stoll(f);
            }
            return utime + stime;
        };
        // The program's start-up, not measured: the host's speed meanwhile.
        const auto started = std::chrono::steady_clock::now();
        reference = HostReference(6);
        std::this_thread::sleep_until(started + std::chrono::seconds(8));
        const long long a = ticks();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const long long b = ticks();
        share = static_cast<double>(b - a) / static_cast<double>(sysconf(_SC_CLK_TCK)) / 10.0 * 100.0;
        int status = 0;
        waitpid(shell, &status, 0);
    }
    state.counters["cpu_percent"] = share;
    state.counters["load_1min"] = load;
    state.counters["host_reference_percent"] = reference;
    state.counters["warm_cache"] = warm ? 1 : 0;
    state.SetLabel(warm ? "music cache warm (a later run)" : "music cache cold (first run ever)");
}
BENCHMARK(BM_WindowPlayCpu)
    ->ArgNames({"level", "warm"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({8, 0})
    ->Args({8, 1})
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The most effect objects alive at once through level 8 (two paths, 84 s) played headless.
class EffectCount : public engine::Component {
public:
    std::size_t most = 0;
    void Update() override {
        std::size_t n = 0;
        for (const auto& o : scene().objects()) n += o->GetComponent<EffectBurst>() != nullptr;
        most = std::max(most, n);
    }
};

void BM_LiveEffects(benchmark::State& state) {
    std::size_t most = 0;
    for (auto _ : state) {
        engine::Ref<EffectCount> count;
        PlayLevelHeadless(8, 1, 60LL * 60 * 10, nullptr, false, true,
                          [&](engine::Scene& s) { count = &s.CreateObject("EffectCount").AddComponent<EffectCount>(); });
        if (count) most = count->most;
    }
    state.counters["most_live_effects"] = static_cast<double>(most);
}
BENCHMARK(BM_LiveEffects)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
