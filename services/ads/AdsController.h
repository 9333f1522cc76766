#pragma once
// The advertising service as the game calls it: two banners, interstitials and rewarded videos.
// The game only asks; an adapter decides what the outside service does. Until the real adapter
// is installed, LocalAdsController answers "not loaded" to everything and logs each call.
#include <memory>
#include <string>
#include <vector>

#include "services/Event.h"

class AdsController {
public:
    virtual ~AdsController() = default;

    /// The installed adapter (a LocalAdsController until Install chooses another).
    static AdsController& Get();
    /// Replaces the adapter; null puts a fresh LocalAdsController back.
    static void Install(std::unique_ptr<AdsController> ads);

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowBannerBig() = 0;
    virtual void HideBannerBig() = 0;
    virtual bool isHasBanner() const = 0;
    virtual bool isHasBannerBig() const = 0;
    /// Shows the loaded interstitial, if any, and starts loading the next.
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    virtual void RequestRewardBasedVideo() = 0;
    /// Shows a loaded rewarded video; otherwise logs that none is ready.
    virtual void ShowRewardBasedVideo() = 0;

    /// Raised when a rewarded video has been watched to its end, with the reward amount.
    Event<int> onRewarded;
};

/// The stand-in adapter: nothing ever loads. Every call is recorded (tests read `calls`) and
/// written to the debug log.
class LocalAdsController final : public AdsController {
public:
    void ShowBanner() override { Log("ShowBanner"); }
    void HideBanner() override { Log("HideBanner"); }
    void ShowBannerBig() override { Log("ShowBannerBig"); }
    void HideBannerBig() override { Log("HideBannerBig"); }
    bool isHasBanner() const override { return false; }
    bool isHasBannerBig() const override { return false; }
    void ShowInterstitial() override { Log("ShowInterstitial: not loaded"); }
    bool IsRewardedVideoLoaded() const override { return false; }
    void RequestRewardBasedVideo() override { Log("RequestRewardBasedVideo: not loaded"); }
    void ShowRewardBasedVideo() override { Log("Reward based video ad is not ready yet"); }

    std::vector<std::string> calls;
    /// Off in tests that would otherwise flood the output.
    static inline bool echo = true;

private:
    void Log(const std::string& line);
};
