/*
 * Turns the settings file into one record shared by the whole process. Get loads it on first use
 * through Load, which reads the text and passes it to Parse; Parse starts from the defaults and
 * overwrites just the fields it can read. Problems are gathered in a list on the way, and Load
 * prints them, so Parse itself can be called on any text without output.
 */
#include "services/ServiceSettings.h"

#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/DataDir.h"

namespace {

using nlohmann::json;

template <class T>
void Read(const json& obj, const char* key, T& out, std::vector<std::string>& problems) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    try {
        out = it->get<T>();
    } catch (const json::exception&) {
        problems.push_back(std::string("\"") + key + "\" has the wrong type: " + it->dump());
    }
}

// Gives null for a section that is absent or not an object, and the caller then skips its block.
// The pointer refers into root and is valid only while root lives.
const json* Section(const json& root, const char* name) {
    auto it = root.find(name);
    return it != root.end() && it->is_object() ? &*it : nullptr;
}

// Empty until the first Get, Set or Reload. Being a function-local static, it is built on first
// use and does not depend on the start-up order of other files.
std::optional<ServiceSettings>& Slot() {
    static std::optional<ServiceSettings> s;
    return s;
}

ServiceSettings Load() {
    const std::string path = engine::DataPath("services.json");
    std::vector<std::string> problems;
    ServiceSettings s;
    try {
        // Anything thrown here, such as a failed read, leaves s at its defaults, so a missing file
        // does not stop the game.
        s = ServiceSettings::Parse(engine::ReadTextFile(path), problems);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    for (auto& p : problems) std::cerr << path << ": " << p << "; keeping the default.\n";
    return s;
}

}  // namespace

ServiceSettings ServiceSettings::Parse(const std::string& text, std::vector<std::string>& problems) {
    ServiceSettings s;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        problems.push_back(std::string("not valid JSON: ") + e.what());
        // Text that cannot be parsed yields the complete default record, never a half-filled one.
        return s;
    }
    if (!root.is_object()) {
        problems.push_back("must be a JSON object");
        return s;
    }
    if (auto* a = Section(root, "ads")) {
        Read(*a, "smallBannerUnitId", s.ads.smallBannerUnitId, problems);
        Read(*a, "bigBannerUnitId", s.ads.bigBannerUnitId, problems);
        Read(*a, "interstitialUnitId", s.ads.interstitialUnitId, problems);
        Read(*a, "rewardedUnitId", s.ads.rewardedUnitId, problems);
        Read(*a, "testDeviceId", s.ads.testDeviceId, problems);
    }
    if (auto* h = Section(root, "houseAds")) {
        Read(*h, "loadSeconds", s.houseAds.loadSeconds, problems);
        Read(*h, "failLoads", s.houseAds.failLoads, problems);
        Read(*h, "interstitialCloseDelay", s.houseAds.interstitialCloseDelay, problems);
        Read(*h, "videoSeconds", s.houseAds.videoSeconds, problems);
    }
    if (auto* st = Section(root, "store")) {
        Read(*st, "failInit", s.store.failInit, problems);
        if (auto it = st->find("products"); it != st->end() && it->is_array()) {
            for (const json& p : *it) {
                if (!p.is_object()) {
                    problems.push_back("a product must be an object: " + p.dump());
                    // A bad entry is dropped alone; the products after it are still read.
                    continue;
                }
                ProductSetting ps;
                // The type is read as text first, so a missing one passes the checks below
                // unreported.
                std::string type = "Consumable";
                Read(p, "id", ps.item.productID, problems);
                Read(p, "type", type, problems);
                Read(p, "rubies", ps.item.value, problems);
                Read(p, "price", ps.price, problems);
                Read(p, "removesAds", ps.removesAds, problems);
                if (type == "NonConsumable") ps.item.productType = IAPItem::ProductType::NonConsumable;
                else if (type == "Subscription") ps.item.productType = IAPItem::ProductType::Subscription;
                else if (type != "Consumable") problems.push_back("unknown product type \"" + type + "\"");
                // The id is the one field a product cannot do without; the others fall back to
                // their defaults.
                if (ps.item.productID.empty()) {
                    problems.push_back("a product without an id: " + p.dump());
                    continue;
                }
                s.store.products.push_back(ps);
            }
        }
    }
    if (auto* an = Section(root, "analytics")) {
        Read(*an, "enabled", s.analytics.enabled, problems);
        Read(*an, "maxBytes", s.analytics.maxBytes, problems);
        Read(*an, "keepFiles", s.analytics.keepFiles, problems);
        // Values too small are raised silently: maxBytes 500 becomes 1024, and keepFiles 0 becomes
        // 1, which leaves room for the current file.
        if (s.analytics.maxBytes < 1024) s.analytics.maxBytes = 1024;
        if (s.analytics.keepFiles < 1) s.analytics.keepFiles = 1;
    }
    if (auto* c = Section(root, "config")) {
        Read(*c, "serverRoot", s.config.serverRoot, problems);
        Read(*c, "apiVersion", s.config.apiVersion, problems);
        Read(*c, "timeoutSeconds", s.config.timeoutSeconds, problems);
        Read(*c, "caFile", s.config.caFile, problems);
    }
    return s;
}

const ServiceSettings& ServiceSettings::Get() {
    auto& s = Slot();
    if (!s) s = Load();
    return *s;
}

// Once the record exists it is assigned in place, so a reference from Get stays valid and shows
// the new values. References to strings or products inside it may not survive.
void ServiceSettings::Set(const ServiceSettings& s) { Slot() = s; }

void ServiceSettings::Reload() { Slot() = Load(); }
