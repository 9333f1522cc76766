/*
 * Implements the in-memory store over a sorted map, and the slot holding the process-wide store.
 * Store() dereferences that slot unchecked, so SetStore and ExchangeStore both leave it filled,
 * with an empty MemoryStore when given null.
 */
#include "engine/storage/KeyValueStore.h"

namespace engine {

int32_t MemoryStore::GetInt(const std::string& key, int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // A value of another kind is not converted: a stored float 2.0 read as an int gives `def`.
    if (auto p = std::get_if<int32_t>(&it->second)) return *p;
    return def;
}

float MemoryStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto p = std::get_if<float>(&it->second)) return *p;
    return def;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto p = std::get_if<std::string>(&it->second)) return *p;
    return def;
}

std::optional<KeyValueStore::Value> MemoryStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> MemoryStore::Entries() const {
    return {values_.begin(), values_.end()};
}

namespace {
// Built on first use, so other static initialisers can call Store() at any time before it.
std::unique_ptr<KeyValueStore>& StoreSlot() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryStore>();
    return store;
}
}  // namespace

KeyValueStore& Store() { return *StoreSlot(); }
void SetStore(std::unique_ptr<KeyValueStore> store) {
    StoreSlot() = store ? std::move(store) : std::make_unique<MemoryStore>();
}
std::unique_ptr<KeyValueStore> ExchangeStore(std::unique_ptr<KeyValueStore> store) {
    // The move leaves the slot null until SetStore refills it on the next line.
    std::unique_ptr<KeyValueStore> old = std::move(StoreSlot());
    SetStore(std::move(store));
    return old;
}

}  // namespace engine
