/*
 * Wraps another store and keeps in memory what that store refuses. Writes and deletes try the
 * inner store first and note the key in unsaved_ only when it throws StoreError; Find looks in
 * unsaved_ before the inner store, so the typed getters see the latest value. The refusal flag is
 * shared by the whole process, not held per store.
 */
#include "engine/storage/GuardedStore.h"

#include <cstdio>

namespace engine {

namespace {
bool& RefusedFlag() {
    static bool refused = false;
    return refused;
}
}  // namespace

bool WritesRefused() { return RefusedFlag(); }
void ClearWritesRefused() { RefusedFlag() = false; }

// A null `inner` becomes an empty MemoryStore, so inner_ can be dereferenced unchecked.
GuardedStore::GuardedStore(std::unique_ptr<KeyValueStore> inner)
    : inner_(inner ? std::move(inner) : std::make_unique<MemoryStore>()) {}

void GuardedStore::Refused(const std::exception& e) {
    if (RefusedFlag()) return;
    RefusedFlag() = true;
    std::fprintf(stderr, "settings: %s; play goes on, and progress from now on is kept only until the game closes\n", e.what());
}

void GuardedStore::Write(const std::string& key, const Value& v) {
    try {
        std::visit([&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int32_t>) inner_->SetInt(key, x);
            else if constexpr (std::is_same_v<T, float>) inner_->SetFloat(key, x);
            else inner_->SetString(key, x);
        }, v);
        // An accepted write must drop the key's earlier refused entry, which would otherwise hide
        // the new value from Find.
        unsaved_.erase(key);
    } catch (const StoreError& e) {
        unsaved_[key] = v;
        Refused(e);
    }
}

std::optional<KeyValueStore::Value> GuardedStore::Find(const std::string& key) const {
    // After a refused delete this returns nullopt, so the key reads as absent though the inner
    // store still holds it.
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    return inner_->Find(key);
}

int32_t GuardedStore::GetInt(const std::string& key, int32_t def) const {
    auto v = Find(key);
    auto* p = v ? std::get_if<int32_t>(&*v) : nullptr;
    return p ? *p : def;
}

float GuardedStore::GetFloat(const std::string& key, float def) const {
    auto v = Find(key);
    auto* p = v ? std::get_if<float>(&*v) : nullptr;
    return p ? *p : def;
}

std::string GuardedStore::GetString(const std::string& key, const std::string& def) const {
    auto v = Find(key);
    auto* p = v ? std::get_if<std::string>(&*v) : nullptr;
    return p ? *p : def;
}

void GuardedStore::DeleteKey(const std::string& key) {
    try {
        inner_->DeleteKey(key);
        unsaved_.erase(key);
    } catch (const StoreError& e) {
        unsaved_[key] = std::nullopt;
        Refused(e);
    }
}

void GuardedStore::DeleteAll() {
    try {
        inner_->DeleteAll();
        unsaved_.clear();
    } catch (const StoreError& e) {
        unsaved_.clear();
        // Hides each key the inner store still holds behind a refused delete.
        for (const auto& [key, value] : inner_->Entries()) unsaved_[key] = std::nullopt;
        Refused(e);
    }
}

void GuardedStore::Save() {
    try {
        inner_->Save();
    } catch (const StoreError& e) {
        Refused(e);
    }
}

std::vector<std::pair<std::string, KeyValueStore::Value>> GuardedStore::Entries() const {
    std::map<std::string, Value> all;
    for (auto& [key, value] : inner_->Entries()) all.emplace(std::move(key), std::move(value));
    // Lays the refused changes over the inner entries: {a=1, b=2} with b deleted and c=3 unsaved
    // gives {a=1, c=3}.
    for (const auto& [key, value] : unsaved_) {
        if (value) all[key] = *value;
        else all.erase(key);
    }
    return {all.begin(), all.end()};
}

}  // namespace engine
