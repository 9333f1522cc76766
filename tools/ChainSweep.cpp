/*
 * Plays levels with the auto-player under the chain audit, one in the calling process or a whole
 * grid of levels and seeds, each run in a forked child. A child sends its result back as one JSON
 * line through a pipe; the parent polls the pipes, gathers the bytes, and once a pipe closes it
 * reaps the child, parses the line and starts the next run. ToJson and FromJson are the two ends
 * of that pipe, so a key changed in one must change in the other. When the last child is collected
 * the runs are sorted and tallied by level.
 */
#include "tools/ChainSweep.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <tuple>
#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/level/SphereController.h"
#include "tools/BotRun.h"

namespace {

// Goes through the result's own JSON text to get an object to which AuditedRun::ToJson can add its
// keys, so both share one flat line.
nlohmann::json ResultJson(const AutoPlayResult& r) {
    return nlohmann::json::parse(r.ToJson());
}

// Reads back what AuditedRun::ToJson wrote. A key read with at() throws when it is missing, which
// RunSweep turns into an error of that run; a key read with value() falls back to its default.
AuditedRun FromJson(const std::string& line) {
    AuditedRun run;
    auto j = nlohmann::json::parse(line);
    run.level = j.at("level");
    run.seed = j.at("seed");
    const std::string result = j.at("result");
    run.result.level = run.level;
    // One word carries two flags: "unfinished" clears both, "won" sets both, and any other word
    // means finished but not won, which the tally counts as lost.
    run.result.finished = result != "unfinished";
    run.result.won = result == "won";
    run.result.score = j.at("score");
    run.result.stars = j.at("stars");
    run.result.frames = j.at("frames");
    run.result.shots = j.at("shots");
    run.result.seconds = j.at("seconds");
    run.result.missedShots = j.value("missedShots", 0);
    run.worstOverlap = j.at("worstOverlap");
    run.longestStandstill = j.at("longestStandstill");
    run.orphanedPartsTurned = j.value("orphanedPartsTurned", 0);
    run.orphanedStatesReleased = j.value("orphanedStatesReleased", 0);
    for (const auto& f : j.at("faults")) run.faults.push_back({f.at("frame"), f.at("path"), f.at("ball"), f.at("what")});
    run.error = j.value("error", "");
    return run;
}

// A run in progress as the parent sees it. `out` gathers the bytes read so far, since one read may
// bring only part of the line; level and seed are kept here so a run that sends nothing can still
// be named.
struct Child {
    pid_t pid = -1;
    int fd = -1;
    int level = 0;
    uint64_t seed = 0;
    std::string out;
};

}  // namespace

std::string AuditedRun::ToJson() const {
    nlohmann::json j = ResultJson(result);
    j["level"] = level;
    j["seed"] = seed;
    j["missedShots"] = result.missedShots;
    // Rounded to thousandths (0.1234 becomes 0.123), and the standstill below to tenths. A sweep's
    // runs come back through this text, so its summary works with the rounded figures.
    j["worstOverlap"] = std::round(worstOverlap * 1000) / 1000;
    j["longestStandstill"] = std::round(longestStandstill * 10) / 10;
    j["orphanedPartsTurned"] = orphanedPartsTurned;
    j["orphanedStatesReleased"] = orphanedStatesReleased;
    j["faults"] = nlohmann::json::array();
    for (const ChainFault& f : faults)
        j["faults"].push_back({{"frame", f.frame}, {"path", f.path}, {"ball", f.index}, {"what", f.what}});
    if (!error.empty()) j["error"] = error;
    return j.dump();
}

AuditedRun RunAudited(int level, uint64_t seed, long long maxFrames, long long traceFrom, long long traceTo,
                      bool useAids) {
    AuditedRun run;
    run.level = level;
    run.seed = seed;
    engine::Ref<ChainAudit> audit;
    // The callback attaches the audit to the scene PlayLevelHeadless hands it. If it is never
    // called, `audit` stays empty and the run keeps its zero overlap, zero standstill and empty
    // fault list.
    run.result = PlayLevelHeadless(level, seed, maxFrames, &run.error, false, useAids, [&](engine::Scene& scene) {
        audit = &scene.CreateObject("ChainAudit").AddComponent<ChainAudit>();
        audit->traceFrom = traceFrom;
        audit->traceTo = traceTo;
    });
    // The findings are copied out before SceneManager::Shutdown below, while the component can
    // still be reached.
    if (audit) {
        run.faults = audit->faults;
        run.worstOverlap = audit->worstOverlap;
        run.longestStandstill = audit->longestStandstill;
    }
    run.orphanedPartsTurned = SphereController::orphanedPartsTurned;
    run.orphanedStatesReleased = SphereController::orphanedStatesReleased;
    engine::SceneManager::Shutdown();
    return run;
}

