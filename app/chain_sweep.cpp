// glimmerpop-sweep: the auto-player plays many levels with many seeds, one process per run on
// every core, while the chain audit watches each frame. Prints one JSON line per run, then a
// table per level; the exit status is 1 when any run broke the chain or never ended.
#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "tools/ChainSweep.h"

namespace {

// "3" or "1-10".
template <typename T>
std::vector<T> Range(const std::string& text) {
    // Parses one side of the range. stoll stops at the first character it can't read, so comparing
    // used with the length is what turns away "3x" instead of taking it as 3.
    auto number = [&](const std::string& part) {
        size_t used = 0;
        const long long v = std::stoll(part, &used);
        if (used != part.size()) throw CLI::ValidationError("range", "'" + text + "' is not a range such as 1-10");
        return v;
    };
    // Splits at the first dash: "1-10" gives 1 and 10, and "3" gives 3 for both ends. "-5" leaves
    // an empty left side, on which stoll throws.
    const auto dash = text.find('-');
    const long long lo = number(text.substr(0, dash));
    const long long hi = dash == std::string::npos ? lo : number(text.substr(dash + 1));
    // The tests run in this order so that the subtraction sees only 1 <= lo <= hi and can't
    // overflow. Both ends count, so the longest list holds 1,000,001 values.
    if (lo < 1 || hi < lo || hi - lo > 1000000) throw CLI::ValidationError("range", "'" + text + "' is not a range such as 1-10");
    std::vector<T> out;
    for (long long v = lo; v <= hi; ++v) out.push_back(static_cast<T>(v));
    return out;
}

// Runs the real parse and drops the list, so the check and the later use can't disagree. It
// catches std::exception because stoll throws its own types for text without digits or too large a
// number, not CLI's.
bool IsRange(const std::string& text) {
    try {
        Range<long long>(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays levels with the auto-player under the chain audit (balls in path order, no "
                 "overlap, no chain standing still, every level ending).",
                 "glimmerpop-sweep"};
    std::string levels = "1-10", seeds = "1-200";
    // hardware_concurrency may return 0 when the core count is unknown; the max keeps at least one
    // job.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    long long frames = SWEEP_MAX_FRAMES;
    bool quiet = false, plain = false;
    std::string trace;
    // CLI11 takes an empty string as accepted and other text as the error to show.
    auto range = CLI::Validator([](std::string& s) { return IsRange(s) ? std::string() : "'" + s + "' is not a range such as 1-10"; },
                                "N or N-M");
    cli.add_option("--levels", levels, "levels to play, N or N-M")->check(range)->capture_default_str();
    cli.add_option("--seeds", seeds, "seeds to play each level with, N or N-M")->check(range)->capture_default_str();
    cli.add_option("--jobs", jobs, "runs at a time")->check(CLI::Range(1, 1024))->capture_default_str();
    cli.add_option("--frames", frames, "a run not ended after this many frames has not ended")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    cli.add_flag("--bot-plain", plain, "the auto-player uses no item, booster or charge meter");
    cli.add_flag("--quiet", quiet, "print only the runs that failed and the table");
    cli.add_option("--trace", trace, "frames N-M of a single run (one level, one seed) to write ball by ball to stderr")
        ->check(range);
    CLI11_PARSE(cli, argc, argv);

    if (!trace.empty()) {
        auto l = Range<int>(levels);
        auto s = Range<uint64_t>(seeds);
        auto t = Range<long long>(trace);
        // Ranges pass the option check one by one, so only here can a trace over several levels or
        // seeds be refused. Status 2 sets this misuse apart from a failed run, which gives 1.
        if (l.size() != 1 || s.size() != 1) {
            std::cerr << "glimmerpop-sweep: --trace follows one run: give one level and one seed\n";
            return 2;
        }
        // Only the ends of the trace range matter: "50-80" passes 50 and 80, and a lone "50"
        // passes 50 twice.
        AuditedRun run = RunAudited(l[0], s[0], frames, t.front(), t.back(), !plain);
        std::cout << run.ToJson() << "\n";
        return run.ok() ? 0 : 1;
    }

    SweepPlan plan;
    plan.levels = Range<int>(levels);
    plan.seeds = Range<uint64_t>(seeds);
    plan.jobs = jobs;
    plan.maxFrames = frames;
    plan.useAids = !plain;
    std::ostringstream all;
    // With --quiet the run lines go into a buffer that is never printed, while the table still
    // reaches stdout. The loop below then prints the failed runs from the returned results.
    auto runs = RunSweep(plan, quiet ? all : std::cout, std::cout);
    int bad = 0;
    for (const AuditedRun& r : runs) {
        if (r.ok()) continue;
        ++bad;
        if (quiet) std::cout << r.ToJson() << "\n";
    }
    std::cout << runs.size() << " runs, " << bad << " with a chain fault, an error or no end\n";
    return bad == 0 ? 0 : 1;
}
