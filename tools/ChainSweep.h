#pragma once
// Auto-player runs watched by the chain audit: one level and seed in this process, or many levels
// and seeds, each in a process of its own, on every core.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/AutoPlayer.h"
#include "tools/ChainAudit.h"

struct AuditedRun {
    int level = 0;
    uint64_t seed = 0;
    AutoPlayResult result;
    std::vector<ChainFault> faults;
    float worstOverlap = 0;
    float longestStandstill = 0;
    /// The reversing release's acts (see SphereController::orphanedPartsTurned).
    int orphanedPartsTurned = 0;
    int orphanedStatesReleased = 0;
    std::string error;  // the level record's message, or how the run's process ended

    /// Sound: no chain fault, the level ended, no error.
    bool ok() const { return error.empty() && faults.empty() && result.finished; }
    /// One JSON line.
    std::string ToJson() const;
};

/// A headless level cut off here has not ended: 20 minutes of play.
constexpr long long SWEEP_MAX_FRAMES = 60LL * 60 * 20;

/// Plays `level` with `seed` in this process, the audit watching every frame.
/// Frames in [`traceFrom`, `traceTo`] have their chains written to stderr.
/// `useAids` as AutoPlayer::useAids.
AuditedRun RunAudited(int level, uint64_t seed, long long maxFrames = SWEEP_MAX_FRAMES, long long traceFrom = -1,
                      long long traceTo = -1, bool useAids = true);

struct SweepPlan {
    std::vector<int> levels;
    std::vector<uint64_t> seeds;
    int jobs = 1;
    long long maxFrames = SWEEP_MAX_FRAMES;
    bool useAids = true;  // the auto-player uses items, boosters and the charge meter
};

/// Runs every level with every seed, `jobs` processes at a time; each run's JSON line goes to
/// `lines` as it ends (in the order they end), then a summary per level to `summary`. Returns
/// the runs, sorted by level and seed.
std::vector<AuditedRun> RunSweep(const SweepPlan& plan, std::ostream& lines, std::ostream& summary);
