#pragma once
// The continue offer after the fifth ball fell into the hole: a rewarded video or 6 rubies buy a
// backward push of every chain; giving up loses the level.
#include "ui/screens/YesNoDialog.h"

class VideoBack : public YesNoDialog {
public:
    static constexpr int CONTINUE_PRICE = 6;
    /// "videoclick" while the pending rewarded video is a continue.
    static constexpr int CONTINUE_MARK = 3;
    /// The last one created.
    static inline engine::Ref<VideoBack> instance;

    void Awake() override;
    void Start() override;

    void WatchVideo();
    void RubiesClick();
    /// Gives up: the level is lost.
    void DongOver();
    void ReplayClick();
    void CloseDialog();
    void MenuClick() {}
    void OnToggleChanged();
    /// As the give-up button: the offer declined. Closing it alone left the chain stopped at
    /// the hole with no way on.
    void OnBackKey() override { DongOver(); }

    /// The reward of a continue video (RewardedButton calls it): close the offer, resume, push
    /// the chains back.
    static void OnContinueRewarded();
};
