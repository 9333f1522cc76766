#pragma once
// The outside services' settings from data/services.json: ad unit ids, the house-ad and test-store
// behaviour, the product catalogue, analytics and the configuration server. A missing or broken
// section keeps its defaults and says so once on stderr.
#include <string>
#include <vector>

#include "meta/progress/IAPItem.h"

struct AdSettings {
    std::string smallBannerUnitId;
    std::string bigBannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string testDeviceId;  // 32 hex digits
};

struct HouseAdSettings {
    float loadSeconds = 0.5f;
    /// Every load fails, so each "not loaded" path can be seen.
    bool failLoads = false;
    float interstitialCloseDelay = 2;
    float videoSeconds = 5;
};

struct ProductSetting {
    IAPItem item;
    std::string price;  // as the store shows it
    bool removesAds = false;
};

struct StoreSettings {
    /// The test store refuses to initialise, so the "not initialised" path can be seen.
    bool failInit = false;
    std::vector<ProductSetting> products;
};

struct AnalyticsSettings {
    bool enabled = true;
    long maxBytes = 256 * 1024;  // per file
    int keepFiles = 2;           // the current file and older ones
};

struct ConfigServerSettings {
    /// Empty: the game never touches the network. Otherwise an https:// root.
    std::string serverRoot;
    std::string apiVersion = "1";
    int timeoutSeconds = 5;
    /// A certificate bundle to trust instead of the system's (a test server's own certificate).
    std::string caFile;
};

struct ServiceSettings {
    AdSettings ads;
    HouseAdSettings houseAds;
    StoreSettings store;
    AnalyticsSettings analytics;
    ConfigServerSettings config;

    /// Reads data/services.json once; later calls answer the same record.
    static const ServiceSettings& Get();
    /// Replaces the record (tests); Reload() reads the file again.
    static void Set(const ServiceSettings& s);
    static void Reload();
    /// Parses the JSON text; unknown fields are ignored, a wrong type keeps the default and adds
    /// a line to `problems`.
    static ServiceSettings Parse(const std::string& text, std::vector<std::string>& problems);
};
