/*
 * Keeps one lazily made manager between the game and an ad service, with ads of each kind
 * requested ahead of time. Start makes the first requests; later ones follow each interstitial
 * show and the closing of an interstitial or video. An interstitial or video is shown only if it
 * has already loaded. Attach runs before requests and shows so that the service can draw in the
 * current scene. Service events are logged, and the video's reward and closing are passed on
 * through the manager's own events.
 */
#include "services/ads/AdsController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "services/ads/HouseAdService.h"

namespace {
// Set once the manager's slot has been destroyed at exit; a plain flag, so it can still be read
// by whatever is torn down after it.
bool slotGone = false;

// The manager is deleted while the slot still exists, and only then is the flag set. From that
// point Existing() answers null without touching the destroyed static.
struct ManagerSlot {
    std::unique_ptr<AdsController> ads;
    ~ManagerSlot() {
        ads.reset();
        slotGone = true;
    }
};

std::unique_ptr<AdsController>& Slot() {
    static ManagerSlot slot;
    return slot.ads;
}
}  // namespace

AdsController* AdsController::Existing() { return slotGone ? nullptr : Slot().get(); }

AdsController& AdsController::Get() {
    auto& s = Slot();
    if (!s) {
        s = std::make_unique<AdsController>(std::make_unique<HouseAdService>(), ServiceSettings::Get().ads);
        // The pointer is stored before Start() runs, so a handler that calls Get() during the
        // first requests finds this manager instead of building a second one.
        s->Start();
    }
    return *s;
}

void AdsController::Install(std::unique_ptr<AdService> service) {
    auto& s = Slot();
    // The old manager goes first, so its ads are gone before the new one requests its own.
    // Subscriptions made on the old manager's events do not carry over.
    s.reset();
    if (!service) return;  // the next Get() brings the house ads
    s = std::make_unique<AdsController>(std::move(service), ServiceSettings::Get().ads);
    s->Start();
}

AdsController::AdsController(std::unique_ptr<AdService> service, AdSettings ids)
    : service_(std::move(service)), ids_(std::move(ids)) {}

AdsController::~AdsController() {
    // The ads belong to the service: they go first.
    bannerView.reset();
    bannerBig.reset();
    interstitial.reset();
    shownInterstitial_.reset();
    // The service owns the video object, so the pointer is only cleared here.
    rewardBasedVideo = nullptr;
    service_.reset();
}

void AdsController::Log(const std::string& line) {
    // Lines after the first 1024 are not stored, but they are still echoed.
    if (calls.size() < 1024) calls.push_back(line);
    if (echo) engine::DebugLog("[ads] " + line);
}

void AdsController::Start() {
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    // A 720 x 1280 screen gives 177.78, rounded to 178, so 1.78. A zero width gives 0 instead of a
    // division by zero.
    aspect = w > 0 ? std::round(h / w * 100) / 100 : 0;
    RequestBanner();
    RequestBannerBig();
    RequestInterstitial();
    // Must precede the first video request, which does nothing while rewardBasedVideo is null.
    InitRewardedVideo();
    RequestRewardBasedVideo();
}

AdRequest AdsController::CreateAdRequest() const {
    AdRequest r;
    r.testDevices = {AdRequest::SIMULATOR, ids_.testDeviceId};
    r.keywords = {"game"};
    r.tagForChildDirectedTreatment = false;
    r.extras["color_bg"] = "9B30FF";
    return r;
}

void AdsController::AttachBanner(BannerView& b) {
    b.OnAdLoaded.Subscribe([this] { Log("HandleAdLoaded event received."); });
    b.OnAdFailedToLoad.Subscribe(
        [this](const std::string& m) { Log("HandleFailedToReceiveAd event received with message: " + m); });
    b.OnAdOpening.Subscribe([this] { Log("HandleAdOpened event received"); });
    b.OnAdClosed.Subscribe([this] { Log("HandleAdClosed event received"); });
    b.OnAdLeavingApplication.Subscribe([this] { Log("HandleAdLeftApplication event received"); });
}

void AdsController::RequestBanner() {
    service_->Attach();
    bannerView = service_->CreateBanner(ids_.smallBannerUnitId, AdSize::AdaptiveFullWidth(), AdPosition::Bottom);
    // Handlers are attached before LoadAd, so a service that reports at once is still heard.
    AttachBanner(*bannerView);
    bannerView->LoadAd(AdRequest{});  // banners take a plain request
    // A requested banner starts hidden and waits for ShowBanner.
    bannerView->Hide();
}

