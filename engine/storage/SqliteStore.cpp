#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>

// Durability.
// The journal is WAL with synchronous=NORMAL. Every write is its own transaction: when SetX
// returns, its frames are in the WAL file through write(), i.e. in the kernel's page cache. A
// process killed at any moment (SIGKILL included) therefore loses nothing it wrote: the kernel
// still writes those pages out, and the next open replays the WAL. A torn last transaction is
// detected by the WAL's frame checksums and dropped, so the file always opens.
// NORMAL does not fsync at commit, which keeps a write in the tens of microseconds; a power cut
// may thus lose commits that were never synced. Save() commits one marker row with
// synchronous=FULL: that commit fsyncs the WAL, and with it every frame before it, so a power
// cut loses at most what was written after the last Save(). Checkpoints (automatic, every 1000
// pages) fsync the WAL before and the database after copying, so they never lose synced data.

namespace engine {

namespace {

constexpr const char* kWriteRefused = "Could not store preference value";

struct Statement {
    sqlite3_stmt* s;
    explicit Statement(sqlite3_stmt* stmt) : s(stmt) {}
    ~Statement() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

void BindText(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}

KeyValueStore::Value ColumnValue(sqlite3_stmt* s, int col) {
    switch (sqlite3_column_type(s, col)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(s, col);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                return static_cast<int32_t>(v);
            // Only an outside edit puts a wider integer here; show it as text so that no
            // typed read takes it for an int.
            return std::to_string(v);
        }
        case SQLITE_FLOAT:
            return static_cast<float>(sqlite3_column_double(s, col));
        default: {
            auto* p = static_cast<const char*>(sqlite3_column_blob(s, col));
            return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, col)));
        }
    }
}

bool Writable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

}  // namespace

StoreError::Cause SqliteStore::CauseOf(int rc, int systemErrno, bool fileWritable, bool folderWritable) {
    using C = StoreError::Cause;
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return C::InUse;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return C::Damaged;
        case SQLITE_READONLY: return C::ReadOnly;
        default: break;
    }
    if (systemErrno == EACCES || systemErrno == EROFS || systemErrno == EPERM || !fileWritable || !folderWritable)
        return C::ReadOnly;
    return C::Other;
}

SqliteStore::SqliteStore(const std::string& path, int busyTimeoutMs) : path_(path) {
    auto fail = [&](const std::string& why, StoreError::Cause cause = StoreError::Cause::Other) {
        std::string msg = "Cannot open the preference store " + path_ + ": " + why;
        Close();
        throw StoreError(msg, cause);
    };
    // Why a statement of the opening failed, in the player's terms; only a file that is not a
    // readable store is said to be damaged, so no advice ever throws good progress away.
    auto failed = [&](int code) {
        std::error_code ec;
        const bool exists = std::filesystem::exists(path_, ec);
        const auto cause = CauseOf(code, db_ ? sqlite3_system_errno(db_) : 0, !exists || Writable(path_), Writable(FolderOf(path_)));
        const std::string what = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        std::string why;
        switch (cause) {
            case StoreError::Cause::InUse: why = "it is in use by another running copy of the game"; break;
            case StoreError::Cause::Damaged: why = "the file is damaged (" + what + "); move it away to start with fresh settings"; break;
            case StoreError::Cause::ReadOnly:
                why = "it is read-only (" + what + "): the file or its folder " + FolderOf(path_) +
                      " cannot be written; the saved progress in it is intact";
                break;
            default: why = what + "; the saved progress in it is untouched"; break;
        }
        fail(why, cause);
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);

    // One process owns the save while it runs: the lock is taken at the first access and kept,
    // so a second copy of the game cannot interleave its writes, and no statement pays for
    // taking and dropping file locks (a read costs a third less).
    sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);

    // The first statement reads the header: a file that is not a database fails here.
    std::string mode;
    {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &s, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW)
            mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        if (rc != SQLITE_ROW) failed(sqlite3_extended_errcode(db_));
    }
    if (mode != "wal") fail("cannot use a write-ahead log here (journal mode " + mode + ")");

    {
        sqlite3_stmt* s = nullptr;
        std::string verdict;
        rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        if ((rc & 0xFF) == SQLITE_BUSY) failed(rc);
        if (verdict != "ok")
            fail("the file is damaged (" + (verdict.empty() ? std::string(sqlite3_errmsg(db_)) : verdict) +
                     "); move it away to start with fresh settings",
                 StoreError::Cause::Damaged);
    }

    char* err = nullptr;
    rc = sqlite3_exec(db_,
                      "PRAGMA synchronous=NORMAL;"
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                      "CREATE TABLE IF NOT EXISTS saves(id INTEGER PRIMARY KEY, count INTEGER NOT NULL);",
                      nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        sqlite3_free(err);
        failed(sqlite3_extended_errcode(db_));
    }

    select_ = Prepare("SELECT value FROM prefs WHERE key = ?1");
    upsert_ = Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM prefs");
    entries_ = Prepare("SELECT key, value FROM prefs ORDER BY key");
    markSave_ = Prepare("INSERT INTO saves(id, count) VALUES(1, 1) ON CONFLICT(id) DO UPDATE SET count = count + 1");
    if (!select_ || !upsert_ || !delete_ || !deleteAll_ || !entries_ || !markSave_)
        fail(std::string(sqlite3_errmsg(db_)) + " (the file is not a preference store)");
}

