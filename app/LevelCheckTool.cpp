// The level checker: every level record's geometry, then the auto-player over every level x a
// number of seeds on all cores (one forked worker per core, each playing headless), summed up
// per level into a CSV and a chart and judged against the target curve. Exit status 0 when all
// is well, 1 when a check fails, 2 on a bad command line.
#include <CLI/CLI.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataDir.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "game/level/GameState.h"
#include "game/level/LevelRecord.h"
#include "game/level/MainController.h"
#include "meta/progress/CPlayerPrefs.h"
#include "services/ads/AdsController.h"
#include "tools/BotRun.h"
#include "tools/LevelCheck.h"
#include "tools/LevelGeometry.h"

namespace {

struct Options {
    std::string data;
    int first = 1, last = 0;  // last 0: every record there is
    int seeds = 20;
    int firstSeed = 1;
    int jobs = 0;
    // 28800 frames, which is eight minutes at the 60 frames a second that the summary in main
    // reckons with.
    long long frames = 60 * 60 * 8;
    std::string csv = "levelcheck.csv";
    std::string chart = "levelcheck.png";
    bool geometryOnly = false;
};

// What is kept of a record that loaded: the attacks for the geometry checks, the boss flag for the
// summary of its games.
struct Record {
    int level = 0;
    Attacks attacks;
    bool boss = false;
};

// An explicit null counts as no boss, and so does a file that cannot be read or parsed. Errors in
// the record are reported by LoadAttacks, which main calls first.
bool HasBoss(int level) {
    try {
        const auto j = nlohmann::json::parse(
            engine::ReadTextFile(engine::DataPath("levels/" + LevelRecordName(level) + ".json")));
        return j.contains("boss") && !j["boss"].is_null();
    } catch (const std::exception&) {
        return false;
    }
}

// One game in a fresh world: the statics a level leaves behind are put back first.
LevelCheck::Game Play(int level, uint64_t seed, long long frames) {
    // Each game gets a new store, so nothing an earlier game in the same worker saved can sway
    // this one.
    engine::SetStore(std::make_unique<engine::MemoryStore>());
    CPlayerPrefs::useRijndael(true);
    AdsController::echo = false;
    MainController::overnomore = 0;
    GameState::pauseGame = false;
    engine::Screen::Set(720, 1280, 1);
    std::string error;
    const AutoPlayResult r = PlayLevelHeadless(level, seed, frames, &error, false, /*useAids=*/false);
    // The result is already copied into `r`; the scenes are torn down before the next game in this
    // process starts.
    engine::SceneManager::Shutdown();
    LevelCheck::Game g;
    g.level = level;
    g.seed = seed;
    // A game that reported an error counts as unfinished, whatever the result itself says.
    g.finished = r.finished && error.empty();
    g.won = r.won;
    g.score = r.score;
    g.frames = r.frames;
    g.shots = r.shots;
    g.fell = r.fell;
    return g;
}

// Plays jobs `worker`, `worker` + `workers`, ... and writes one line per game to `fd`.
void Work(const std::vector<std::pair<int, uint64_t>>& jobs, size_t worker, size_t workers, long long frames, int fd) {
    // With 3 workers, worker 1 takes jobs 1, 4, 7 and so on. Each job falls to exactly one worker
    // without any coordination, and as the jobs lie level by level, the seeds of a level are
    // spread over the workers.
    for (size_t k = worker; k < jobs.size(); k += workers) {
        const LevelCheck::Game g = Play(jobs[k].first, jobs[k].second, frames);
        char line[200];
        // The order of the fields must match the reading loop in PlayAll. Eight numbers of at most
        // 20 characters, each with a separator, stay below the 200 bytes, so the line is not cut.
        const int n = std::snprintf(line, sizeof line, "%d %llu %d %d %d %lld %d %d\n", g.level,
                                    static_cast<unsigned long long>(g.seed), g.finished, g.won, g.score, g.frames, g.shots, g.fell);
        // A write may take only part of the line, so the rest is sent until all of it is through.
        for (int done = 0; done < n;) {
            const ssize_t w = write(fd, line + done, n - done);
            // The non-zero status is what makes PlayAll give up on the whole run.
            if (w <= 0) _exit(1);
            done += static_cast<int>(w);
        }
    }
}

// Starts one process per worker, each with its own pipe, then collects their lines and exit
// statuses. Processes rather than threads keep the statics that Play resets separate for each
// worker. The games come back grouped by worker, not in the order of `jobs`. Throws when a worker
// cannot be started or fails, or when games are missing.
std::vector<LevelCheck::Game> PlayAll(const std::vector<std::pair<int, uint64_t>>& jobs, size_t workers, long long frames) {
    std::vector<int> pipes;
    std::vector<pid_t> children;
    for (size_t w = 0; w < workers; ++w) {
        int fd[2];
        if (pipe(fd) != 0) throw std::runtime_error("cannot make a pipe");
        // Empties the buffer before the fork, so that no child holds a copy of text still waiting
        // to be printed.
        std::cout.flush();
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker");
        if (pid == 0) {
            close(fd[0]);
            Work(jobs, w, workers, frames, fd[1]);
            close(fd[1]);
            // Ends the child here without running the exit handlers or destructors it inherited
            // from the parent.
            _exit(0);
        }
        // The parent must give up its write end: a read reports the end of the data only when no
        // process holds that end open, and the loop below would otherwise wait forever.
        close(fd[1]);
        pipes.push_back(fd[0]);
        children.push_back(pid);
    }
    std::vector<LevelCheck::Game> games;
    // The pipes are drained one after another; a worker whose pipe is full waits in write until
    // its turn comes. This has to happen before waitpid, since a worker stuck on a full pipe would
    // never exit.
    for (int fd : pipes) {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        close(fd);
        std::istringstream in(text);
        LevelCheck::Game g;
        unsigned long long seed;
        int finished, won;
        // Stops at the end of the text or at a line lacking fields; a game lost that way shows in
        // the count check below.
        while (in >> g.level >> seed >> finished >> won >> g.score >> g.frames >> g.shots >> g.fell) {
            g.seed = seed;
            g.finished = finished;
            g.won = won;
            games.push_back(g);
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Catches both a worker ended by a signal and one that exited with an error.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("a worker died (status " + std::to_string(status) + ")");
    }
    // Last check that every job produced a game, so that no win rate rests on fewer seeds than
    // asked for.
    if (games.size() != jobs.size())
        throw std::runtime_error("the workers reported " + std::to_string(games.size()) + " games of " +
                                 std::to_string(jobs.size()));
    return games;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Checks every level record: its geometry, and the auto-player's games over a number of seeds.",
                 "levelcheck"};
    Options o;
    cli.add_option("--data", o.data, "game data folder (default: the source tree's data/)")->check(CLI::ExistingDirectory);
    cli.add_option("--first", o.first, "first level")->check(CLI::PositiveNumber);
    cli.add_option("--last", o.last, "last level (default: the last record there is)")->check(CLI::NonNegativeNumber);
    cli.add_option("--seeds", o.seeds, "games a level, N seeds from --first-seed")->check(CLI::Range(0, 10000));
    cli.add_option("--first-seed", o.firstSeed, "first seed (default 1)")->check(CLI::PositiveNumber);
    cli.add_option("--jobs", o.jobs, "workers (default: one per core)")->check(CLI::NonNegativeNumber);
    cli.add_option("--frames", o.frames, "frame limit of one game")->check(CLI::PositiveNumber);
    cli.add_option("--csv", o.csv, "figures per level");
    cli.add_option("--chart", o.chart, "PNG chart of win rate and length per level");
    cli.add_flag("--geometry-only", o.geometryOnly, "check the records' geometry only, play no game");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // A request for help is also a ParseError in CLI11, so it is caught first; it prints the
        // help and ends with status 0.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "levelcheck: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    // Must come before the first DataPath call below, which looks for the records.
    if (!o.data.empty()) engine::SetDataDir(o.data);
    if (o.last == 0) {
        // Starts one below the first level and moves up while the next file exists. A gap ends the
        // search: with records 1 to 5 and 7, `last` becomes 5. If the first record is missing,
        // `last` stays below `first` and the check below reports it.
        o.last = o.first - 1;
        while (std::filesystem::is_regular_file(engine::DataPath("levels/" + LevelRecordName(o.last + 1) + ".json"))) ++o.last;
    }
    if (o.last < o.first) {
        std::cerr << "levelcheck: no level record from level " << o.first << " in " << engine::DataPath("levels") << "\n";
        return 1;
    }

    // Records and geometry.
    std::vector<std::string> faults;
    std::vector<Record> records;
    for (int level = o.first; level <= o.last; ++level) {
        try {
            // Braces evaluate from left to right, so LoadAttacks runs before HasBoss. When it
            // throws, nothing is added, which is why records.back() below is always the current
            // level.
            records.push_back({level, LoadAttacks(level), HasBoss(level)});
        } catch (const LevelRecordError& e) {
            // A record that fails to load is a fault but does not stop the run; it is left out of
            // the path comparison and plays no games.
            faults.push_back(e.what());
            continue;
        }
        for (const std::string& f : LevelGeometry::Check(records.back().attacks))
            faults.push_back("level " + std::to_string(level) + ": " + f);
    }
    // Starting `k` after `i` compares each pair once and no record with itself.
    for (size_t i = 0; i < records.size(); ++i)
        for (size_t k = i + 1; k < records.size(); ++k)
            if (LevelGeometry::SamePaths(records[i].attacks, records[k].attacks))
                faults.push_back("levels " + std::to_string(records[i].level) + " and " + std::to_string(records[k].level) +
                                 " have the same path");
    std::cout << "levelcheck: " << records.size() << " records, levels " << o.first << "-" << o.last << ": "
              << (faults.empty() ? "geometry sound" : std::to_string(faults.size()) + " faults") << "\n";

    std::vector<std::string> notes;
    // With --seeds 0 no game is played either, just as with --geometry-only.
    if (!o.geometryOnly && o.seeds > 0) {
        std::vector<std::pair<int, uint64_t>> jobs;
        for (const Record& r : records)
            for (int s = 0; s < o.seeds; ++s) jobs.emplace_back(r.level, static_cast<uint64_t>(o.firstSeed + s));
        // hardware_concurrency may return 0 when the number of cores is unknown, hence at least
        // one worker.
        size_t workers = o.jobs > 0 ? static_cast<size_t>(o.jobs) : std::max(1u, std::thread::hardware_concurrency());
        // More workers than jobs would leave some with nothing to play.
        workers = std::min(workers, jobs.size());
        std::vector<LevelCheck::Game> games;
        try {
            games = PlayAll(jobs, workers, o.frames);
        } catch (const std::exception& e) {
            std::cerr << "levelcheck: " << e.what() << "\n";
            return 1;
        }
        // The games arrive in worker order, so they are regrouped by level. The loop over
        // `records` then gives the figures in level order.
        std::map<int, std::vector<LevelCheck::Game>> byLevel;
        for (const LevelCheck::Game& g : games) byLevel[g.level].push_back(g);
        std::vector<LevelCheck::Figures> figures;
        for (const Record& r : records) figures.push_back(LevelCheck::Summarise(r.level, r.boss, byLevel[r.level]));
        LevelCheck::SetTargets(figures);
        const LevelCheck::Verdict v = LevelCheck::Judge(figures, o.frames);
        // Faults from the games join those from the geometry and decide the exit status together;
        // notes are only printed.
        faults.insert(faults.end(), v.faults.begin(), v.faults.end());
        notes = v.notes;

        // The figures are written even when faults were found, so a failed run can still be
        // studied.
        std::ofstream(o.csv) << LevelCheck::ToCsv(figures);
        std::string error;
        if (!LevelCheck::WriteChart(o.chart, figures, o.seeds, &error)) faults.push_back("chart: " + error);
        int wins = 0;
        double seconds = 0;
        // Sums each level's mean length in seconds; dividing by the number of levels below gives a
        // mean of means. Two levels averaging 3600 and 7200 frames give 60 and 120 s, so 90 s is
        // printed.
        for (const LevelCheck::Figures& f : figures) wins += f.wins, seconds += f.meanFrames / 60;
        std::printf("levelcheck: %zu games on %zu workers: %d won; mean length %.0f s; figures in %s, chart in %s\n",
                    games.size(), workers, wins, seconds / figures.size(), o.csv.c_str(), o.chart.c_str());
    }
    for (const std::string& n : notes) std::cout << "note: " << n << "\n";
    for (const std::string& f : faults) std::cout << "FAIL: " << f << "\n";
    std::cout << "levelcheck: " << (faults.empty() ? "passed" : std::to_string(faults.size()) + " checks failed") << std::endl;
    return faults.empty() ? 0 : 1;
}
