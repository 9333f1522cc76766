/*
 * Draws the game's own promotions as banners, interstitial cards and a rewarded video card, and
 * imitates the asynchronous loading of an outside ad service. Each ad registers with the service;
 * StartLoad sets its countdown, a Ticker in the scene drives Tick, and Tick ends the countdown
 * with FinishLoad, which raises the loaded or failed event. Shown cards run on their own CardClock
 * and report closing through OnAdClosed. The ads hold a plain reference to the service, so they
 * must be destroyed before it.
 */
#include "services/ads/HouseAdService.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/ServiceOverlay.h"
#include "services/config/RemoteConfig.h"

namespace {

using namespace ServiceOverlay;

// Interface pixels per density-independent pixel: the design width is a 360 dp phone.
constexpr float PX_PER_DP = 2;

// Gives the service, which is not itself a component, a call on each frame update. The callback
// captures the service, so it has to be cleared before the service goes.
struct Ticker : engine::Component {
    std::function<void()> tick;
    void Update() override {
        if (tick) tick();
    }
};

// Promotions are taken in turn: with 3 of them, index 4 gives 4 % 3 = 1, the second. A built-in
// one stands in when the list is empty.
Promotion PromotionAt(int i) {
    const auto& all = RemoteConfig::Promotions();
    if (all.empty()) return {"", "Glimmerpop", "Pop the glowing chains"};
    return all[size_t(i) % all.size()];
}

// Clears the reference as well, so a repeated call does nothing.
void DestroyObject(engine::Ref<engine::GameObject>& o) {
    if (o) o->scene().Destroy(*o);
    o = {};
}

// ---- banners -------------------------------------------------------------------------------

class HouseBanner final : public BannerView, public HouseAdService::Loadable {
public:
    HouseBanner(HouseAdService& svc, std::string unit, AdSize size, AdPosition pos)
        : svc_(svc), size_(size), pos_(pos) {
        unitId = std::move(unit);
        // Registered from construction to destruction, so Tick can count down its load and tell
        // whether the ad still exists.
        svc_.Register(this);
    }
    ~HouseBanner() override {
        svc_.Unregister(this);
        DestroyObject(view_);
    }
    void LoadAd(const AdRequest&) override { svc_.StartLoad(*this); }
    void Show() override {
        // The wish to be visible is remembered, so a banner shown before its load ends appears
        // when FinishLoad calls Refresh.
        visible_ = true;
        Refresh();
    }
    void Hide() override {
        visible_ = false;
        Refresh();
    }
    bool IsLoaded() const override { return loaded_; }
    bool IsVisible() const override { return visible_ && loaded_ && view_; }
    void FinishLoad(bool ok, const std::string& message) override {
        loaded_ = ok;
        if (!ok) {
            OnAdFailedToLoad.Raise(message);
            return;
        }
        OnAdLoaded.Raise();
        Refresh();
    }

private:
    // The strip is active only while the banner is both wanted and loaded. It is built when first
    // needed and then only switched on and off, so it keeps its promotion until view_ is empty and
    // a new one has to be built.
    void Refresh() {
        if (!visible_ || !loaded_) {
            if (view_) view_->SetActive(false);
            return;
        }
        if (!view_) Build();
        if (view_) view_->SetActive(true);
    }
    void Build() {
        engine::GameObject* root = Root();
        // With no overlay to draw in, view_ stays empty and the next Refresh tries again.
        if (!root) return;
        const Promotion p = PromotionAt(svc_.NextPromotion());
        const bool big = pos_ == AdPosition::Center;
        // The 320 x 100 banner becomes 640 x 200 pixels. The bottom one has an adaptive width of
        // 0, so its contents are laid out for 720 instead, at a height of 50 * 2 = 100.
        const float w = big ? size_.width * PX_PER_DP : 720, h = size_.height * PX_PER_DP;
        auto& strip = Node(*root, big ? "bannerBig" : "banner", 0, 0, w, h);
        auto& r = engine::RectTransform::Of(strip);
        if (!big) {
            // Anchored to both bottom corners with no extra width, the strip spans its parent
            // whatever the parent's width, and the pivot makes it rise from the bottom edge.
            r.SetAnchors({0, 0}, {1, 0});
            r.SetPivot({0.5f, 0});
            r.SetSizeDelta({0, h});
            r.SetAnchoredPosition({0, 0});
        }
        auto& bg = strip.AddComponent<engine::Image>();
        bg.sprite = PanelArt(big ? w : 720, h, 0);
        bg.type = engine::Image::Type::Sliced;
        bg.sprite->borderPx = 40;
        bg.raycastTarget = false;
        // The mark is placed from the left edge in proportion to the height: at -360 + 80 = -280
        // for the bottom strip, and at -320 + 160 = -160 for the large banner.
        Picture(strip, MarkArt(h * 1.4f, h * 0.8f), big ? -w / 2 + h * 0.8f : -360 + h * 0.8f, 0, h * 1.4f, h * 0.8f);
        auto& name = Label(strip, p.name, h * 0.5f, h * 0.16f, int(h * 0.3f), w - h * 1.8f);
        name.color = {1, 0.92f, 0.55f, 1};
        auto& msg = Label(strip, p.message, h * 0.5f, -h * 0.2f, int(h * 0.2f), w - h * 1.8f);
        msg.wrap = false;
        auto& tag = Label(strip, "AD", (big ? w : 720) / 2 - 34, h / 2 - 16, 18, 60);
        tag.color = {1, 1, 1, 0.7f};
        view_ = engine::Ref<engine::GameObject>(strip);
    }

