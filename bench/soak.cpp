// The soak: levels 1-10 played over and over by the auto-player in one process (what
// `glimmerpop --levels 1-10 --seeds 1-100` does). Memory and the time per logic frame must stay
// flat: the counters give the resident memory after the first tenth and at the end, and the
// time per frame of the last tenth over that of the first (1.0 is flat). The last tenth replays
// the first tenth's seeds, so both play exactly the same games.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <cstdio>

#include "engine/core/SceneManager.h"
#include "tools/BotRun.h"

namespace {

double ResidentMB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Processor time, so that other work on the machine does not count as drift.
double CpuNs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

void BM_Soak(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    const int tenth = levels / 10;
    for (auto _ : state) {
        double firstNs = 0, lastNs = 0, residentEarly = 0;
        long long firstFrames = 0, lastFrames = 0;
        for (int i = 0; i < levels; ++i) {
            const int level = 1 + i % 10;
            const double start = CpuNs();
            const int round = i >= levels - tenth ? (i - (levels - tenth)) / 10 : i / 10;
            AutoPlayResult r = PlayLevelHeadless(level, static_cast<uint64_t>(1 + round), 60LL * 60 * 20);
            engine::SceneManager::Shutdown();
            const double ns = CpuNs() - start;
            if (i < tenth) firstNs += ns, firstFrames += r.frames;
            if (i >= levels - tenth) lastNs += ns, lastFrames += r.frames;
            if (i == tenth - 1) residentEarly = ResidentMB();
        }
        state.counters["resident_MB_after_first_tenth"] = residentEarly;
        state.counters["resident_MB_at_end"] = ResidentMB();
        state.counters["frame_time_last_over_first_tenth"] = (lastNs / lastFrames) / (firstNs / firstFrames);
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_rss_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Soak)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
