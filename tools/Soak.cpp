/*
 * Plays each level and seed pair in turn inside this one process, timing it and reading the
 * process's memory from the system. JSON lines go to `out`, while errors and the summary go to
 * `log`, so the two never mix. A range's text should pass SoakRangeProblem before ParseSoakRange,
 * which converts without checking.
 */
#include "tools/Soak.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ostream>

#include "engine/core/SceneManager.h"
#include "tools/BotRun.h"
#include "tools/OptionChecks.h"

namespace {

double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Resident memory now, from /proc (0 where there is none).
double ResidentMegabytes() {
    // The kernel counts in pages: the second number is the resident part, scaled by the page size
    // below.
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

std::string SoakRangeProblem(const std::string& text, int64_t least, int64_t most) {
    // The search starts at index 1 so that a leading minus stays with its number: "-3-5" splits
    // into "-3" and "5". Without a dash both ends are the same number.
    const size_t dash = text.find('-', 1);
    const std::string a = text.substr(0, dash), b = dash == std::string::npos ? a : text.substr(dash + 1);
    // The order matters: std::stoll throws on text that is no number, so it runs only once both
    // halves have passed the check.
    if (!WholeNumberProblem(a, least, most).empty() || !WholeNumberProblem(b, least, most).empty() ||
        std::stoll(a) > std::stoll(b))
        return "must be N or A-B (A at most B), each a whole number from " + std::to_string(least) + " to " +
               std::to_string(most) + ", not " + (text.size() > 40 ? text.substr(0, 40) + "..." : text);
    return {};
}

SoakRange ParseSoakRange(const std::string& text) {
    const size_t dash = text.find('-', 1);
    const int64_t a = std::stoll(text.substr(0, dash));
    return {a, dash == std::string::npos ? a : std::stoll(text.substr(dash + 1))};
}

int RunSoak(SoakRange levels, SoakRange seeds, long long maxFrames, std::ostream& out, std::ostream& log) {
    using Clock = std::chrono::steady_clock;
    long long played = 0, won = 0, unfinished = 0;
    double totalMs = 0, firstPeak = 0;
    for (int64_t level = levels.first; level <= levels.last; ++level) {
        for (int64_t seed = seeds.first; seed <= seeds.last; ++seed) {
            std::string error;
            const auto start = Clock::now();
            AutoPlayResult r = PlayLevelHeadless(static_cast<int>(level), static_cast<uint64_t>(seed), maxFrames, &error);
            // Runs before the clock is read and before the error check, so the time includes the
            // teardown and a failed level is torn down too.
            engine::SceneManager::Shutdown();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (!error.empty()) {
                log << "glimmerpop: " << error << "\n";
                // Stops the whole run without a summary; the lines of earlier levels are already
                // in `out`.
                return 1;
            }
            const double peak = PeakMegabytes();
            // The peak can only grow, so the value after the first level is the baseline for the
            // one at the end.
            if (played == 0) firstPeak = peak;
            ++played;
            won += r.won;
            unfinished += !r.finished;
            totalMs += ms;
            std::string line = r.ToJson();
            char extra[128];
            std::snprintf(extra, sizeof extra, ", \"seed\": %lld, \"ms\": %.1f, \"residentMB\": %.1f, \"peakMB\": %.1f}",
                          static_cast<long long>(seed), ms, ResidentMegabytes(), peak);
            // Drops the record's closing brace so that `extra`, which starts with a comma and ends
            // with a brace, continues the same object. This relies on ToJson ending in "}" with at
            // least one field before it.
            line.pop_back();
            out << line << extra << "\n";
        }
    }
    out.flush();
    char summary[256];
    // An empty range plays nothing, and its average is then printed as 0.0 instead of dividing by
    // zero.
    std::snprintf(summary, sizeof summary,
                  "soak: %lld levels, %lld won, %lld unfinished; %.1f ms a level on average; peak memory %.1f MB after the "
                  "first level, %.1f MB at the end\n",
                  played, won, unfinished, played ? totalMs / played : 0.0, firstPeak, PeakMegabytes());
    log << summary;
    return 0;
}
