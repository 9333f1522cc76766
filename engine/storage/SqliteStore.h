#pragma once
// The durable settings store: one SQLite file in WAL mode.
#include <functional>
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    /// The file name of the store inside its folder.
    static constexpr const char* FILE_NAME = "prefs.sqlite";

    /// Opens (creating it when absent) the store file at `path`. Throws StoreError with a
    /// sentence naming the file when it cannot be opened, is not a store or is damaged; the
    /// file is then left exactly as it was.
    explicit SqliteStore(const std::string& path, int busyTimeoutMs = 250);
    /// What an opening failure means: SQLite's result code, the system's errno behind it, and
    /// whether the file (when it exists) and its folder can be written.
    static StoreError::Cause CauseOf(int rc, int systemErrno, bool fileWritable, bool folderWritable);
    /// Opens FILE_NAME inside `folder`, creating the folder when needed.
    static std::unique_ptr<SqliteStore> OpenInFolder(const std::string& folder);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::string& Path() const { return path_; }

    int32_t GetInt(const std::string& key, int32_t def = 0) const override;
    float GetFloat(const std::string& key, float def = 0) const override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;

    // A refused write throws StoreError("Could not store preference value") and changes nothing.
    void SetInt(const std::string& key, int32_t v) override;
    void SetFloat(const std::string& key, float v) override;
    void SetString(const std::string& key, const std::string& v) override;

    bool HasKey(const std::string& key) const override;
    std::optional<Value> Find(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    /// Makes every write so far survive a power cut. Throws StoreError when the disk refuses.
    void Save() override;
    /// Called after each Save that succeeded: where the file's folder is itself a cache of
    /// another storage (a browser's), this hands the file on.
    void SetAfterSave(std::function<void()> afterSave) { afterSave_ = std::move(afterSave); }

    std::vector<std::pair<std::string, Value>> Entries() const override;

private:
    sqlite3_stmt* Prepare(const char* sql);
    void RunWrite(sqlite3_stmt* stmt);
    void Close();

    std::string path_;
    std::function<void()> afterSave_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* entries_ = nullptr;
    sqlite3_stmt* markSave_ = nullptr;
};

}  // namespace engine
