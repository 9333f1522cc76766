/*
 * Checks the store on disk: values survive reopening, a refused write or open is reported as a
 * StoreError and leaves the save as it was, and GuardedStore lets play go on when the disk takes
 * no more. Tests that touch the disk work in a TempDir folder. An open SqliteStore keeps others
 * out of its file, so a test has to destroy one store before it opens the same path again.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "engine/storage/DefaultStore.h"
#include "engine/storage/GuardedStore.h"
#include "engine/storage/SqliteStore.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/CurrencyController.h"
#include "meta/progress/SaveProblem.h"
#include "TempDir.h"

using engine::KeyValueStore;
using engine::SqliteStore;
using engine::StoreError;

TEST(SqliteStore, KeepsEachKindAcrossReopening) {
    TempDir dir;
    {
        auto s = SqliteStore::OpenInFolder(dir.path + "/nested/folder");
        s->SetInt("i", -7);
        s->SetFloat("f", 0.1f);
        // The length of 27 takes in the zero after the a and the literal's closing zero, so text
        // must be stored by length and not up to its first zero. The quote and the SQL words would
        // break a statement that had the value pasted in.
        s->SetString("s", std::string("a\0b'; DROP TABLE prefs; --", 27));
        s->SetString("i2", "x");
        s->SetInt("i2", 3);  // a new kind replaces the old
        // Deleting a key that was never there is not an error.
        s->DeleteKey("gone");
    }
    auto s = engine::OpenDefaultStore(dir.path + "/nested/folder");
    EXPECT_EQ(s->GetInt("i"), -7);
    EXPECT_EQ(s->GetFloat("f"), 0.1f);
    EXPECT_EQ(s->GetString("s"), std::string("a\0b'; DROP TABLE prefs; --", 27));
    EXPECT_EQ(s->GetInt("i2"), 3);
    EXPECT_EQ(s->GetInt("s", 5), 5);  // another kind answers the default
    EXPECT_EQ(s->GetString("i", "d"), "d");
    EXPECT_FALSE(s->HasKey("gone"));
    EXPECT_EQ(s->Find("f"), KeyValueStore::Value(0.1f));

    auto entries = s->Entries();
    // The keys left are f, i, i2 and s, listed in key order; i2 counts once because its int
    // replaced the text.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].first, "f");
    EXPECT_EQ(entries[3].first, "s");

    s->DeleteKey("i");
    EXPECT_FALSE(s->HasKey("i"));
    s->DeleteAll();
    EXPECT_TRUE(s->Entries().empty());
    s->Save();
}

TEST(SqliteStore, UsesOneWalFile) {
    TempDir dir;
    auto s = SqliteStore::OpenInFolder(dir.path);
    s->SetInt("a", 1);
    s->Save();
    EXPECT_TRUE(std::filesystem::exists(dir.File(SqliteStore::FILE_NAME)));
    // Looked for while the store is still open, since SQLite normally removes the log when the
    // last connection closes.
    EXPECT_TRUE(std::filesystem::exists(dir.File(std::string(SqliteStore::FILE_NAME) + "-wal")));
}

// Caps the size of files this process may write, as a full disk would.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, SIG_IGN);  // a refused write then fails with EFBIG instead of a signal
        rlimit cap = old;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        cap.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, SIG_DFL);
    }
};

TEST(SqliteStore, RefusedWriteThrowsAndChangesNothing) {
    TempDir dir;
    auto s = SqliteStore::OpenInFolder(dir.path);
    s->SetInt("coins", 10);
    s->SetString("name", "Ann");
    {
        // The cap is the log's present size, so any write that has to append to the log is refused
        // while reads go on working.
        FileSizeLimit full(std::filesystem::file_size(dir.File(std::string(SqliteStore::FILE_NAME) + "-wal")));
        try {
            s->SetInt("coins", 11);
            ADD_FAILURE() << "the write was not refused";
        } catch (const StoreError& e) {
            EXPECT_STREQ(e.what(), "Could not store preference value");
        }
        EXPECT_THROW(s->SetString("big", std::string(200'000, 'b')), StoreError);
        EXPECT_THROW(s->DeleteKey("name"), StoreError);
        // The refused write must be undone completely, so the old 10 is read and not the 11.
        EXPECT_EQ(s->GetInt("coins"), 10);
        EXPECT_FALSE(s->HasKey("big"));
    }
    s->SetInt("coins", 12);  // the store works on once there is room again
    // Closes the file before it is reopened, so the values below come from disk and not from the
    // running store.
    s.reset();
    auto again = SqliteStore::OpenInFolder(dir.path);
    EXPECT_EQ(again->GetInt("coins"), 12);
    EXPECT_EQ(again->GetString("name"), "Ann");
    EXPECT_FALSE(again->HasKey("big"));
}

// A full disk in play: the game goes on with what it wrote, says so once, and the file keeps
// what it held before the disk filled.
TEST(SqliteStore, AGuardedStoreKeepsPlayGoingWhenTheDiskIsFull) {
    TempDir dir;
    // The flag is shared by the whole process, so it is cleared before the test and again after
    // it.
    engine::ClearWritesRefused();
    auto guarded = std::make_unique<engine::GuardedStore>(SqliteStore::OpenInFolder(dir.path));
    // Taken before ownership passes to SetStore; valid until SetStore(nullptr) destroys the
    // guarded store.
    engine::GuardedStore& g = *guarded;
    engine::SetStore(std::move(guarded));
    CPlayerPrefs::useRijndael(true);
    CurrencyController::SetBalance(10);
    g.SetString("name", "Ann");
    {
        FileSizeLimit full(std::filesystem::file_size(dir.File(std::string(SqliteStore::FILE_NAME) + "-wal")));
        EXPECT_NO_THROW(CurrencyController::CreditBalance(5));
        EXPECT_NO_THROW(g.SetString("big", std::string(200'000, 'b')));
        EXPECT_NO_THROW(g.DeleteKey("name"));
        EXPECT_NO_THROW(g.Save());
        EXPECT_TRUE(engine::WritesRefused());
        EXPECT_EQ(CurrencyController::GetBalance(), 15) << "the run reads what it wrote";
        EXPECT_TRUE(g.HasKey("big"));
        EXPECT_FALSE(g.HasKey("name"));
        // The credited coins and big are counted, and name is not, although the file still has it:
        // the run's own writes and deletions cover what the file holds.
        EXPECT_EQ(g.Entries().size(), 2u);  // coins, big
        EXPECT_EQ(g.inner().GetString("name"), "Ann") << "the file keeps what it held";
        EXPECT_FALSE(g.inner().HasKey("big"));
    }
    // Destroys the guarded store and so releases the file for the reopening below.
    engine::SetStore(nullptr);
    engine::ClearWritesRefused();
    auto again = SqliteStore::OpenInFolder(dir.path);
    EXPECT_EQ(again->GetString("name"), "Ann");
    EXPECT_FALSE(again->HasKey("big"));
    engine::SetStore(std::move(again));
    // The credit of 5 lived only as long as the run; the file still has the 10 from before the
    // disk filled.
    EXPECT_EQ(CurrencyController::GetBalance(), 10);
    engine::SetStore(nullptr);
}

TEST(SqliteStore, ASecondOpenOfTheSameFileIsRefused) {
    TempDir dir;
    auto s = SqliteStore::OpenInFolder(dir.path);
    try {
        engine::SqliteStore second(s->Path(), 10);
        ADD_FAILURE() << "two stores opened one file";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
        EXPECT_EQ(e.cause, StoreError::Cause::InUse);
    }
    // The refused second open must not disturb the store that holds the file.
    s->SetInt("a", 1);
    EXPECT_EQ(s->GetInt("a"), 1);
}

// A save that reads fine in a folder (or a file) the player cannot write: said to be read-only,
// never damaged, and left as it was. Root writes through permissions, so the open runs as
// another user in a child process.
TEST(SqliteStore, AReadOnlySaveIsSaidToBeReadOnlyAndKept) {
    for (bool folderOnly : {true, false}) {
        TempDir dir;
        // The temporary store is destroyed at the end of this statement, so the file is closed
        // before its owner and permissions change.
        SqliteStore::OpenInFolder(dir.path)->SetInt("a", 1);
        namespace fs = std::filesystem;
        const uid_t user = geteuid() == 0 ? 65534 : geteuid();
        for (const auto& e : fs::directory_iterator(dir.path)) {
            if (chown(e.path().c_str(), user, static_cast<gid_t>(-1)) != 0) GTEST_SKIP() << "cannot hand the save to another user";
            // The folder loses its write permission in both passes; this decides whether the files
            // keep theirs. The first pass therefore has writable files in a read-only folder, the
            // second has neither writable.
            fs::permissions(e.path(), folderOnly ? fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read
                                                 : fs::perms::owner_read | fs::perms::others_read);
        }
        fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
        const pid_t child = fork();
        if (child == 0) {
            // The group goes first, because a process that has given up root may no longer change
            // its group.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(user) != 0)) _exit(3);
            try {
                SqliteStore s(dir.File(SqliteStore::FILE_NAME));
                // _exit ends the child without running destructors, so it does not remove the
                // folder the parent still uses. Only code 0 passes: 4 and 5 mean the file opened,
                // 3 that the user could not be changed, and 1 that the error had another cause or
                // wording.
                _exit(s.GetInt("a") == 1 ? 4 : 5);  // opened after all: the save must still read
            } catch (const StoreError& e) {
                const std::string m = e.what();
                const bool said = e.cause == StoreError::Cause::ReadOnly && m.find("read-only") != std::string::npos &&
                                  m.find("move") == std::string::npos;
                if (!said) std::fprintf(stderr, "%s\n", e.what());
                _exit(said ? 0 : 1);
            }
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << (folderOnly ? "read-only folder" : "read-only file");
        // Gives the folder its rights back, which the parent needs to open the store there again.
        fs::permissions(dir.path, fs::perms::owner_all);
        EXPECT_EQ(SqliteStore::OpenInFolder(dir.path)->GetInt("a"), 1) << "the save is kept";
    }
}

TEST(SqliteStore, OpeningFailuresAreToldByWhatTheyMeanForTheSave) {
    using C = StoreError::Cause;
    struct Row { int rc, sysErrno; bool file, folder; C cause; };
    // The SQLite code alone does not settle the cause. SQLITE_IOERR means ReadOnly when the folder
    // flag is false, but Other when both flags are true and the system reports EIO.
    for (const Row& r : {Row{SQLITE_BUSY, 0, true, true, C::InUse}, Row{SQLITE_NOTADB, 0, true, true, C::Damaged},
                         Row{SQLITE_CORRUPT, 0, true, true, C::Damaged}, Row{SQLITE_READONLY, 0, true, true, C::ReadOnly},
                         Row{SQLITE_IOERR_WRITE, EROFS, true, true, C::ReadOnly}, Row{SQLITE_IOERR, 0, true, false, C::ReadOnly},
                         Row{SQLITE_CANTOPEN, EACCES, true, true, C::ReadOnly}, Row{SQLITE_IOERR, EIO, true, true, C::Other},
                         Row{SQLITE_FULL, ENOSPC, true, true, C::Other}})
        EXPECT_EQ(SqliteStore::CauseOf(r.rc, r.sysErrno, r.file, r.folder), r.cause) << r.rc << " " << r.sysErrno;
    // Only a save that cannot be read is ever advised away.
    for (C cause : {C::InUse, C::Damaged, C::ReadOnly, C::Other}) {
        const std::string advice = SaveProblemAdvice(StoreError("why", cause));
        // Comparing two bools checks both directions: the advice must appear for Damaged and must
        // be absent for the other causes.
        EXPECT_EQ(advice.find("Move the file away") != std::string::npos, cause == C::Damaged) << advice;
        EXPECT_NE(advice.find("(why)"), std::string::npos) << advice;
    }
    EXPECT_NE(SaveProblemAdvice(StoreError("x", C::ReadOnly)).find("read-only"), std::string::npos);
    EXPECT_NE(SaveProblemAdvice(StoreError("x", C::InUse)).find("Close the other copy"), std::string::npos);
}

TEST(SqliteStore, ReadOnlyFilesRefuseWritesOrTheOpen) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through read-only permissions";
    TempDir dir;
    SqliteStore::OpenInFolder(dir.path)->SetInt("a", 1);
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(dir.path)) fs::permissions(e.path(), fs::perms::owner_read);
    // The folder keeps its execute permission, without which the files in it could not be reached
    // at all.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    std::unique_ptr<SqliteStore> s;
    try {
        // Two outcomes are accepted. If the open is refused, the test ends there; if it succeeds,
        // the write must throw and the old value must still be readable.
        s = SqliteStore::OpenInFolder(dir.path);
    } catch (const StoreError& e) {
        SUCCEED() << e.what();
        return;
    }
    EXPECT_THROW(s->SetInt("a", 2), StoreError);
    EXPECT_EQ(s->GetInt("a"), 1);
}

TEST(SqliteStore, DamagedFilesFailToOpenWithASentenceAndAreKept) {
    TempDir dir;
    const std::string garbage = "this is not a settings store, just some text that someone saved here........";
    {
        std::ofstream(dir.File("text.sqlite")) << garbage;
    }
    try {
        SqliteStore s(dir.File("text.sqlite"));
        ADD_FAILURE() << "opened a text file";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.File("text.sqlite")), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos) << e.what();
        EXPECT_EQ(e.cause, StoreError::Cause::Damaged);
    }
    std::ifstream in(dir.File("text.sqlite"));
    // A failed open must not have created a new database over the text.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);

    // A real store whose pages were overwritten in the middle.
    const std::string path = dir.File("torn.sqlite");
    {
        SqliteStore s(path);
        // 400 values of 100 characters come to over 40,000 bytes, so the file spans many pages and
        // the damage below lands well inside it.
        for (int i = 0; i < 400; ++i) s.SetString("key_" + std::to_string(i), std::string(100, 'v'));
        s.Save();
    }
    {
        sqlite3* db = nullptr;  // fold the log into the file so that the damage is not masked
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // This is byte 12308, and the 3000 bytes end at 15308. With pages of 4096 bytes both lie
        // in the fourth page, so the file's header stays intact.
        f.seekp(4096 * 3 + 20);
        f << std::string(3000, '\x5a');
    }
    // The constructor itself must throw, so opening has to examine the pages and not just the
    // header.
    EXPECT_THROW(SqliteStore s(path), StoreError);
}
