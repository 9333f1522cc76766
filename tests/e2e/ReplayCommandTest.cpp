// Journals through the built program: every level recorded and replayed, journals that must be
// refused, and the program killed at random moments of a level.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <vector>
#include <sstream>
#include <string>
#include <thread>

#include "support/ProgramRun.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using ProgramRun::Outcome;
using ProgramRun::Slurp;

// The digest of the last "d" line of a journal: the state it ended in.
std::string LastDigest(const std::string& journal) {
    // Matches lowercase hex only and captures it without the quotes, so the result can be compared
    // directly with the digest in the program's output.
    const std::regex d("\"d\":\"([0-9a-f]+)\"");
    std::string last;
    for (auto it = std::sregex_iterator(journal.begin(), journal.end(), d); it != std::sregex_iterator(); ++it)
        last = (*it)[1];
    // Stays empty when the journal holds no digest, so callers must check for that before
    // searching with it: an empty string is found in any output.
    return last;
}

// Gives each test the path of the built program and an empty working directory, and removes that
// directory afterwards.
class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = fs::path(GP_TEST_BINARY_DIR) / "glimmerpop";
        // GTEST_SKIP returns from SetUp before dir_ is set. TearDown still runs after a skip,
        // which is why it tests for an empty path.
        if (!fs::exists(program_)) GTEST_SKIP() << "the program is not built: " << program_;
        // The process id keeps test processes running at the same time apart; the remove_all below
        // clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("glimmerpop-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    // args goes into the command line as it is, so callers put their own quotes around paths.
    Outcome Start(const std::string& args) {
        return ProgramRun::Run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + program_.string() + "' " + args, dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path program_, dir_;
};

// Counts upwards from Level_1 and stops at the first gap: with levels 1, 2 and 4 present the
// result is 2.
int CountLevels() {
    int n = 0;
    while (fs::exists(fs::path(GP_SOURCE_DATA_DIR) / "levels" / ("Level_" + std::to_string(n + 1) + ".json"))) ++n;
    return n;
}

TEST_F(Replay, EveryLevelPlayedByTheAutoPlayerReplaysToItsLineAndDigest) {
    const int levels = CountLevels();
    ASSERT_GT(levels, 0);
    for (int level = 1; level <= levels; ++level) {
        const std::string journal = Path("level" + std::to_string(level) + ".journal");
        // The level number doubles as the seed, so the seeds differ between levels yet stay the
        // same from run to run.
        const Outcome played = Start("--headless --bot --level " + std::to_string(level) + " --seed " +
                                     std::to_string(level) + " --record '" + journal + "'");
        ASSERT_EQ(played.status, 0) << played.err;
        // No level or seed is passed here; the journal alone has to supply them.
        const Outcome replayed = Start("--headless --replay '" + journal + "'");
        EXPECT_EQ(replayed.status, 0) << "level " << level << ": " << replayed.err;
        const std::string digest = LastDigest(Slurp(journal));
        ASSERT_FALSE(digest.empty());
        // The auto-player's line exactly, then the digest the recording ended with.
        EXPECT_NE(replayed.out.find("\n{\"digest\": \"" + digest + "\""), std::string::npos) << replayed.out;
        EXPECT_EQ(replayed.out.find("departsAt"), std::string::npos) << replayed.out;
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // replay must first print exactly what the recording run printed.
        EXPECT_EQ(replayed.out.rfind(played.out, 0), 0u) << "level " << level << "\n" << replayed.out;
    }
}

TEST_F(Replay, AJournalOfOtherRulesOrAChangedRecordIsRefusedWithItsReason) {
    const std::string journal = Path("one.journal");
    ASSERT_EQ(Start("--headless --bot --level 1 --seed 2 --frames 200 --record '" + journal + "'").status, 0);
    const std::string text = Slurp(journal);

    std::string otherRules = text;
    // Replaces the key and one digit after it, nine characters in all, so "rules":1 becomes
    // "rules":999.
    otherRules.replace(otherRules.find("\"rules\":"), std::string("\"rules\":1").size(), "\"rules\":999");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(Path("rules.journal")) << otherRules;
    fs::copy(fs::path(GP_SOURCE_DATA_DIR), dir_ / "data", fs::copy_options::recursive);
    // The change is made in a copy, leaving the source data alone. A trailing newline keeps the
    // JSON's meaning and alters only its bytes, and even that must be refused.
    std::ofstream(dir_ / "data" / "levels" / "Level_1.json", std::ios::app) << "\n";
    std::ofstream(Path("junk.journal")) << "not a journal\n";

    struct Case {
        std::string args, says;
    };
    for (const Case& c : {Case{"--replay '" + Path("rules.journal") + "'", "game rules 999"},
                          Case{"--data '" + Path("data") + "' --replay '" + journal + "'", "record has changed"},
                          Case{"--replay '" + Path("junk.journal") + "'", "not a game journal"}}) {
        const Outcome r = Start("--headless " + c.args);
        // A refusal means exit status 1, nothing on standard output and the reason on standard
        // error.
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// Killed while a level plays in a window: the journal it leaves replays, digest by digest, to a
// frame close to the kill.
TEST_F(Replay, AGameKilledAtRandomMomentsLeavesAJournalThatReplays) {
    // Seeded afresh, so each run tries other moments; the failure message below prints the delay
    // that was drawn.
    std::mt19937 pick(std::random_device{}());
    for (int round = 0; round < 4; ++round) {
        // A directory per round, so the wait below cannot be satisfied by the journal of an
        // earlier round.
        const fs::path saves = dir_ / ("saves" + std::to_string(round));
        const int ms = std::uniform_int_distribution<int>(50, 1500)(pick);
        const std::string program = program_.string(), dataDir = saves.string();
        // These pointers lead into program and dataDir, which must stay alive until the spawn; the
        // null pointer ends the list.
        const char* argv[] = {program.c_str(), "--bot", "--level", "6", "--seed", "3", "--data-dir",
                              dataDir.c_str(), nullptr};
        std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        // Pointers are taken only once env is complete, because a growing vector moves its strings
        // and would leave earlier pointers dangling.
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // Spawned directly rather than through Start, so that pid is the program itself and the
        // kill hits it. posix_spawn returns an error number, with 0 for success.
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), &quiet, nullptr, const_cast<char**>(argv), envp.data()), 0);
        posix_spawn_file_actions_destroy(&quiet);
        // Killed a random moment after the level has begun (its journal has appeared).
        const fs::path journal = saves / "level-in-play.journal";
        // Waits at most 200 times 50 ms, about 10 seconds, so a program that writes no journal
        // cannot hang the test.
        for (int wait = 0; wait < 200 && !fs::exists(journal); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Reaps the child, so the program has surely ended and can write no more when its journal
        // is replayed.
        waitpid(pid, &status, 0);

        // Checked after the kill and the wait, so a round without a journal leaves no process
        // running.
        if (!fs::exists(journal)) {
            ADD_FAILURE() << "no journal of the level in play appeared in " << saves;
            continue;
        }
        const Outcome r = Start("--headless --replay '" + journal.string() + "'");
        EXPECT_EQ(r.status, 0) << "killed " << ms << " ms into the level: " << r.out << r.err;
        EXPECT_EQ(r.out.find("departsAt"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("{\"level\": 6"), std::string::npos) << r.out;
    }
}

}  // namespace
