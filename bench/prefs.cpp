// Preference reads and writes with encryption on, on the durable store in a temporary folder.
//   bench_prefs --benchmark_filter=Sqlite
// Goals: a read under 5 us and a write under 50 us with the cipher object cached.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStore.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PrefsCipher.h"

namespace {

// Times calls to the static CPlayerPrefs functions against one process-wide store. A benchmark
// either holds a DurableStore for its whole body, which installs the store on construction and
// removes it on destruction, or installs a memory store by hand. That setup stays outside the
// timed loop, so the figures cover just the preference calls. The cipher benchmark needs no store.
struct DurableStore {
    std::string dir;
    DurableStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "gp-bench-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs a writable buffer; dir
        // keeps its own copy once tmpl is gone.
        dir = mkdtemp(tmpl.data());
        engine::SetStore(engine::SqliteStore::OpenInFolder(dir));
        CPlayerPrefs::useRijndael(true);
    }
    ~DurableStore() {
        // Detach the store first, so that it is no longer installed when its folder is deleted.
        engine::SetStore(nullptr);
        std::filesystem::remove_all(dir);
    }
};

void PrefsGetInt(benchmark::State& state) {
    DurableStore s;
    CPlayerPrefs::SetInt("coins", 10);
    for (auto _ : state) benchmark::DoNotOptimize(CPlayerPrefs::GetInt("coins", 10));
}

void PrefsSetInt(benchmark::State& state) {
    DurableStore s;
    int v = 0;
    // The value grows on every pass (1, 2, 3...), so no write repeats the one before it.
    for (auto _ : state) CPlayerPrefs::SetInt("coins", ++v);
}

void PrefsSetIntThenGetInt(benchmark::State& state) {
    DurableStore s;
    int v = 0;
    for (auto _ : state) {
        CPlayerPrefs::SetInt("coins", ++v);
        benchmark::DoNotOptimize(CPlayerPrefs::GetInt("coins", 10));
    }
}

void PrefsSetIntAndSave(benchmark::State& state) {
    DurableStore s;
    int v = 0;
    for (auto _ : state) {
        CPlayerPrefs::SetInt("coins", ++v);
        // Saving inside the loop charges one Save to each write; the gap to PrefsSetInt is its
        // cost.
        CPlayerPrefs::Save();
    }
}

// The same read as PrefsGetInt with the store swapped, so the difference between the two shows the
// durable store's share.
void PrefsGetIntMemoryStore(benchmark::State& state) {
    engine::SetStore(std::make_unique<engine::MemoryStore>());
    CPlayerPrefs::SetInt("coins", 10);
    for (auto _ : state) benchmark::DoNotOptimize(CPlayerPrefs::GetInt("coins", 10));
    engine::SetStore(nullptr);
}

// The first use of a key: hashing its password and deriving its cipher object.
void PrefsNewCipherObject(benchmark::State& state) {
    int i = 0;
    // A new number gives each pass a key not yet used in this run (num_star_level_1, then
    // num_star_level_2); building that string is timed too.
    for (auto _ : state) RijndaelCipher c(PrefsCipher::Password("num_star_level_" + std::to_string(++i), 1));
}

}  // namespace

// Each of the five repetitions calls the function again, with a new temporary folder; only
// aggregates such as the mean and median are printed.
BENCHMARK(PrefsGetInt)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(PrefsSetInt)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(PrefsSetIntThenGetInt)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(PrefsSetIntAndSave)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(PrefsGetIntMemoryStore)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(PrefsNewCipherObject)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
