#include "services/ads/CUtilsAds.h"

#include "engine/storage/KeyValueStore.h"
#include "services/CUtilsPrefs.h"
#include "services/ads/AdsController.h"

namespace CUtils {
void ShowBannerAd() {
    if (IsBuyItem() || IsAdsRemoved()) return;
    AdsController::Get().ShowBanner();
}
void CloseBannerAd() { AdsController::Get().HideBanner(); }
void ShowInterstitialAd() {
    if (engine::Store().GetInt("Noads_active", 0) == 5) return;
    AdsController::Get().ShowInterstitial();
}
}  // namespace CUtils
