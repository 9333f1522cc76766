#include "services/config/GameConfig.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

template <class T>
void Read(const nlohmann::json& obj, const char* key, T& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    bool ok = std::is_same_v<T, std::string> ? it->is_string() : it->is_number_integer();
    if (!ok) throw std::runtime_error(std::string("game config: field \"") + key + "\" has the wrong type: " + it->dump());
    out = it->get<T>();
}

}  // namespace

GameConfig GameConfig::FromJson(const std::string& text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(std::string("game config: not valid JSON: ") + e.what());
    }
    if (!root.is_object()) throw std::runtime_error("game config: must be a JSON object");
    GameConfig c;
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
