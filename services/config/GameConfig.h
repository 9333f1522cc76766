#pragma once
// The remote game configuration. Only rewardedVideoPeriod steers play; the rest is carried as is.
#include <string>

struct AdsConfig {
    std::string androidInterstitial;
    std::string iosInterstitial;
    std::string androidBanner;
    std::string iosBanner;
    std::string androidRewarded;
    std::string iosRewarded;
};

struct GameConfig {
    AdsConfig adsConfig;
    int adPeriod = 0;
    int rewardedVideoPeriod = 0;
    int rewardedVideoAmount = 0;
    std::string androidPackageID;
    std::string iosAppID;
    std::string macAppID;
    std::string facebookPageID;

    /// Reads the JSON object whose keys are the field names; absent keys keep their defaults.
    /// Throws std::runtime_error naming the field when a value has the wrong type.
    static GameConfig FromJson(const std::string& text);
};
