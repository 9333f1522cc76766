#pragma once
// The local advertising service: the game's own promotions drawn on its canvas. Loads are real
// (nothing is loaded until the load has finished, each load gives one show) and take
// `loadSeconds` of game time; with `failLoads` every load fails, as with no network or no fill.
//   banner        a strip in its place (full width at the bottom, or 320 x 100 in the centre)
//   interstitial  a full-screen card whose close button appears after `interstitialCloseDelay`
//   video         a full-screen card counting `videoSeconds` down; the reward is raised only
//                 when it reaches zero, never when the card is closed early
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "services/ServiceSettings.h"
#include "services/ads/AdService.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class HouseAdService final : public AdService {
public:
    explicit HouseAdService(HouseAdSettings settings);
    HouseAdService() : HouseAdService(ServiceSettings::Get().houseAds) {}
    ~HouseAdService() override;

    std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;
    void Attach() override { EnsureTicker(); }

    HouseAdSettings settings;
    /// The reward a finished video reports.
    static constexpr int REWARD_AMOUNT = 6;

    /// One step of every pending load (the overlay runs it each frame).
    void Tick();

    /// A finishing or cancelling load; the ads register themselves.
    struct Loadable {
        virtual ~Loadable() = default;
        virtual void FinishLoad(bool ok, const std::string& message) = 0;
        float remaining = -1;  // seconds until the pending load finishes; < 0 when none
        std::string unitId;
    };
    void Register(Loadable* l);
    void Unregister(Loadable* l);
    /// Starts a load of `l` (the overlay is made ready so that it is stepped).
    void StartLoad(Loadable& l);
    /// The promotion a new view shows: the next in turn.
    int NextPromotion();

private:
    void EnsureTicker();
    std::vector<Loadable*> live_;
    std::unique_ptr<RewardBasedVideoAd> video_;
    engine::Ref<engine::GameObject> ticker_;
    int promotion_ = 0;
};
