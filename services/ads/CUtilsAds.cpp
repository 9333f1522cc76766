/*
 * Decides whether an ad may appear and passes permitted requests to the ads manager. Closing calls
 * skip the ads-off tests, so a banner already up can still be taken down after ads are switched
 * off.
 */
#include "services/ads/CUtilsAds.h"

#include "engine/storage/KeyValueStore.h"
#include "meta/progress/PersistedKeys.h"
#include "services/CUtilsPrefs.h"
#include "services/ads/AdsController.h"

namespace CUtils {

namespace {
constexpr int NO_ADS_VALUE = 5;
}

bool IsNoAdsActive() {
    const auto& k = PersistedKeys::NOADS_ACTIVE;
    // Only this exact value counts; any other stored number leaves interstitials on.
    return engine::Store().GetInt(k.Key(), k.intDefault) == NO_ADS_VALUE;
}

void SetNoAdsActive() { engine::Store().SetInt(PersistedKeys::NOADS_ACTIVE.Key(), NO_ADS_VALUE); }

bool AreBannersOff() { return IsBuyItem() || IsAdsRemoved() || IsNoAdsActive(); }

void ShowBannerAd() {
    if (!AreBannersOff()) AdsController::Get().ShowBanner();
}

void CloseBannerAd() { AdsController::Get().HideBanner(); }

void ShowBannerBigAd() {
    if (!AreBannersOff()) AdsController::Get().ShowBannerBig();
}

void CloseBannerBigAd() {
    auto& ads = AdsController::Get();
    if (ads.isHasBannerBig()) ads.HideBannerBig();
}

void ShowInterstitialAd() {
    if (!IsNoAdsActive()) AdsController::Get().ShowInterstitial();
}

void CountInterstitialMoment(int& counter, int every) {
    ++counter;
    // With every = 3 and a counter at 0, the third call asks for an ad and resets the counter,
    // even if no interstitial was loaded.
    if (counter == every && !IsNoAdsActive()) {
        AdsController::Get().ShowInterstitial();
        counter = 0;
    }
}

}  // namespace CUtils
