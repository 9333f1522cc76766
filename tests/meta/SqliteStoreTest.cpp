#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "engine/storage/DefaultStore.h"
#include "engine/storage/SqliteStore.h"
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
        s->SetString("s", std::string("a\0b'; DROP TABLE prefs; --", 27));
        s->SetString("i2", "x");
        s->SetInt("i2", 3);  // a new kind replaces the old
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
    EXPECT_TRUE(std::filesystem::exists(dir.File(std::string(SqliteStore::FILE_NAME) + "-wal")));
}

// Caps the size of files this process may write, as a full disk would.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, SIG_IGN);  // a refused write then fails with EFBIG instead of a signal
        rlimit cap = old;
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
        FileSizeLimit full(std::filesystem::file_size(dir.File(std::string(SqliteStore::FILE_NAME) + "-wal")));
        try {
            s->SetInt("coins", 11);
            ADD_FAILURE() << "the write was not refused";
        } catch (const StoreError& e) {
            EXPECT_STREQ(e.what(), "Could not store preference value");
        }
        EXPECT_THROW(s->SetString("big", std::string(200'000, 'b')), StoreError);
        EXPECT_THROW(s->DeleteKey("name"), StoreError);
        EXPECT_EQ(s->GetInt("coins"), 10);
        EXPECT_FALSE(s->HasKey("big"));
    }
    s->SetInt("coins", 12);  // the store works on once there is room again
    s.reset();
    auto again = SqliteStore::OpenInFolder(dir.path);
    EXPECT_EQ(again->GetInt("coins"), 12);
    EXPECT_EQ(again->GetString("name"), "Ann");
    EXPECT_FALSE(again->HasKey("big"));
}

TEST(SqliteStore, ASecondOpenOfTheSameFileIsRefused) {
    TempDir dir;
    auto s = SqliteStore::OpenInFolder(dir.path);
    try {
        engine::SqliteStore second(s->Path(), 10);
        ADD_FAILURE() << "two stores opened one file";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
    }
    s->SetInt("a", 1);
    EXPECT_EQ(s->GetInt("a"), 1);
}

TEST(SqliteStore, ReadOnlyFilesRefuseWritesOrTheOpen) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through read-only permissions";
    TempDir dir;
    SqliteStore::OpenInFolder(dir.path)->SetInt("a", 1);
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(dir.path)) fs::permissions(e.path(), fs::perms::owner_read);
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    std::unique_ptr<SqliteStore> s;
    try {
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
    }
    std::ifstream in(dir.File("text.sqlite"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);

    // A real store whose pages were overwritten in the middle.
    const std::string path = dir.File("torn.sqlite");
    {
        SqliteStore s(path);
        for (int i = 0; i < 400; ++i) s.SetString("key_" + std::to_string(i), std::string(100, 'v'));
        s.Save();
    }
    {
        sqlite3* db = nullptr;  // fold the log into the file so that the damage is not masked
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 * 3 + 20);
        f << std::string(3000, '\x5a');
    }
    EXPECT_THROW(SqliteStore s(path), StoreError);
}
