#pragma once
// The outside services for tests: house ads with loads that fail unless asked otherwise, a
// test store, quiet logs, and a count of the ads manager's calls.
#include <algorithm>
#include <memory>
#include <string>

#include "services/ads/AdsController.h"
#include "services/ads/HouseAdService.h"
#include "services/ads/Purchaser.h"
#include "services/ads/TestStore.h"

inline AdsController& InstallTestAds(bool loadsSucceed = false, float loadSeconds = 0.1f) {
    AdsController::echo = false;
    HouseAdSettings s;
    s.failLoads = !loadsSucceed;
    s.loadSeconds = loadSeconds;
    s.interstitialCloseDelay = 1;
    s.videoSeconds = 3;
    AdsController::Install(std::make_unique<HouseAdService>(s));
    return AdsController::Get();
}

inline Purchaser& InstallTestStore(bool failInit = false) {
    Purchaser::echo = false;
    Purchaser::Install(std::make_unique<TestStore>(failInit));
    return Purchaser::Get();
}

/// Calls of the ads manager whose log line starts with `prefix`.
inline int AdsCalls(const std::string& prefix) {
    const auto& c = AdsController::Get().calls;
    return int(std::count_if(c.begin(), c.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}
