#pragma once
// The rewarded-video buttons. RewardedButton serves the play scene: the continue offer's video
// button asks it to play, and a finished video marked as a continue ("videoclick" = 3) buys the
// continue; any other finished video credits REWARD rubies. RewardedButtonmap is the map's video
// button: a finished video credits REWARD rubies. A ruby video starts the cool-down of
// GameConfig.rewardedVideoPeriod seconds; the continue is never held back by it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class RewardedButton : public engine::Component {
public:
    static constexpr const char ACTION_NAME[] = "rewarded_video";
    static constexpr int REWARD = 6;
    static inline engine::Ref<RewardedButton> instance;

    /// Optional: the button and its caption, which show when a video can be had.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> caption;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Plays a video (the click sound after); with none loaded, a toast says so. The cool-down
    /// only greys the button out: the continue offer's video is never held back.
    void OnClick();
    /// True on a fresh install, else once rewardedVideoPeriod whole seconds have passed.
    bool IsActionAvailable() const;
    /// True when a video is loaded; otherwise starts a load and answers false.
    bool IsAdAvailable();
    bool IsAvailableToShow();
    /// Whole seconds left of the cool-down (0 when available).
    int SecondsToWait() const;

    static constexpr const char NOT_READY[] = "No video is ready yet. Try again in a moment.";

protected:
    virtual void OnRewarded(int amount);
    void CreditVideoReward();

private:
    uint64_t rewardHandle_ = 0;
};

class RewardedButtonmap : public RewardedButton {
public:
    static inline engine::Ref<RewardedButtonmap> instance;
    void Awake() override;

protected:
    void OnRewarded(int amount) override;
};
