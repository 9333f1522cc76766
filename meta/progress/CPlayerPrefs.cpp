/*
 * Reads and writes typed values in the key-value store, enciphering their text while the switch is
 * on. Setters other than SetDouble end in WriteText, or in a native integer for SetInt and SetBool
 * with the switch off. Getters come back through ReadText or ReadInt, whose flag separates an
 * absent key from an unreadable one; GetDouble asks the store itself. The salt, the switch and the
 * set of reported keys are process-wide and used without a lock. Setters leave flushing to the
 * caller, through Save.
 */
#include "meta/progress/CPlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <type_traits>

#include "engine/core/DataDir.h"
#include "engine/core/NumberText.h"
#include "engine/storage/KeyValueStore.h"
#include "meta/progress/PrefsCipher.h"

namespace {

std::optional<int>& SaltSlot() {
    static std::optional<int> salt;
    return salt;
}

// Keys already reported as unreadable this run: a value read every frame logs once.
std::set<std::string>& Reported() {
    static std::set<std::string> keys;
    return keys;
}

// An integer must fill the whole text: "12x" stops at the x, so p differs from end, and
// "3000000000" read as an int is out of range. Both give nullopt, as does empty text.
template <typename T>
std::optional<T> Parse(const std::string& text) {
    if constexpr (std::is_same_v<T, double>) {
        return engine::ParseDouble(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return engine::ParseFloat(text);
    } else {
        T v{};
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, v);
        if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
        return v;
    }
}

template <typename T>
std::string ToText(T v) {
    if constexpr (std::is_same_v<T, float>) {
        return engine::FormatFloat(v);
    } else {
        char buf[64];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, p);
    }
}

// A parse failure, an absent key or a string in place of the number leaves here as one
// runtime_error that names the settings path.
int LoadSalt() {
    const std::string path = engine::DataPath("settings.json");
    try {
        auto settings = nlohmann::json::parse(engine::ReadTextFile(path));
        return settings.at("prefsSalt").get<int>();
    } catch (const std::exception& e) {
        throw std::runtime_error(path + " must hold an integer \"prefsSalt\" (the preference cipher's salt): " +
                                 e.what());
    }
}

}  // namespace

// A failed load throws before the slot is assigned, so the next call tries the file again.
int CPlayerPrefs::GetSalt() {
    auto& salt = SaltSlot();
    if (!salt) salt = LoadSalt();
    return *salt;
}

void CPlayerPrefs::SetSalt(int salt) { SaltSlot() = salt; }

void CPlayerPrefs::useRijndael(bool use) { _useRijndael = use; }

bool CPlayerPrefs::HasKey(const std::string& key) { return engine::Store().HasKey(key); }

void CPlayerPrefs::DeleteKey(const std::string& key) {
    engine::Store().DeleteKey(key);
    Forget(key);
}

void CPlayerPrefs::DeleteAll() {
    engine::Store().DeleteAll();
    Reported().clear();
}

void CPlayerPrefs::Save() { engine::Store().Save(); }

// Runs after a write or delete, so that a key that turns bad again is logged again.
void CPlayerPrefs::Forget(const std::string& key) {
    auto& reported = Reported();
    if (!reported.empty()) reported.erase(key);
}

void CPlayerPrefs::ReportOutOfRange(const std::string& key, int value, int least, int most) {
    // Shares one set with ReportUnreadable, so a key gets a single line of either sort until it is
    // rewritten or deleted.
    if (!Reported().insert(key).second) return;
    std::fprintf(stderr, "preferences: \"%s\" holds %d, outside %d to %d; using %d (stored value kept)\n", key.c_str(), value,
                 least, most, std::clamp(value, least, most));
}

void CPlayerPrefs::ReportUnreadable(const std::string& key) {
    if (!Reported().insert(key).second) return;
    std::fprintf(stderr, "preferences: the value of \"%s\" does not decipher or parse; using its default (stored value kept)\n",
                 key.c_str());
}

std::optional<std::string> CPlayerPrefs::Decipher(const std::string& key, const std::string& stored) {
    return PrefsCipher::Decipher(key, GetSalt(), stored);
}

void CPlayerPrefs::WriteText(const std::string& key, const std::string& text) {
    if (_useRijndael)
        engine::Store().SetString(key, PrefsCipher::Encipher(key, GetSalt(), text));
    else
        engine::Store().SetString(key, text);
    Forget(key);
}

// Three outcomes: a text, nullopt with the flag clear for an absent key, and nullopt with the flag
// set for a native number or a text that does not decipher.
std::optional<std::string> CPlayerPrefs::ReadText(const std::string& key, bool& unreadable) {
    unreadable = false;
    auto value = engine::Store().Find(key);
    if (!value) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&*value)) {
        if (!_useRijndael) return std::move(*s);
        if (auto text = Decipher(key, *s)) return text;
    }
    unreadable = true;
    return std::nullopt;
}

