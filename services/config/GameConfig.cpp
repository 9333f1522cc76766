/*
 * Turns JSON text into a GameConfig. FromJson parses the text, requires an object at the top and
 * fills a default-built config field by field through Read. An absent or null key leaves the
 * default in place, while a value Read cannot accept throws, so the caller gets no half-filled
 * config.
 */
#include "services/config/GameConfig.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

// A wrong value as a message shows it: scalars cut short, lists and objects by kind only, so a
// message never copies or recurses into a large value.
std::string Shown(const nlohmann::json& v) {
    if (!v.is_primitive()) return v.is_array() ? "a list" : "an object";
    std::string s = v.dump();
    return s.size() > 60 ? s.substr(0, 60) + "..." : s;
}

template <class T>
void Read(const nlohmann::json& obj, const char* key, T& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    // Any T other than std::string is checked as an integer. A number written as 3.0 is a float to
    // the parser and is refused.
    bool ok = std::is_same_v<T, std::string> ? it->is_string() : it->is_number_integer();
    if (!ok) throw std::runtime_error(std::string("game config: field \"") + key + "\" has the wrong type: " + Shown(*it));
    if constexpr (std::is_same_v<T, int>) {
        // The parser stores non-negative integers as unsigned, and the largest of them would not
        // fit int64_t, so each kind is compared in its own type. 2147483648 fails the first test
        // and -2147483649 the second.
        const bool fits = it->is_number_unsigned() ? it->template get<uint64_t>() <= std::numeric_limits<int>::max()
                                                   : it->template get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                         it->template get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) throw std::runtime_error(std::string("game config: field \"") + key + "\" is out of range: " + Shown(*it));
    }
    out = it->template get<T>();
}

}  // namespace

GameConfig GameConfig::FromJson(const std::string& text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and numbers no double holds.
        std::string why = e.what();
        if (why.size() > 240) why = why.substr(0, 240) + "...";
        throw std::runtime_error("game config: not valid JSON: " + why);
    }
    if (!root.is_object()) throw std::runtime_error("game config: must be a JSON object");
    GameConfig c;
    // If adsConfig is missing or is not an object, the block is skipped and its ids keep their
    // defaults.
    if (auto it = root.find("adsConfig"); it != root.end() && it->is_object()) {
        Read(*it, "androidInterstitial", c.adsConfig.androidInterstitial);
        Read(*it, "iosInterstitial", c.adsConfig.iosInterstitial);
        Read(*it, "androidBanner", c.adsConfig.androidBanner);
        Read(*it, "iosBanner", c.adsConfig.iosBanner);
        Read(*it, "androidRewarded", c.adsConfig.androidRewarded);
        Read(*it, "iosRewarded", c.adsConfig.iosRewarded);
    }
    Read(root, "adPeriod", c.adPeriod);
    Read(root, "rewardedVideoPeriod", c.rewardedVideoPeriod);
    Read(root, "rewardedVideoAmount", c.rewardedVideoAmount);
    Read(root, "androidPackageID", c.androidPackageID);
    Read(root, "iosAppID", c.iosAppID);
    Read(root, "macAppID", c.macAppID);
    Read(root, "facebookPageID", c.facebookPageID);
    return c;
}