std::vector<AuditedRun> RunSweep(const SweepPlan& plan, std::ostream& lines, std::ostream& summary) {
    std::vector<std::pair<int, uint64_t>> todo;
    for (int level : plan.levels)
        for (uint64_t seed : plan.seeds) todo.emplace_back(level, seed);
    // Work is taken from the back, so reversing keeps the plan's order: levels {1, 2} with seeds
    // {7, 8} start as 1/7, 1/8, 2/7, 2/8.
    std::reverse(todo.begin(), todo.end());
    std::vector<AuditedRun> runs;
    std::vector<Child> children;
    // Both streams are emptied before the first fork, or a child would inherit a copy of the
    // pending text that could come out a second time.
    lines.flush();
    summary.flush();

    // Turns an ended child into a run. Its output counts only with exit status 0 and at least one
    // byte; a signal, another status, or silence becomes the run's error text, so one bad run does
    // not stop the sweep.
    auto finish = [&](Child& c, int status) {
        AuditedRun run;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !c.out.empty()) {
            try {
                run = FromJson(c.out);
            } catch (const std::exception& e) {
                run.error = std::string("unreadable result: ") + e.what();
            }
        } else {
            run.error = WIFSIGNALED(status) ? std::string("crashed: ") + strsignal(WTERMSIG(status))
                                            : "exited with status " + std::to_string(WEXITSTATUS(status));
        }
        // Level and seed come from the parent's own note, not the parsed line, so a crashed run
        // still sorts and tallies under its level.
        run.level = c.level;
        run.seed = c.seed;
        run.result.level = c.level;
        // endl flushes as well, so the line shows at once and the next fork finds nothing pending
        // in the stream.
        lines << run.ToJson() << std::endl;
        runs.push_back(std::move(run));
    };

    while (!todo.empty() || !children.empty()) {
        // Tops the children up to `jobs`. A count of zero or less is taken as 1; otherwise no
        // child would start and the poll below would wait on nothing.
        while (!todo.empty() && static_cast<int>(children.size()) < std::max(plan.jobs, 1)) {
            auto [level, seed] = todo.back();
            todo.pop_back();
            int fds[2];
            if (pipe(fds) != 0) throw std::runtime_error("cannot open a pipe for a sweep run");
            pid_t pid = fork();
            if (pid < 0) throw std::runtime_error("cannot start a sweep run");
            if (pid == 0) {
                close(fds[0]);
                std::string line = RunAudited(level, seed, plan.maxFrames, -1, -1, plan.useAids).ToJson() + "\n";
                // write may take only part of a long line, so it goes on from `done` until all is
                // sent. A failure ends the child with status 3, which the parent reports.
                for (size_t done = 0; done < line.size();) {
                    ssize_t n = write(fds[1], line.data() + done, line.size() - done);
                    if (n <= 0) _exit(3);
                    done += static_cast<size_t>(n);
                }
                // _exit skips the exit handlers, static destructors and stdio buffers copied from
                // the parent, which are the parent's to run and flush.
                _exit(0);
            }
            // The parent must drop its write end: the pipe reports its end only when every copy is
            // closed, and children forked later would inherit this one.
            close(fds[1]);
            children.push_back({pid, fds[0], level, seed, {}});
        }
        // Read whatever the running ones have written; collect those whose pipe has closed.
        std::vector<pollfd> polls;
        // Built anew each round so that polls[i] belongs to children[i].
        for (const Child& c : children) polls.push_back({c.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0) continue;
        // Goes backward because erasing child i shifts only those after it, which are already
        // handled; the lower indices still match `polls`.
        for (size_t i = children.size(); i-- > 0;) {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& c = children[i];
            char buf[4096];
            ssize_t n = read(c.fd, buf, sizeof buf);
            // One read a round is enough, as poll reports the pipe again while bytes remain: a
            // line of 10000 bytes takes at least three reads of up to 4096.
            if (n > 0) {
                c.out.append(buf, static_cast<size_t>(n));
                continue;
            }
            close(c.fd);
            int status = 0;
            // The pipe has ended, so the child is exiting or gone; waiting here collects its
            // status and leaves no zombie.
            waitpid(c.pid, &status, 0);
            finish(c, status);
            children.erase(children.begin() + static_cast<long>(i));
        }
    }

    std::sort(runs.begin(), runs.end(),
              [](const AuditedRun& a, const AuditedRun& b) { return std::tie(a.level, a.seed) < std::tie(b.level, b.seed); });
    struct Tally {
        int runs = 0, won = 0, lost = 0, unfinished = 0, faulty = 0, errors = 0, turned = 0, released = 0;
        long long shots = 0, missed = 0;
        float overlap = 0, standstill = 0;
    };
    std::map<int, Tally> byLevel;
    for (const AuditedRun& r : runs) {
        Tally& t = byLevel[r.level];
        ++t.runs;
        // Each run lands in exactly one of errors, unfinished, won and lost, so these add up to
        // `runs`. Chain faults are counted apart: a won run with a fault adds to both columns.
        if (!r.error.empty()) ++t.errors;
        else if (!r.result.finished) ++t.unfinished;
        else if (r.result.won) ++t.won;
        else ++t.lost;
        if (!r.faults.empty()) ++t.faulty;
        t.shots += r.result.shots;
        t.missed += r.result.missedShots;
        t.turned += r.orphanedPartsTurned;
        t.released += r.orphanedStatesReleased;
        t.overlap = std::max(t.overlap, r.worstOverlap);
        t.standstill = std::max(t.standstill, r.longestStandstill);
    }
    char buf[200];
    summary << "level  runs   won  lost  unfinished  chain faults  errors  deepest overlap  longest standstill  "
               "shots  missed  release (parts/states)\n";
    for (const auto& [level, t] : byLevel) {
        // The widths follow the heading by hand: "  deepest overlap" is 17 characters, as are the
        // space and %16.3f. Change them together.
        std::snprintf(buf, sizeof buf, "%5d %5d %5d %5d %11d %13d %7d %16.3f %17.1f s %6lld %7lld %9d / %d\n", level,
                      t.runs, t.won, t.lost, t.unfinished, t.faulty, t.errors, t.overlap, t.standstill, t.shots,
                      t.missed, t.turned, t.released);
        summary << buf;
    }
    return runs;
}
