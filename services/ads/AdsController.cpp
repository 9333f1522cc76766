#include "services/ads/AdsController.h"
#include "engine/core/Log.h"

#include <cstdio>

namespace {
std::unique_ptr<AdsController>& Slot() {
    static std::unique_ptr<AdsController> ads;
    return ads;
}
}  // namespace

AdsController& AdsController::Get() {
    auto& s = Slot();
    if (!s) s = std::make_unique<LocalAdsController>();
    return *s;
}

void AdsController::Install(std::unique_ptr<AdsController> ads) { Slot() = std::move(ads); }

void LocalAdsController::Log(const std::string& line) {
    if (calls.size() < 1024) calls.push_back(line);
    if (echo) engine::DebugLog("[ads] " + line);
}