    HouseAdService& svc_;
    AdSize size_;
    AdPosition pos_;
    bool loaded_ = false, visible_ = false;
    engine::Ref<engine::GameObject> view_;
};

// ---- full-screen cards ---------------------------------------------------------------------

// The card's clock: counts the shown time on unscaled game time, so a paused board does not
// stop it, and calls `tick` with the seconds since it opened.
struct CardClock : engine::Component {
    std::function<void(float)> tick;
    float shown = 0;
    void Update() override {
        shown += engine::Time::unscaledDeltaTime();
        if (tick) tick(shown);
    }
};

// The end of a card ad's load, told as every such ad tells it.
template <class Ad>
void ReportLoad(Ad& ad, bool ok, const std::string& message) {
    if (ok) ad.OnAdLoaded.Raise();
    else ad.OnAdFailedToLoad.Raise(message);
}

// Takes a shown card down and tells the ad's listener, which may replace the ad: the caller
// touches nothing of it afterwards.
template <class Ad>
void CloseCard(Ad& ad, engine::Ref<engine::GameObject>& card) {
    // An empty reference means the card is already closed. DestroyObject clears it before the
    // event is raised, so closing twice, by button and by back, reports only once.
    if (!card) return;
    DestroyObject(card);
    ad.OnAdClosed.Raise();
}

// Both pointers are null when there was no overlay to draw in, so callers test root before using
// panel.
struct Card {
    engine::GameObject* root = nullptr;
    engine::GameObject* panel = nullptr;
};

Card MakeCard(const std::string& name, const Promotion& p, const std::string& heading) {
    engine::GameObject* overlay = Root();
    if (!overlay) return {};
    auto& root = Node(*overlay, name, 0, 0, 720, 1280);
    Blocker(root, 0.92f);
    auto& panel = Picture(root, PanelArt(620, 860, 0), 0, 0, 620, 860).gameObject();
    auto& h = Label(panel, heading, 0, 370, 30, 560);
    h.color = {1, 1, 1, 0.75f};
    Picture(panel, MarkArt(420, 200), 0, 190, 420, 200);
    auto& n = Label(panel, p.name, 0, 30, 54, 560);
    n.color = {1, 0.92f, 0.55f, 1};
    auto& m = Label(panel, p.message, 0, -60, 32, 520);
    engine::RectTransform::Of(m.gameObject()).SetSize(520, 110);
    return {&root, &panel};
}

// Good for one show: once shown_ is set the ad no longer counts as loaded and ignores LoadAd, so
// another show needs a new object.
class HouseInterstitial final : public InterstitialAd, public HouseAdService::Loadable {
public:
    HouseInterstitial(HouseAdService& svc, std::string unit) : svc_(svc) {
        unitId = std::move(unit);
        svc_.Register(this);
    }
    ~HouseInterstitial() override {
        svc_.Unregister(this);
        DestroyObject(card_);
    }
    void LoadAd(const AdRequest&) override {
        if (!shown_) svc_.StartLoad(*this);
    }
    bool IsLoaded() const override { return loaded_ && !shown_; }
    void Show() override {
        if (!IsLoaded()) return;
        Card c = MakeCard("interstitial", PromotionAt(svc_.NextPromotion()), "Advertisement");
        // Giving up before shown_ is set leaves the ad loaded, so it can be shown later.
        if (!c.root) return;
        shown_ = true;
        card_ = engine::Ref<engine::GameObject>(*c.root);
        auto& wait = Label(*c.panel, "", 0, -250, 30, 500);
        engine::Ref<engine::Text> waitRef(wait);
        auto& close = Button(*c.panel, "close", CloseArt(96), 262, 382, 96, 96, "", [this] { Close(); });
        // The button stays hidden until the close delay has passed; the back action tests the
        // button's active state, so both follow the same rule.
        close.gameObject().SetActive(false);
        engine::Ref<engine::GameObject> closeRef(close.gameObject());
        const float delay = svc_.settings.interstitialCloseDelay;
        MakeModal(*c.root, [this, closeRef] {
            if (closeRef && closeRef->activeSelf()) Close();  // back closes it once it may be closed
        });
        // With a delay of 5 s, t = 3.2 shows ceil(1.8) = 2, and at t = 5 the text empties and the
        // button appears. SetActive is called only when the state changes, not on every frame.
        c.root->AddComponent<CardClock>().tick = [waitRef, closeRef, delay](float t) {
            const bool ready = t >= delay;
            if (closeRef && ready != closeRef->activeSelf()) closeRef->SetActive(ready);
            if (waitRef) waitRef->text = ready ? "" : "You can close this in " + std::to_string(int(std::ceil(delay - t)));
        };
        // Raised last, when the card is complete and the ad already counts as shown.
        OnAdOpening.Raise();
    }
    void FinishLoad(bool ok, const std::string& message) override {
        loaded_ = ok;
        ReportLoad(*this, ok, message);
    }

private:
    void Close() { CloseCard(*this, card_); }  // the listener may replace this object

