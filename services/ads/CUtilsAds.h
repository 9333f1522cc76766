#pragma once
// When ads appear: each rule lives here once and every screen asks through these calls.
namespace CUtils {

/// Interstitials are switched off ("Noads_active" = 5, set by the no-ads product).
bool IsNoAdsActive();
void SetNoAdsActive();
/// Banners are off for a player who bought anything, earned ad removal or bought no-ads.
bool AreBannersOff();

/// The small banner, unless banners are off.
void ShowBannerAd();
void CloseBannerAd();
/// The large banner of the continue offer, unless banners are off.
void ShowBannerBigAd();
void CloseBannerBigAd();
/// Shows a loaded interstitial unless interstitials are off; a moment without a loaded one
/// passes without an ad.
void ShowInterstitialAd();
/// The interstitial counter of a recurring moment: counts one, and at the `every`-th shows an
/// interstitial and starts again. With interstitials off it only counts.
void CountInterstitialMoment(int& counter, int every);

}  // namespace CUtils
