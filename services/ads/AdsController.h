#pragma once
// The ads manager: the game's one door to the advertising service. It keeps the small banner
// (adaptive full width, bottom), the large banner (320 x 100, centre), the current interstitial
// (replaced by a new one after each show) and the service's rewarded video, builds every request
// and logs each service event. When ads appear is decided elsewhere (CUtilsAds); this class only
// does what it is asked.
#include <memory>
#include <string>
#include <vector>

#include "services/Event.h"
#include "services/ServiceSettings.h"
#include "services/ads/AdService.h"

class AdsController {
public:
    /// The ads manager, created with its service (house ads unless Install chose another) and
    /// started on first use.
    static AdsController& Get();
    /// The manager if one is running, never creating one: for code that only lets go of it
    /// (an unsubscribe), which may run while scenes are torn down at exit. Null after exit's
    /// teardown of the manager.
    static AdsController* Existing();
    /// Replaces the manager with a new one over `service`; null brings back the house ads.
    static void Install(std::unique_ptr<AdService> service);

    AdsController(std::unique_ptr<AdService> service, AdSettings ids);
    ~AdsController();
    AdsController(const AdsController&) = delete;
    AdsController& operator=(const AdsController&) = delete;

    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<BannerView> bannerBig;
    std::unique_ptr<InterstitialAd> interstitial;
    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    /// Screen height / width to two decimals, taken at start.
    float aspect = 0;

    /// Requests both banners, an interstitial and a rewarded video.
    void Start();
    void RequestBanner();
    void RequestBannerBig();
    void RequestInterstitial();
    void LoadInterstitial() { RequestInterstitial(); }
    void InitRewardedVideo();
    void RequestRewardBasedVideo();

    void ShowBanner();
    void HideBanner();
    void ShowBannerBig();
    void HideBannerBig();
    bool isHasBanner() const { return bannerView != nullptr; }
    bool isHasBannerBig() const { return bannerBig != nullptr; }
    /// A loaded interstitial is shown and a new one requested at once; otherwise nothing.
    void ShowInterstitial();
    bool IsRewardedVideoLoaded() const;
    /// Shows a loaded video; otherwise logs "Reward based video ad is not ready yet".
    void ShowRewardBasedVideo();

    /// Test devices, keyword "game", not child-directed, "color_bg" = "9B30FF".
    AdRequest CreateAdRequest() const;

    /// The service's rewarded event: a video ran to its end (amount of the reward).
    Event<int> onRewarded;
    /// Raised when a video card closes, rewarded or not.
    Event<> onVideoClosed;

    /// The calls and service events, newest last (the first 1024), for tests and --verbose.
    std::vector<std::string> calls;
    static inline bool echo = true;

private:
    void Log(const std::string& line);
    void AttachBanner(BannerView& b);
    void AttachInterstitial(InterstitialAd& i);

    std::unique_ptr<AdService> service_;
    AdSettings ids_;
    // A shown interstitial stays alive until the next show: its card is still on screen after
    // the replacement has been requested.
    std::unique_ptr<InterstitialAd> shownInterstitial_;
};
