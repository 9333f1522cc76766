#pragma once
// The soak run: many levels played headless by the auto-player in one process, to show that
// memory and time per level stay flat however long the game runs.
#include <cstdint>
#include <iosfwd>
#include <string>

struct SoakRange {
    int64_t first = 0, last = 0;
};

/// "A-B" or "A" with first <= last, each from `least` to `most`; "" when fine, else the sentence.
std::string SoakRangeProblem(const std::string& text, int64_t least, int64_t most);
SoakRange ParseSoakRange(const std::string& text);

/// Plays every level of `levels` with every seed of `seeds` (levels outer), each up to
/// `maxFrames` logic frames, and writes one JSON line per level to `out`: the auto-player's
/// result with the seed, the wall time of the level, the process's resident memory and its peak
/// so far.
/// A last line on `log` sums up. Returns 1 when a level record cannot be played, else 0.
int RunSoak(SoakRange levels, SoakRange seeds, long long maxFrames, std::ostream& out, std::ostream& log);
