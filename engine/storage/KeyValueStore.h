#pragma once
// A flat key-value settings store: each key holds one integer, float or string value.
#include <cstdint>
#include <memory>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// Raised when the backing store refuses a write (nothing else changed) or cannot be opened.
struct StoreError : std::runtime_error {
    /// What an opening failure means for the player's saved data.
    enum class Cause {
        Other,     // the data is untouched; the message says what failed
        InUse,     // another running program holds the file
        Damaged,   // the file is not a readable store: its data is lost
        ReadOnly,  // the file or its folder cannot be written; the data is intact
    };
    explicit StoreError(const std::string& what, Cause c = Cause::Other) : std::runtime_error(what), cause(c) {}
    Cause cause;
};

enum class StoredKind { Int, Float, String };

class KeyValueStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    virtual ~KeyValueStore() = default;

    // Reads answer the default when the key is absent or holds another kind.
    virtual int32_t GetInt(const std::string& key, int32_t def = 0) const = 0;
    virtual float GetFloat(const std::string& key, float def = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;

    // Writes land at once (a later read sees them); Save() makes them durable.
    virtual void SetInt(const std::string& key, int32_t v) = 0;
    virtual void SetFloat(const std::string& key, float v) = 0;
    virtual void SetString(const std::string& key, const std::string& v) = 0;

    virtual bool HasKey(const std::string& key) const = 0;
    /// The stored value with its kind, or nullopt when the key is absent (one lookup).
    virtual std::optional<Value> Find(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;

    /// Every stored key with its value, in key order (for inspection tools).
    virtual std::vector<std::pair<std::string, Value>> Entries() const = 0;
};

/// The in-memory store used by tests and headless runs that must not touch the disk.
class MemoryStore final : public KeyValueStore {
public:
    int32_t GetInt(const std::string& key, int32_t def = 0) const override;
    float GetFloat(const std::string& key, float def = 0) const override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetInt(const std::string& key, int32_t v) override { values_[key] = v; }
    void SetFloat(const std::string& key, float v) override { values_[key] = v; }
    void SetString(const std::string& key, const std::string& v) override { values_[key] = v; }
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::optional<Value> Find(const std::string& key) const override;
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    void Save() override {}
    std::vector<std::pair<std::string, Value>> Entries() const override;

private:
    std::map<std::string, Value> values_;
};

/// The process-wide store the game reads its settings from. Defaults to a MemoryStore.
KeyValueStore& Store();
/// Installs `store` as the process-wide store (the app installs the durable one at start-up).
void SetStore(std::unique_ptr<KeyValueStore> store);
/// Installs `store` and hands back the one it replaces (a replay plays on a copy, then puts the
/// durable store back).
std::unique_ptr<KeyValueStore> ExchangeStore(std::unique_ptr<KeyValueStore> store);

}  // namespace engine
