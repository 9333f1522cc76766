/*
 * Collects step and draw durations in memory and turns them into a text report. Start has to come
 * before the first AddDraw, because the wait for the first frame and the early window are both
 * measured from start_. Values are kept in seconds and become milliseconds on the way out.
 */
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
        // A gap counts as early by when it begins: with a start at 0, draws at 4.9 and 6.0 add a
        // gap of 1.1 s here too.
        if (lastDraw_ - start_ < EARLY) longestGapEarly_ = std::max(longestGapEarly_, gap);
    }
    draws_.push_back(static_cast<float>(seconds));
    lastDraw_ = end;
}

// Takes its own copy, so sorting leaves the recorded order alone. No samples gives all zeros.
FrameStats::Spread FrameStats::SpreadOf(std::vector<float> s) {
    Spread out;
    if (s.empty()) return out;
    std::sort(s.begin(), s.end());
    auto at = [&](double q) {
        // Nearest rank, so the result is a time that was really measured: of 4 samples p50 takes
        // index 1 (ceil 2.0, less 1) and p90 index 3 (ceil 3.6, less 1).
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
    // One figure a line, its name first: easy to read and to pick out with a script.
    std::string out;
    // Each format must take exactly one double; the name is appended outside the buffer, so its
    // length does not matter.
    auto line = [&out](const char* name, double value, const char* format) {
        char buf[160];
        std::snprintf(buf, sizeof buf, format, value);
        out += std::string("stats: ") + name + " " + buf + "\n";
    };
    line("logic steps", static_cast<double>(stepped()), "%.0f");
    line("frames drawn", static_cast<double>(drawn()), "%.0f");
    const Spread s = steps(), d = draws();
    for (const auto& [what, spread] : {std::pair{"logic step ms", s}, std::pair{"draw ms", d}}) {
        line((std::string(what) + " p50").c_str(), spread.p50, "%.3f");
        line((std::string(what) + " p90").c_str(), spread.p90, "%.3f");
        line((std::string(what) + " p99").c_str(), spread.p99, "%.3f");
        line((std::string(what) + " max").c_str(), spread.max, "%.3f");
    }
    line("first frame drawn after ms", firstDraw(), "%.1f");
    line("longest gap between drawn frames ms", longestGap(), "%.1f");
    line("longest gap between drawn frames in the first 5 s ms", longestGapEarly(), "%.1f");
    line("peak memory MB", PeakMemoryMB(), "%.1f");
    return out;
}

}  // namespace engine