void AdsController::RequestBannerBig() {
    service_->Attach();
    bannerBig = service_->CreateBanner(ids_.bigBannerUnitId, AdSize{320, 100}, AdPosition::Center);
    AttachBanner(*bannerBig);
    bannerBig->LoadAd(AdRequest{});
    bannerBig->Hide();
}

void AdsController::AttachInterstitial(InterstitialAd& i) {
    i.OnAdLoaded.Subscribe([this] { Log("HandleInterstitialLoaded event received."); });
    i.OnAdFailedToLoad.Subscribe(
        [this](const std::string& m) { Log("HandleInterstitialFailedToLoad event received with message: " + m); });
    i.OnAdOpening.Subscribe([this] { Log("HandleInterstitialOpened event received"); });
    // When a shown ad closes, it is held by shownInterstitial_. The new request replaces only
    // `interstitial`, so the ad raising this event is not destroyed in the middle of it.
    i.OnAdClosed.Subscribe([this] {
        Log("HandleInterstitialClosed event received");
        RequestInterstitial();
    });
    i.OnAdLeavingApplication.Subscribe([this] { Log("HandleInterstitialLeftApplication event received"); });
}

void AdsController::RequestInterstitial() {
    service_->Attach();
    interstitial = service_->CreateInterstitial(ids_.interstitialUnitId);
    AttachInterstitial(*interstitial);
    interstitial->LoadAd(CreateAdRequest());
}

void AdsController::InitRewardedVideo() {
    rewardBasedVideo = &service_->RewardBasedVideo();
    auto& v = *rewardBasedVideo;
    v.OnAdLoaded.Subscribe([this] { Log("HandleRewardBasedVideoLoaded event received"); });
    v.OnAdFailedToLoad.Subscribe(
        [this](const std::string& m) { Log("HandleRewardBasedVideoFailedToLoad event received with message: " + m); });
    v.OnAdOpening.Subscribe([this] { Log("HandleRewardBasedVideoOpened event received"); });
    v.OnAdStarted.Subscribe([this] { Log("HandleRewardBasedVideoStarted event received"); });
    v.OnAdClosed.Subscribe([this] {
        Log("HandleRewardBasedVideoClosed event received");
        // The next video is requested before onVideoClosed is raised, so listeners run after the
        // reload has been asked for.
        RequestRewardBasedVideo();
        onVideoClosed.Raise();
    });
    v.OnAdRewarded.Subscribe([this](const RewardBasedVideoAd::Reward& r) {
        char amount[32];
        std::snprintf(amount, sizeof amount, "%g", r.amount);
        Log(std::string("HandleRewardBasedVideoRewarded event received for ") + amount + " " + r.type);
        // The reward is cut to a whole number: 2.9 is raised as 2, while the log line keeps the
        // fraction.
        onRewarded.Raise(int(r.amount));
    });
    v.OnAdLeavingApplication.Subscribe([this] { Log("HandleRewardBasedVideoLeftApplication event received"); });
}

void AdsController::RequestRewardBasedVideo() {
    service_->Attach();
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(CreateAdRequest(), ids_.rewardedUnitId);
}

void AdsController::ShowBanner() {
    Log("ShowBanner");
    service_->Attach();
    if (bannerView) bannerView->Show();
}

void AdsController::HideBanner() {
    Log("HideBanner");
    if (bannerView) bannerView->Hide();
}

void AdsController::ShowBannerBig() {
    Log("ShowBannerBig");
    service_->Attach();
    if (bannerBig) bannerBig->Show();
}

void AdsController::HideBannerBig() {
    Log("HideBannerBig");
    if (bannerBig) bannerBig->Hide();
}

void AdsController::ShowInterstitial() {
    service_->Attach();
    if (!interstitial || !interstitial->IsLoaded()) {
        Log("ShowInterstitial: not loaded");
        return;
    }
    Log("ShowInterstitial");
    interstitial->Show();
    // The shown ad must be moved away before the next request, which assigns to `interstitial` and
    // would otherwise destroy the ad whose card is on screen. The move also destroys the ad kept
    // from the previous show.
    shownInterstitial_ = std::move(interstitial);
    RequestInterstitial();
}

bool AdsController::IsRewardedVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void AdsController::ShowRewardBasedVideo() {
    service_->Attach();
    if (IsRewardedVideoLoaded()) {
        Log("ShowRewardBasedVideo");
        rewardBasedVideo->Show();
    } else {
        Log("Reward based video ad is not ready yet");
    }
}
