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

class ChainProperty : public ::testing::TestWithParam<int> {};

// Each run plays in a process of its own, as glimmerpop-sweep runs it, so a failing run
// replays with `glimmerpop-sweep --levels L --seeds S`.
TEST_P(ChainProperty, ChainsStayInOrderAndTheLevelEnds) {
    SweepPlan plan;
    plan.levels = {GetParam()};
    for (uint64_t seed = kFirstSeed; seed < kFirstSeed + kSeeds; ++seed) plan.seeds.push_back(seed);
    std::ostringstream lines, summary;
    for (const AuditedRun& run : RunSweep(plan, lines, summary)) EXPECT_TRUE(run.ok()) << run.ToJson();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ChainProperty, ::testing::Range(1, LevelCount() + 1));

}  // namespace
