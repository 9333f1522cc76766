/*
 * Prints a key-value store as one JSON object for inspection. Describe matches each entry with the
 * table of persisted keys and deciphers its text where needed, then Typed turns that text into a
 * JSON value, with null standing for a failed parse. Deciphering goes through CPlayerPrefs and so
 * uses its salt, but does not look at its encryption switch.
 */
#include "meta/progress/DumpPrefs.h"

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/core/NumberText.h"
#include "engine/storage/KeyValueStore.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"

namespace {

using nlohmann::json;

const char* StorageName(PrefStorage s) {
    switch (s) {
        case PrefStorage::Protected: return "protected";
        case PrefStorage::Plain: return "plain";
        case PrefStorage::Double: return "double";
        case PrefStorage::NativeString: return "native string";
    }
    return "unknown";
}

const char* TypeName(PrefType t) {
    switch (t) {
        case PrefType::Int: return "int";
        case PrefType::Bool: return "bool";
        case PrefType::String: return "string";
        case PrefType::Double: return "double";
    }
    return "unknown";
}

// The value of `text` as the key's type, or null when it does not parse.
json Typed(const std::string& text, PrefType type) {
    // True only if the number fills the whole text: "12x" leaves p short of the end and becomes
    // null.
    auto whole = [&](auto& v) {
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        return !text.empty() && ec == std::errc() && p == text.data() + text.size();
    };
    switch (type) {
        case PrefType::Int: {
            int v;
            return whole(v) ? json(v) : json();
        }
        case PrefType::Bool: {
            int v;
            return whole(v) ? json(v == 1) : json();
        }
        case PrefType::Double: {
            // Matches GetDouble, which reads an empty string as zero.
            if (text.empty()) return 0.0;
            auto v = engine::ParseDouble(text);
            return v ? json(*v) : json();
        }
        case PrefType::String: return text;
    }
    return json();
}

// A native int or float is shown directly; a string first needs its cipher state settled, from the
// table for a listed key or by trying the cipher for an unlisted one.
json Describe(const std::string& key, const engine::KeyValueStore::Value& value) {
    const PersistedKey* known = PersistedKeys::Lookup(key);
    json e;
    if (auto* i = std::get_if<int32_t>(&value)) {
        e["stored"] = "int";
        e["storage"] = known ? StorageName(known->storage) : "plain";
        e["type"] = known ? TypeName(known->type) : "int";
        e["value"] = known && known->type == PrefType::Bool ? json(*i == 1) : json(*i);
        return e;
    }
    if (auto* f = std::get_if<float>(&value)) {
        e["stored"] = "float";
        e["storage"] = "plain";
        e["type"] = "float";
        e["value"] = *f;
        return e;
    }
    const std::string& raw = std::get<std::string>(value);
    e["stored"] = "string";
    std::optional<std::string> text;
    bool enciphered = known ? known->storage == PrefStorage::Protected : false;
    if (enciphered) {
        text = CPlayerPrefs::Decipher(key, raw);
    } else if (!known) {
        // An unlisted string may be either; a plain text essentially never deciphers.
        text = CPlayerPrefs::Decipher(key, raw);
        enciphered = text.has_value();
        if (!text) text = raw;
    } else {
        text = raw;
    }
    e["storage"] = known ? StorageName(known->storage) : enciphered ? "protected" : "unknown";
    PrefType type = known ? known->type : PrefType::String;
    e["type"] = known ? TypeName(type) : "string";
    // Only a listed protected key gets here without text, since the other branches fall back to
    // raw.
    if (!text) {
        e["value"] = nullptr;
        e["error"] = "does not decipher";
        e["raw"] = raw;
        return e;
    }
    e["value"] = Typed(*text, type);
    // For coins holding "12x", value is null, error is "does not parse as int" and raw shows the
    // deciphered text.
    if (e["value"].is_null()) {
        e["error"] = std::string("does not parse as ") + TypeName(type);
        e["raw"] = *text;
    }
    return e;
}

}  // namespace

int DumpPrefs(engine::KeyValueStore& store, std::ostream& out) {
    // Starts as an object so that an empty store prints an empty object and not null.
    json all = json::object();
    try {
        for (const auto& [key, value] : store.Entries()) all[key] = Describe(key, value);
    } catch (const std::exception& e) {
        // A salt that cannot be loaded also ends here, as Describe may decipher. The JSON is
        // written after the loop, so a failure leaves out untouched.
        std::cerr << "Cannot read the preferences: " << e.what() << "\n";
        return 1;
    }
    // Keys and values come from a file anyone can edit: replace bytes that are not UTF-8.
    out << all.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
    return 0;
}
