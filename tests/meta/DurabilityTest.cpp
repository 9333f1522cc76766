// A child process writes and saves in a loop and is killed (SIGKILL) at a random moment; the
// store must open cleanly and hold every write the child finished before it died.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/storage/SqliteStore.h"
#include "TempDir.h"

namespace {

constexpr int kKeys = 50;

std::string KeyOf(int i) { return "k" + std::to_string(i % kKeys); }

// Writes i under KeyOf(i) for i = 1, 2, ..., reporting each finished write on `fd`.
[[noreturn]] void Writer(const std::string& path, int fd) {
    try {
        engine::SqliteStore store(path);
        for (int32_t i = 1;; ++i) {
            store.SetInt(KeyOf(i), i);
            store.SetString("text", std::string(static_cast<size_t>(i % 300), 'x'));
            if (write(fd, &i, sizeof i) != sizeof i) _exit(3);
            if (i % 8 == 0) store.Save();
        }
    } catch (...) {
        _exit(2);
    }
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return verdict;
}

}  // namespace

TEST(StoreDurability, SurvivesHundredKillsLosingNothingWritten) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int roundsWithWrites = 0;

    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(path, fds[1]);
        }
        close(fds[1]);
        // Most rounds let the writer get going first; every tenth kills it while it opens.
        int32_t last = 0, v;
        if (round % 10 != 0 && read(fds[0], &v, sizeof v) == sizeof v) last = v;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

        while (read(fds[0], &v, sizeof v) == sizeof v) last = v;
        close(fds[0]);

        ASSERT_EQ(IntegrityCheck(path), "ok");
        engine::SqliteStore store(path);
        // Each round restarts at 1, so a key holds this round's value once this round reached it.
        for (int k = 0; k < kKeys; ++k) {
            int expected = last - ((last - k) % kKeys + kKeys) % kKeys;  // the last i <= last with i % kKeys == k
            int got = store.GetInt(KeyOf(k), -1);
            // The write after `last` may have finished without being reported.
            bool unreported = (last + 1) % kKeys == k && got == last + 1;
            if (expected >= 1)
                EXPECT_TRUE(got == expected || unreported) << KeyOf(k) << " = " << got << ", wrote " << expected;
            else
                EXPECT_TRUE(got == -1 || unreported) << KeyOf(k) << " = " << got << ", never written";
        }
        roundsWithWrites += last > 0;
        // Start every round from an empty store so that each round's values are its own.
        store.DeleteAll();
        store.Save();
    }
    EXPECT_GE(roundsWithWrites, 90);
}