    HouseAdService& svc_;
    bool loaded_ = false, shown_ = false;
    engine::Ref<engine::GameObject> card_;
};

// One object serves every show, each needing a fresh load. Unlike the interstitial it can be
// closed from the start; closing early just means that OnAdRewarded was not raised.
class HouseVideo final : public RewardBasedVideoAd, public HouseAdService::Loadable {
public:
    explicit HouseVideo(HouseAdService& svc) : svc_(svc) { svc_.Register(this); }
    ~HouseVideo() override {
        svc_.Unregister(this);
        DestroyObject(card_);
    }
    void LoadAd(const AdRequest&, const std::string& adUnitId) override {
        if (loaded_ || card_) return;  // one load at a time; a shown video reloads after closing
        unitId = adUnitId;
        svc_.StartLoad(*this);
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) return;
        Card c = MakeCard("rewardedVideo", PromotionAt(svc_.NextPromotion()), "Sponsored video");
        if (!c.root) return;
        // The load is spent as soon as the card exists, so IsLoaded is false while it is up.
        // Resetting rewarded_ lets this show give its own reward.
        loaded_ = false;
        rewarded_ = false;
        card_ = engine::Ref<engine::GameObject>(*c.root);
        auto& barBack = Picture(*c.panel, PillArt(500, 36, 1), 0, -190, 500, 36);
        barBack.color = {0.3f, 0.3f, 0.4f, 1};
        auto& bar = Picture(*c.panel, PillArt(500, 36, 2), 0, -190, 500, 36);
        bar.type = engine::Image::Type::Filled;
        bar.fillAmount = 0;
        auto& count = Label(*c.panel, "", 0, -280, 48, 560);
        auto& note = Label(*c.panel, "Watch to the end for your reward", 0, -350, 26, 560);
        note.color = {1, 1, 1, 0.7f};
        Button(*c.panel, "close", CloseArt(96), 262, 382, 96, 96, "", [this] { Close(); });
        MakeModal(*c.root, [this] { Close(); });  // back closes it, as the close button does
        engine::Ref<engine::Image> barRef(bar);
        engine::Ref<engine::Text> countRef(count), noteRef(note);
        // At least half a second, which also keeps t / length below from dividing by zero.
        const float length = std::max(0.5f, svc_.settings.videoSeconds);
        // With a length of 10 s, t = 4 fills the bar to 0.4 and shows 6. The first update at or
        // after 10 s raises the reward, with rewarded_ keeping it to once per show, and a later
        // one from 11.2 s closes the card. The two are separate branches, so the reward comes
        // before the automatic close.
        c.root->AddComponent<CardClock>().tick = [this, barRef, countRef, noteRef, length](float t) {
            if (barRef) barRef->SetFillAmount(std::min(1.f, t / length));
            if (t < length) {
                if (countRef) countRef->text = std::to_string(int(std::ceil(length - t)));
                return;
            }
            if (!rewarded_) {
                rewarded_ = true;
                if (countRef) countRef->text = "Reward earned!";
                if (noteRef) noteRef->text = "";
                OnAdRewarded.Raise({"rubies", double(HouseAdService::REWARD_AMOUNT)});
            } else if (t >= length + 1.2f) {
                Close();  // a finished video closes itself after showing its reward
            }
        };
        OnAdOpening.Raise();
        OnAdStarted.Raise();
    }
    void FinishLoad(bool ok, const std::string& message) override {
        loaded_ = ok;
        ReportLoad(*this, ok, message);
    }

private:
    void Close() { CloseCard(*this, card_); }