// An int has two stored forms: a native int32 with the switch off, enciphered decimal text with it
// on. A string found with the switch off is therefore unreadable, even if it holds digits.
std::optional<int> CPlayerPrefs::ReadInt(const std::string& key, bool& unreadable) {
    unreadable = false;
    if (!_useRijndael) {
        auto value = engine::Store().Find(key);
        if (!value) return std::nullopt;
        if (auto* i = std::get_if<int32_t>(&*value)) return *i;
        unreadable = true;
        return std::nullopt;
    }
    auto text = ReadText(key, unreadable);
    if (!text) return std::nullopt;
    auto v = Parse<int>(*text);
    if (!v) unreadable = true;
    return v;
}

void CPlayerPrefs::SetInt(const std::string& key, int val) {
    if (_useRijndael) {
        WriteText(key, std::to_string(val));
    } else {
        engine::Store().SetInt(key, val);
        Forget(key);
    }
}

void CPlayerPrefs::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
void CPlayerPrefs::SetString(const std::string& key, const std::string& val) { WriteText(key, val); }
// Longs and floats are stored as text in both switch positions, so their getters use ReadText and
// not ReadInt.
void CPlayerPrefs::SetLong(const std::string& key, int64_t val) { SetString(key, std::to_string(val)); }
void CPlayerPrefs::SetFloat(const std::string& key, float val) { SetString(key, ToText(val)); }

// Skips WriteText and with it the cipher, whatever the switch says; GetDouble reads the store
// directly to match.
void CPlayerPrefs::SetDouble(const std::string& key, double value) {
    engine::Store().SetString(key, DoubleToString(value));
    Forget(key);
}

int CPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    bool bad;
    if (auto v = ReadInt(key, bad)) return *v;
    if (bad) ReportUnreadable(key);
    return defaultValue;
}

// The default passes the same check, so one outside the range is clamped and logged too. For 0 to
// 3, a stored 7 answers 3. Needs least <= most, as std::clamp demands.
int CPlayerPrefs::GetInt(const std::string& key, int defaultValue, int least, int most) {
    const int v = GetInt(key, defaultValue);
    if (v >= least && v <= most) return v;
    ReportOutOfRange(key, v, least, most);
    return std::clamp(v, least, most);
}

bool CPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    bool bad;
    // A readable 2 is false, not the default.
    if (auto v = ReadInt(key, bad)) return *v == 1;
    if (bad) ReportUnreadable(key);
    return defaultValue;
}

std::string CPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    bool bad;
    if (auto v = ReadText(key, bad)) return std::move(*v);
    if (bad) ReportUnreadable(key);
    return defaultValue;
}

int64_t CPlayerPrefs::GetLong(const std::string& key, int64_t defaultValue) {
    bool bad;
    auto text = ReadText(key, bad);
    if (text) {
        if (auto v = Parse<int64_t>(*text)) return *v;
        bad = true;
    }
    if (bad) ReportUnreadable(key);
    return defaultValue;
}

float CPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    bool bad;
    auto text = ReadText(key, bad);
    if (text) {
        if (auto v = Parse<float>(*text)) return *v;
        bad = true;
    }
    if (bad) ReportUnreadable(key);
    return defaultValue;
}

double CPlayerPrefs::GetDouble(const std::string& key, double defaultValue) {
    auto value = engine::Store().Find(key);
    if (!value) return defaultValue;
    if (auto* s = std::get_if<std::string>(&*value)) {
        // An empty string counts as zero, not as damage, just as in StringToDouble.
        if (s->empty()) return 0.0;
        if (auto v = Parse<double>(*s)) return *v;
    }
    ReportUnreadable(key);
    return defaultValue;
}

std::string CPlayerPrefs::DoubleToString(double value) {
    // Shortest round-trip digits; plain notation for everyday magnitudes (timestamps read as
    // "1700000000", not "1.7e+09"), exponent notation for the very small and very large.
    double a = std::fabs(value);
    // Zero needs its own test because it lies below 1e-7. 0.5 gets the fixed form and 1e21 the
    // scientific one; NaN and infinity fail the comparisons and end up scientific too.
    return engine::FormatDouble(value, (a == 0 || (a >= 1e-7 && a < 1e21)) ? engine::NumberForm::Fixed
                                                                            : engine::NumberForm::Scientific);
}

double CPlayerPrefs::StringToDouble(const std::string& text) {
    if (text.empty()) return 0.0;
    if (auto v = Parse<double>(text)) return *v;
    throw std::invalid_argument("\"" + text + "\" is not the text of a double");
}
