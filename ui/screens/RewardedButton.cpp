/*
 * Offers a rewarded video and pays for it when it finishes. OnClick records the clicked button in
 * Playing and asks AdsController to show the video; the reward event then reaches each subscribed
 * button, and the recorded one passes it to its virtual OnRewarded. CreditVideoReward stamps the
 * action time, from which SecondsToWait works out the cool-down that Update shows on the button
 * and caption.
 */
#include "ui/screens/RewardedButton.h"

#include <cmath>

#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/progress/CurrencyController.h"
#include "meta/progress/PersistedKeys.h"
#include "services/CExtension.h"
#include "services/CUtilsPrefs.h"
#include "services/Toast.h"
#include "services/ads/AdsController.h"
#include "services/config/RemoteConfig.h"
#include "ui/screens/MyButton.h"
#include "ui/screens/VideoBack.h"

namespace {
// The button whose click played the video showing now: it alone takes the reward.
engine::Ref<RewardedButton>& Playing() {
    static engine::Ref<RewardedButton> b;
    return b;
}
}  // namespace

// The cool-down is stored under the action's time key, the one the key table names.
static_assert(PersistedKeys::REWARDED_VIDEO_TIME.head.size() ==
                  std::string_view(RewardedButton::ACTION_NAME).size() + PersistedKeys::ACTION_TIME.tail.size() &&
              PersistedKeys::REWARDED_VIDEO_TIME.head.starts_with(RewardedButton::ACTION_NAME) &&
              PersistedKeys::REWARDED_VIDEO_TIME.head.ends_with(PersistedKeys::ACTION_TIME.tail));

// Each class fills its own static `instance`; the map's override replaces this one, so a map
// button does not register itself here.
void RewardedButton::Awake() { instance = engine::Ref<RewardedButton>(this); }

void RewardedButton::Start() {
    rewardHandle_ = AdsController::Get().onRewarded.Subscribe([this](int amount) {
        if (Playing().get() != this) return;
        // Cleared before paying, so a second event without a new click pays nothing.
        Playing() = {};
        OnRewarded(amount);
    });
    // Called for its side effect: when the cool-down is over and no video is loaded, it starts a
    // load ahead of the first click.
    if (IsActionAvailable()) IsAdAvailable();
}

void RewardedButton::OnDestroy() {
    // Unsubscribing needs no manager: one gone (or never made) holds no subscription of ours.
    if (AdsController* ads = AdsController::Existing()) ads->onRewarded.Unsubscribe(rewardHandle_);
}


void RewardedButton::Update() {
    if (!button && !caption) return;
    const int wait = SecondsToWait();
    const bool ready = wait == 0 && AdsController::Get().IsRewardedVideoLoaded();
    if (auto* b = button.get()) b->interactable = ready;
    if (auto* t = caption.get()) {
        // Shows the countdown while waiting and "+6" otherwise, even when no video is loaded; in
        // that case only the greyed button tells the player.
        const std::string text = wait > 0 ? CExtension::FormatTimeText("", wait) : "+" + std::to_string(REWARD);
        if (t->text != text) t->text = text;
    }
}

void RewardedButton::OnClick() {
    // Read once before the show call, so the mark and the toast rest on the same answer. With
    // nothing loaded, the previous mark is left as it was.
    const bool loaded = AdsController::Get().IsRewardedVideoLoaded();
    if (loaded) Playing() = engine::Ref<RewardedButton>(this);
    AdsController::Get().ShowRewardBasedVideo();  // logs it when none is ready
    if (!loaded && Toast::instance) Toast::instance->ShowMessage(NOT_READY, 1.5f);
    PlayButtonSound();
}

bool RewardedButton::IsActionAvailable() const {
    return CUtils::IsActionAvailable(ACTION_NAME, RemoteConfig::Current().rewardedVideoPeriod, true);
}

int RewardedButton::SecondsToWait() const {
    if (IsActionAvailable()) return 0;
    // Elapsed time is cut to whole seconds, so a started second still counts as left: with a
    // period of 60 and 12.7 seconds gone, 60 - 12 leaves 48.
    const double left = RemoteConfig::Current().rewardedVideoPeriod - std::trunc(CUtils::GetActionDeltaTime(ACTION_NAME));
    return left > 0 ? int(left) : 0;
}

bool RewardedButton::IsAdAvailable() {
    if (AdsController::Get().IsRewardedVideoLoaded()) return true;
    AdsController::Get().RequestRewardBasedVideo();
    return false;
}

bool RewardedButton::IsAvailableToShow() { return IsActionAvailable() && IsAdAvailable(); }

// Restarts the cool-down along with the payment, so the two stay together for both kinds of
// button.
void RewardedButton::CreditVideoReward() {
    CUtils::SetActionTime(ACTION_NAME);
    CurrencyController::CreditBalance(REWARD);
}

void RewardedButton::OnRewarded(int) {
    const auto& k = PersistedKeys::VIDEOCLICK;
    if (engine::Store().GetInt(k.Key(), k.intDefault) == VideoBack::CONTINUE_MARK) {
        // Returns before the credit, so a continue gives no rubies and leaves the cool-down alone.
        VideoBack::OnContinueRewarded();
        return;
    }
    CreditVideoReward();
}

void RewardedButtonmap::Awake() { instance = engine::Ref<RewardedButtonmap>(this); }

// Pays without looking at the continue mark, which only the play scene's button honours.
void RewardedButtonmap::OnRewarded(int) { CreditVideoReward(); }
