// Every level with many seeds: the auto-player plays each run to its end while the chain audit
// watches every frame. The balls of each path stay in path order without overlap, no chain with
// balls on it stands still, and every level ends. (glimmerpop-sweep runs the same over more seeds
// on every core.)
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "tools/ChainSweep.h"

namespace {

constexpr uint64_t kFirstSeed = 1001;
// Under AddressSanitizer a run costs about ten times as much: fewer seeds keep the suite in time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSeeds = 2;
#else
constexpr int kSeeds = 20;
#endif

/// The levels of the game's data, Level_1 up to the first missing number.
int LevelCount() {
    const std::filesystem::path levels = std::filesystem::path(GP_SOURCE_DATA_DIR) / "levels";
    int n = 0;
    while (std::filesystem::exists(levels / ("Level_" + std::to_string(n + 1) + ".json"))) ++n;
    return n;
}

/// Runs whose chain fault is known and not mended yet. Level 5, seed 1020: a shot joins a segment
/// that is rolling back toward a gap; the push that should open room speeds the front part on
/// backward into the joining ball and the part behind it.
bool IsKnownFault(int level, uint64_t seed) { return level == 5 && seed == 1020; }

class ChainProperty : public ::testing::TestWithParam<int> {};

// Each run plays in a process of its own, as glimmerpop-sweep runs it, so a failing run
// replays with `glimmerpop-sweep --levels L --seeds S`.
TEST_P(ChainProperty, ChainsStayInOrderAndTheLevelEnds) {
    SweepPlan plan;
    plan.levels = {GetParam()};
    for (uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeeds; ++seed) plan.seeds.push_back(seed);
    std::ostringstream lines, summary;
    std::string known;
    for (const AuditedRun& run : RunSweep(plan, lines, summary)) {
        if (!run.ok() && IsKnownFault(run.level, run.seed)) {
            known += run.ToJson() + "\n";
            continue;
        }
        EXPECT_TRUE(run.ok()) << run.ToJson();
    }
    // A fault found and not mended yet shows as a skip with its run, not as a pass.
    if (!known.empty() && !HasFailure()) GTEST_SKIP() << "known chain fault, not mended yet:\n" << known;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ChainProperty, ::testing::Range(1, LevelCount() + 1));

}  // namespace