    HouseAdService& svc_;
    bool loaded_ = false, rewarded_ = false;
    engine::Ref<engine::GameObject> card_;
};

}  // namespace

HouseAdService::HouseAdService(HouseAdSettings s) : settings(s) {}

// The video is destroyed first, while live_ still exists for it to unregister from. The tick
// callback captures this service, so it is cleared before the object is handed to the scene for
// destruction, and a further update of the Ticker would do nothing.
HouseAdService::~HouseAdService() {
    video_.reset();
    if (auto* t = ticker_.get()) {
        if (auto* c = t->GetComponent<Ticker>()) c->tick = nullptr;
        t->scene().Destroy(*t);
    }
}

std::unique_ptr<BannerView> HouseAdService::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    return std::make_unique<HouseBanner>(*this, adUnitId, size, position);
}

std::unique_ptr<InterstitialAd> HouseAdService::CreateInterstitial(const std::string& adUnitId) {
    return std::make_unique<HouseInterstitial>(*this, adUnitId);
}

// Made on first use and then reused, so pointers to it and subscriptions on it hold for as long as
// the service lives.
RewardBasedVideoAd& HouseAdService::RewardBasedVideo() {
    if (!video_) video_ = std::make_unique<HouseVideo>(*this);
    return *video_;
}

void HouseAdService::Register(Loadable* l) { live_.push_back(l); }

void HouseAdService::Unregister(Loadable* l) { std::erase(live_, l); }

// A negative setting is raised to 0, because Tick reads a remaining time below 0 as no load
// pending. At 0 the load finishes on the next Tick, never inside this call, so the caller always
// returns before it hears the result.
void HouseAdService::StartLoad(Loadable& l) {
    EnsureTicker();
    l.remaining = std::max(0.f, settings.loadSeconds);
}

int HouseAdService::NextPromotion() { return promotion_++; }

void HouseAdService::EnsureTicker() {
    if (ticker_) return;
    engine::GameObject* root = Root();
    // Without an overlay no ticker is made. The countdowns keep their values and start to run once
    // a later call succeeds.
    if (!root) return;
    auto& o = Node(*root, "houseAds", 0, 0, 0, 0);
    o.AddComponent<Ticker>().tick = [this] { Tick(); };
    ticker_ = engine::Ref<engine::GameObject>(o);
}

void HouseAdService::Tick() {
    // A finishing load may create or destroy ads: collect first, then finish those still alive.
    std::vector<Loadable*> due;
    for (Loadable* l : live_) {
        if (l->remaining < 0) continue;
        // With 1 s to load and frames of 0.4 s, the value goes 0.6, 0.2, -0.2, and the load ends
        // on the third frame.
        l->remaining -= engine::Time::unscaledDeltaTime();
        if (l->remaining <= 0) due.push_back(l);
    }
    for (Loadable* l : due) {
        // An earlier FinishLoad in this loop may have deleted this ad, so the pointer is looked up
        // among the live ones before it is used.
        if (std::find(live_.begin(), live_.end(), l) == live_.end()) continue;
        // Marked idle before FinishLoad, because a handler may start a new load and its countdown
        // must not be overwritten afterwards.
        l->remaining = -1;
        // A missing unit id fails the load whatever the settings say. Nothing reads the ad after
        // FinishLoad, since its handlers may have destroyed it.
        if (l->unitId.empty()) l->FinishLoad(false, "No ad unit id is set for this ad");
        else if (settings.failLoads) l->FinishLoad(false, "No fill (house ads are set to fail every load)");
        else l->FinishLoad(true, {});
    }
}
