/*
 * Keeps one process-wide configuration and promotion list, filled on first use and replaced only
 * by texts that parse. Reload layers the cached record over the shipped one; the Apply functions
 * parse a new text, cache it and then swap it in. A download runs on a worker that returns plain
 * results through a future, and PollFetch passes them to the Apply functions on the calling
 * thread. The state has no lock, so everything except the two HTTP requests belongs on one thread.
 */
#include "services/config/RemoteConfig.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/DataDir.h"
#include "engine/core/Log.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"
#include "services/ServiceSettings.h"
#include "services/config/HttpsFetch.h"

namespace {

struct State {
    bool loaded = false;
    GameConfig config;
    std::vector<Promotion> promotions;
};

State& S() {
    static State s;
    return s;
}

struct Download {
    FetchResult config, promotions;
};

// Holds a valid future from StartFetch until PollFetch takes the result, so Fetching() stays true
// for a finished download that nobody has polled yet.
std::future<Download>& Pending() {
    static std::future<Download> f;
    return f;
}

std::string ApiVersion() { return ServiceSettings::Get().config.apiVersion; }

// The cached texts are native strings: the store's encryption is switched off around them.
std::optional<std::string> ReadCache(const PersistedKey& k) {
    // The encryption switch is shared by the whole store, so the earlier setting is remembered and
    // put back instead of simply being turned on again.
    const bool was = CPlayerPrefs::IsUsingRijndael();
    CPlayerPrefs::useRijndael(false);
    const std::string key = k.For(ApiVersion());
    std::optional<std::string> text;
    // Tells a missing record from a stored empty text; the latter is returned and left to the
    // parser to judge.
    if (CPlayerPrefs::HasKey(key)) text = CPlayerPrefs::GetString(key);
    CPlayerPrefs::useRijndael(was);
    return text;
}

void WriteCache(const PersistedKey& k, const std::string& text) {
    const bool was = CPlayerPrefs::IsUsingRijndael();
    CPlayerPrefs::useRijndael(false);
    CPlayerPrefs::SetString(k.For(ApiVersion()), text);
    CPlayerPrefs::useRijndael(was);
    CPlayerPrefs::Save();
}

// The shipped record, then the cached one over it when it is valid.
template <class T, class Parse>
T LoadRecord(const char* shippedFile, const PersistedKey& cacheKey, Parse parse) {
    // Each assignment happens only after parse has returned, so a throwing parse leaves the
    // previous layer whole: T's defaults under the shipped record, and that record under the
    // cached one. Neither failure reaches the caller.
    T value{};
    const std::string path = engine::DataPath(shippedFile);
    try {
        value = parse(engine::ReadTextFile(path));
    } catch (const std::exception& e) {
        std::cerr << path << ": " << e.what() << "; using the built-in defaults.\n";
    }
    if (auto cached = ReadCache(cacheKey)) {
        try {
            value = parse(*cached);
        } catch (const std::exception& e) {
            std::cerr << "cached " << cacheKey.For(ApiVersion()) << ": " << e.what() << "; using " << path << ".\n";
        }
    }
    return value;
}

void EnsureLoaded() {
    if (!S().loaded) RemoteConfig::Reload();
}

// An absent or null count passes as 0, and both ends of the range are allowed: with max 1000, 1000
// passes and 1001 throws. A value that is no number makes get<int> throw.
int CheckedCount(const nlohmann::json& root, const char* key, int max) {
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) return 0;
    const int v = it->get<int>();
    if (v < 0 || v > max)
        throw std::runtime_error(std::string("game config: field \"") + key + "\" is " + std::to_string(v) +
                                 ", outside 0.." + std::to_string(max));
    return v;
}

// A missing optional field becomes an empty string. A null value counts as present here, so it is
// rejected as not being a string, unlike in CheckedCount.
std::string CheckedString(const nlohmann::json& e, const char* key, bool required) {
    auto it = e.find(key);
    if (it == e.end()) {
        if (required) throw std::runtime_error(std::string("promotion: missing \"") + key + "\"");
        return {};
    }
    if (!it->is_string()) throw std::runtime_error(std::string("promotion: \"") + key + "\" must be a string");
    std::string s = it->get<std::string>();
    if (required && s.empty()) throw std::runtime_error(std::string("promotion: \"") + key + "\" is empty");
    if (s.size() > 200) throw std::runtime_error(std::string("promotion: \"") + key + "\" is longer than 200 characters");
    return s;
}

}  // namespace

