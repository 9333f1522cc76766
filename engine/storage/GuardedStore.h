#pragma once
// A store that keeps play going when the disk refuses writes (full, gone read-only, removed).
// Writes go to the store underneath; one it refuses is kept in memory instead, so the rest of
// the run reads what it wrote, while the file keeps what it held before. The first refusal is
// reported once through WritesRefused() and a single line on stderr.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class GuardedStore final : public KeyValueStore {
public:
    explicit GuardedStore(std::unique_ptr<KeyValueStore> inner);

    int32_t GetInt(const std::string& key, int32_t def = 0) const override;
    float GetFloat(const std::string& key, float def = 0) const override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetInt(const std::string& key, int32_t v) override { Write(key, v); }
    void SetFloat(const std::string& key, float v) override { Write(key, v); }
    void SetString(const std::string& key, const std::string& v) override { Write(key, v); }
    bool HasKey(const std::string& key) const override { return Find(key).has_value(); }
    std::optional<Value> Find(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    std::vector<std::pair<std::string, Value>> Entries() const override;

    KeyValueStore& inner() { return *inner_; }
    const KeyValueStore& inner() const { return *inner_; }

private:
    void Write(const std::string& key, const Value& v);
    void Refused(const std::exception& e);

    std::unique_ptr<KeyValueStore> inner_;
    // Values the store underneath refused: a value, or nullopt for a refused delete.
    std::map<std::string, std::optional<Value>> unsaved_;
};

/// Whether any guarded store has had a write refused in this run (the game tells the player).
bool WritesRefused();
/// Forgets a refusal (tests).
void ClearWritesRefused();

}  // namespace engine
