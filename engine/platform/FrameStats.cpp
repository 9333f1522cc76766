#include "engine/platform/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
constexpr double EARLY = 5.0;  // seconds: the start-up a player sees first
}

void FrameStats::AddDraw(double seconds, double end) {
    if (draws_.empty()) {
        firstDraw_ = end - start_;
    } else {
        const double gap = end - lastDraw_;
        longestGap_ = std::max(longestGap_, gap);
        if (lastDraw_ - start_ < EARLY) longestGapEarly_ = std::max(longestGapEarly_, gap);
    }
    draws_.push_back(static_cast<float>(seconds));
    lastDraw_ = end;
}

FrameStats::Spread FrameStats::SpreadOf(std::vector<float> s) {
    Spread out;
    if (s.empty()) return out;
    std::sort(s.begin(), s.end());
    auto at = [&](double q) {
        const std::size_t i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(s.size()))) - 1;
        return 1000.0 * s[std::min(i, s.size() - 1)];
    };
    out.p50 = at(0.5);
    out.p90 = at(0.9);
    out.p99 = at(0.99);
    out.max = 1000.0 * s.back();
    return out;
}

double FrameStats::PeakMemoryMB() {
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::string FrameStats::Report() const {
    char buf[640];
    const Spread s = steps(), d = draws();
    std::snprintf(buf, sizeof buf,
                  "stats: %lld logic steps, %lld frames drawn\n"
                  "stats: logic step ms  p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n"
                  "stats: draw ms        p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n"
                  "stats: first frame drawn after ms  %.1f\n"
                  "stats: longest gap between drawn frames ms  %.1f (first 5 s %.1f)\n"
                  "stats: peak memory MB  %.1f\n",
                  stepped(), drawn(), s.p50, s.p90, s.p99, s.max, d.p50, d.p90, d.p99, d.max, firstDraw_ * 1000, longestGap(),
                  longestGapEarly(), PeakMemoryMB());
    return buf;
}

}  // namespace engine
