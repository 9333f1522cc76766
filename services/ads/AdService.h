#pragma once
// The advertising service as a platform provides it: banners, interstitials and the shared
// rewarded-video object, each loading asynchronously and reporting through events on the main
// thread. A phone build implements this over the real SDK; HouseAdService draws the game's own
// promotions on its canvas.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/Event.h"

struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    bool tagForChildDirectedTreatment = false;
    std::map<std::string, std::string> extras;
    /// The emulator's test-device marker.
    static constexpr const char SIMULATOR[] = "SIMULATOR";
};

/// Banner size in density-independent pixels; width 0 is the adaptive full width.
struct AdSize {
    int width = 0;
    int height = 0;
    static AdSize AdaptiveFullWidth() { return {0, 50}; }
};

enum class AdPosition { Bottom, Center };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsVisible() const = 0;

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;
};

/// One interstitial: loads once, shows once.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;
};

/// The service's one rewarded-video object: each load gives one show.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    struct Reward {
        std::string type;
        double amount = 0;
    };
    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdStarted;
    Event<> OnAdClosed;
    /// Raised only when the video ran to its end, before OnAdClosed.
    Event<Reward> OnAdRewarded;
    Event<> OnAdLeavingApplication;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    /// Called before every request and show: a service that draws in the running scene gets
    /// ready to (a scene may have replaced the one it drew in).
    virtual void Attach() {}
};