std::unique_ptr<SqliteStore> SqliteStore::OpenInFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        const bool refused = ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ||
                             ec == std::errc::operation_not_permitted;
        throw StoreError("Cannot create the settings folder " + folder + ": " + ec.message(),
                         refused ? StoreError::Cause::ReadOnly : StoreError::Cause::Other);
    }
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    return std::make_unique<SqliteStore>(path + FILE_NAME);
}

SqliteStore::~SqliteStore() { Close(); }

void SqliteStore::Close() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_, &entries_, &markSave_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) return nullptr;
    return s;
}

void SqliteStore::RunWrite(sqlite3_stmt* stmt) {
    Statement st(stmt);
    int rc = sqlite3_step(stmt);
    // In autocommit mode a failed statement rolls back its own transaction: nothing changed.
    if (rc != SQLITE_DONE) throw StoreError(kWriteRefused);
}

std::optional<KeyValueStore::Value> SqliteStore::Find(const std::string& key) const {
    Statement st(select_);
    BindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return ColumnValue(select_, 0);
    if (rc != SQLITE_DONE)
        std::fprintf(stderr, "preference store: cannot read \"%s\": %s\n", key.c_str(), sqlite3_errmsg(db_));
    return std::nullopt;
}

int32_t SqliteStore::GetInt(const std::string& key, int32_t def) const {
    auto v = Find(key);
    if (auto p = v ? std::get_if<int32_t>(&*v) : nullptr) return *p;
    return def;
}

float SqliteStore::GetFloat(const std::string& key, float def) const {
    auto v = Find(key);
    if (auto p = v ? std::get_if<float>(&*v) : nullptr) return *p;
    return def;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& def) const {
    auto v = Find(key);
    if (auto p = v ? std::get_if<std::string>(&*v) : nullptr) return std::move(*p);
    return def;
}

bool SqliteStore::HasKey(const std::string& key) const { return Find(key).has_value(); }

void SqliteStore::SetInt(const std::string& key, int32_t v) {
    BindText(upsert_, 1, key);
    sqlite3_bind_int64(upsert_, 2, v);
    RunWrite(upsert_);
}

void SqliteStore::SetFloat(const std::string& key, float v) {
    BindText(upsert_, 1, key);
    sqlite3_bind_double(upsert_, 2, static_cast<double>(v));
    RunWrite(upsert_);
}

void SqliteStore::SetString(const std::string& key, const std::string& v) {
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, v);
    RunWrite(upsert_);
}

void SqliteStore::DeleteKey(const std::string& key) {
    BindText(delete_, 1, key);
    RunWrite(delete_);
}

void SqliteStore::DeleteAll() { RunWrite(deleteAll_); }

void SqliteStore::Save() {
    // synchronous is applied when a pragma is compiled, so these are run afresh each time.
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    int rc;
    std::string why;
    {
        Statement st(markSave_);
        rc = sqlite3_step(markSave_);
        if (rc != SQLITE_DONE) why = sqlite3_errmsg(db_);
    }
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_DONE) throw StoreError("Could not save the preference store: " + why);
    if (afterSave_) afterSave_();
}

std::vector<std::pair<std::string, KeyValueStore::Value>> SqliteStore::Entries() const {
    std::vector<std::pair<std::string, Value>> out;
    Statement st(entries_);
    int rc;
    while ((rc = sqlite3_step(entries_)) == SQLITE_ROW) {
        auto* k = static_cast<const char*>(sqlite3_column_blob(entries_, 0));
        out.emplace_back(std::string(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(entries_, 0))),
                         ColumnValue(entries_, 1));
    }
    if (rc != SQLITE_DONE)
        throw StoreError(std::string("Cannot read the preference store: ") + sqlite3_errmsg(db_));
    return out;
}

}  // namespace engine
