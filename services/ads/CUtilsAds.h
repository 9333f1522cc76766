#pragma once
namespace CUtils {
/// The small banner, unless the player bought something or earned ad removal.
void ShowBannerAd();
void CloseBannerAd();
/// Shows an interstitial unless interstitials are switched off ("Noads_active" = 5).
void ShowInterstitialAd();
}  // namespace CUtils
