#pragma once
// What a run cost, for players reporting a slow phone and for maintainers: the time of every
// logic step and every draw, how many frames were stepped and drawn, the longest wait between
// two drawn frames, and the process's peak memory. Wall-clock figures; gameplay never sees them.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    struct Spread {
        double p50 = 0, p90 = 0, p99 = 0, max = 0;  ///< milliseconds
    };

    void AddStep(double seconds) { steps_.push_back(static_cast<float>(seconds)); }
    /// A frame drawn (and presented) at wall time `end`, having taken `seconds`.
    void AddDraw(double seconds, double end);
    /// Wall time the run started (the first frame is drawn so long after it).
    void Start(double now) { start_ = lastDraw_ = now; }

    long long stepped() const { return static_cast<long long>(steps_.size()); }
    long long drawn() const { return static_cast<long long>(draws_.size()); }
    Spread steps() const { return SpreadOf(steps_); }
    Spread draws() const { return SpreadOf(draws_); }
    /// Longest wall time between two drawn frames, in milliseconds, over the whole run and over
    /// the gaps that begin in its first five seconds; the wait for the first frame is firstDraw().
    double firstDraw() const { return firstDraw_ * 1000; }
    double longestGap() const { return longestGap_ * 1000; }
    double longestGapEarly() const { return longestGapEarly_ * 1000; }

    /// Peak resident memory of the process so far, in megabytes (0 where unknown).
    static double PeakMemoryMB();
    /// The report printed at exit.
    std::string Report() const;

private:
    static Spread SpreadOf(std::vector<float> seconds);
    std::vector<float> steps_, draws_;
    double start_ = 0, lastDraw_ = 0, firstDraw_ = 0, longestGap_ = 0, longestGapEarly_ = 0;
};

}  // namespace engine