GameConfig RemoteConfig::ParseConfig(const std::string& text) {
    GameConfig c = GameConfig::FromJson(text);  // throws on bad JSON and wrong types
    const auto root = nlohmann::json::parse(text);
    if (!root.contains("rewardedVideoPeriod")) throw std::runtime_error("game config: no \"rewardedVideoPeriod\"");
    constexpr int DAY = 24 * 60 * 60;
    // The returned counts are dropped; these calls are made for the exceptions they throw, while
    // the values in use come from FromJson.
    CheckedCount(root, "rewardedVideoPeriod", DAY);
    CheckedCount(root, "adPeriod", DAY);
    CheckedCount(root, "rewardedVideoAmount", 1000);
    return c;
}

std::vector<Promotion> RemoteConfig::ParsePromotions(const std::string& text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(std::string("promotions: not valid JSON: ") + e.what());
    }
    if (!root.is_array()) throw std::runtime_error("promotions: must be a JSON array");
    if (root.size() > 20) throw std::runtime_error("promotions: more than 20 entries");
    // One bad entry throws away the whole list, so callers never see a partly read one.
    std::vector<Promotion> out;
    for (const auto& e : root) {
        if (!e.is_object()) throw std::runtime_error("promotions: every entry must be an object");
        out.push_back({CheckedString(e, "package", true), CheckedString(e, "name", true), CheckedString(e, "message", false)});
    }
    return out;
}

void RemoteConfig::Reload() {
    S().config = LoadRecord<GameConfig>("game_config.json", PersistedKeys::GAME_CONFIG, ParseConfig);
    S().promotions = LoadRecord<std::vector<Promotion>>("promote.json", PersistedKeys::PROMOTES, ParsePromotions);
    S().loaded = true;
}

const GameConfig& RemoteConfig::Current() {
    EnsureLoaded();
    return S().config;
}

const std::vector<Promotion>& RemoteConfig::Promotions() {
    EnsureLoaded();
    return S().promotions;
}

bool RemoteConfig::ApplyConfigText(const std::string& text, std::string& error) {
    try {
        // Parsing comes first so that a bad text touches neither cache nor state. Loading before
        // the assignment sets the loaded flag; without it the next Current() would run Reload over
        // the value just applied.
        GameConfig c = ParseConfig(text);
        EnsureLoaded();
        WriteCache(PersistedKeys::GAME_CONFIG, text);
        S().config = c;
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool RemoteConfig::ApplyPromotionsText(const std::string& text, std::string& error) {
    try {
        auto p = ParsePromotions(text);
        EnsureLoaded();
        WriteCache(PersistedKeys::PROMOTES, text);
        S().promotions = std::move(p);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool RemoteConfig::StartFetch() {
    const ConfigServerSettings s = ServiceSettings::Get().config;
    if (s.serverRoot.empty() || Fetching()) return false;
    std::string root = s.serverRoot;
    while (!root.empty() && root.back() == '/') root.pop_back();
    const std::string base = root + "/" + s.apiVersion;
    FetchOptions o;
    // The lower bound matters because curl takes a timeout of 0 as no limit: 0 becomes 1 and 90
    // becomes 30.
    o.timeoutSeconds = std::clamp(s.timeoutSeconds, 1, 30);
    o.caFile = s.caFile;
    // The worker gets copies of the address and options and touches no shared state. Its two
    // requests run one after the other, so the limits add up.
    Pending() = std::async(std::launch::async, [base, o] {
        return Download{HttpsGet(base + "/config.txt", o), HttpsGet(base + "/promote.txt", o)};
    });
    return true;
}

bool RemoteConfig::Fetching() { return Pending().valid(); }

void RemoteConfig::WaitForFetch() {
    if (Pending().valid()) Pending().wait();
}

bool RemoteConfig::PollFetch() {
    auto& f = Pending();
    // A wait of zero seconds only asks for the state, so the frame loop is never held up.
    if (!f.valid() || f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // get() leaves the future invalid, which is what lets StartFetch run again.
    const Download d = f.get();
    auto take = [](const FetchResult& r, bool (*apply)(const std::string&, std::string&), const char* what) {
        std::string error = r.error;
        if (r.ok && apply(r.body, error)) {
            engine::DebugLog(std::string("[config] ") + what + " downloaded and cached");
            return;
        }
        std::cerr << "glimmerpop: " << what << " not updated (" << error << "); keeping the one in use.\n";
    };
    // The two texts are judged separately, so a rejected promotion list does not hold back a good
    // configuration. The result is true even when both were refused.
    take(d.config, &ApplyConfigText, "game configuration");
    take(d.promotions, &ApplyPromotionsText, "promotion list");
    return true;
}
