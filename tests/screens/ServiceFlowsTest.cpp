// The flows a player meets through the outside services: the continue offer's house video, the
// map's video button with its cool-down, the shop through the test store, the no-ads product.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "ScreensFixture.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "meta/progress/PersistedKeys.h"
#include "services/CUtilsPrefs.h"
#include "services/ads/CUtilsAds.h"
#include "services/ads/PurchaseLedger.h"
#include "services/ads/ServiceOverlay.h"
#include "services/ads/TestStore.h"
#include "services/config/RemoteConfig.h"
#include "support/TestServices.h"
#include "ui/screens/RewardedButton.h"
#include "ui/screens/ShopDialog.h"
#include "ui/screens/TabBehaviour.h"
#include "ui/screens/VideoBack.h"

namespace {

int VideoClick() { return engine::Store().GetInt(PersistedKeys::VIDEOCLICK.Key(), PersistedKeys::VIDEOCLICK.intDefault); }

/// Presses the button of that name on the services' overlay (a card's close, buy or cancel).
bool PressOverlay(const std::string& name) {
    engine::GameObject* root = ServiceOverlay::Root();
    if (!root) return false;
    for (auto* b : root->GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name() == name) {
            b->onClick.Raise();
            return true;
        }
    return false;
}

struct ServicesWorld : ScreensReset, DialogWorld {
    explicit ServicesWorld(bool adsLoad = true, bool storeFails = false) {
        controller->baseDialogs[int(DialogType::PromoteQuit)] = BareDialog<VideoBack>("continue");
        controller->baseDialogs[int(DialogType::Shop)] = BareDialog<ShopDialog>("shop");
        InstallTestAds(adsLoad);
        InstallTestStore(storeFails);
        scene.CreateObject("rewardedVideo").AddComponent<RewardedButton>();
        StepSeconds(0.3f);  // the first loads finish (or fail)
    }
    VideoBack* OpenOffer() {
        auto* d = controller->GetDialog<VideoBack>(DialogType::PromoteQuit);
        controller->ShowDialog(d, DialogShow::REPLACE_CURRENT);
        StepSeconds(0.6f);  // open, and paused
        return d;
    }
    ShopDialog* OpenShop() {
        auto* d = controller->GetDialog<ShopDialog>(DialogType::Shop);
        controller->ShowDialog(d, DialogShow::REPLACE_CURRENT);
        Settle();
        return d;
    }
    ~ServicesWorld() { GameState::Init(); }
};

TEST(ContinueVideo, OnlyAVideoWatchedToItsEndBuysTheContinue) {
    // Watched to the end, closed early with its button, or with the back key (which only the
    // video hears: the offer under it stays).
    for (int how : {0, 1, 2}) {
        const bool closeEarly = how != 0;
        SCOPED_TRACE(how == 0 ? "watched" : how == 1 ? "closed early" : "backed out");
        ServicesWorld w;
        engine::Ref<VideoBack> offer = w.OpenOffer();
        ASSERT_TRUE(GameState::pauseGame);
        offer->WatchVideo();
        EXPECT_EQ(VideoClick(), VideoBack::CONTINUE_MARK);
        w.StepSeconds(1);
        if (how == 1) {
            EXPECT_TRUE(PressOverlay("close"));
        } else if (how == 2) {
            w.PressBack();
        }
        w.StepSeconds(3.5f);  // the 3 s video, its reward and its own closing
        EXPECT_EQ(AdsCalls("HandleRewardBasedVideoRewarded"), closeEarly ? 0 : 1);
        EXPECT_EQ(AdsCalls("HandleRewardBasedVideoClosed"), 1);
        EXPECT_EQ(CurrencyController::GetBalance(), 10) << "a continue video never credits rubies";
        if (closeEarly) {
            EXPECT_TRUE(offer && offer->IsShowing());
            EXPECT_TRUE(GameState::pauseGame);
            EXPECT_FALSE(GameState::IsBackwarding());
        } else {
            EXPECT_FALSE(offer);
            EXPECT_FALSE(GameState::pauseGame);
            EXPECT_TRUE(GameState::IsBackwarding());
            EXPECT_EQ(VideoClick(), 0);
        }
        EXPECT_TRUE(AdsController::Get().IsRewardedVideoLoaded()) << "a closed video brings the next";
    }
}

TEST(ContinueVideo, NoVideoLoadedKeepsTheOfferAndSaysSo) {
    ServicesWorld w(/*adsLoad=*/false);
    engine::Ref<VideoBack> offer = w.OpenOffer();
    offer->WatchVideo();
    w.Step();
    EXPECT_EQ(AdsCalls("HandleRewardBasedVideoFailedToLoad"), 1);
    EXPECT_EQ(AdsCalls("Reward based video ad is not ready yet"), 1);
    EXPECT_EQ(ToastsShown(), std::vector<std::string>{RewardedButton::NOT_READY});
    EXPECT_TRUE(offer && offer->IsShowing());
    EXPECT_EQ(VideoClick(), 0) << "no video pending, so no later video is taken for a continue";
}

TEST(MapVideo, CreditsSixRubiesThenWaitsOutTheConfiguredPeriod) {
    ServicesWorld w;
    auto& button = w.scene.CreateObject("mapVideo").AddComponent<RewardedButtonmap>();
    w.Step();
    EXPECT_TRUE(button.IsActionAvailable()) << "a fresh install may watch at once";
    int credited = 0;
    CurrencyController::onBallanceIncreased.Subscribe([&](int n) { credited += n; });
    button.OnClick();
    w.StepSeconds(4.5f);  // the video, its reward and its closing
    EXPECT_EQ(CurrencyController::GetBalance(), 10 + RewardedButton::REWARD);
    EXPECT_EQ(credited, RewardedButton::REWARD) << "one reward, though two buttons listen";
    const int period = RemoteConfig::Current().rewardedVideoPeriod;
    ASSERT_GT(period, 1);
    EXPECT_FALSE(button.IsActionAvailable());
    w.clock->Advance(period - 1);
    EXPECT_FALSE(button.IsActionAvailable());
    EXPECT_EQ(button.SecondsToWait(), 1);
    w.clock->Advance(1);
    EXPECT_TRUE(button.IsActionAvailable());
    EXPECT_TRUE(button.IsAvailableToShow());
}

TEST(ShopPurchase, ARubyPackBoughtInTheTestStoreIsCreditedAndToasted) {
    ServicesWorld w;
    ShopDialog* shop = w.OpenShop();
    EXPECT_TRUE(AdsController::Get().bannerView->IsVisible()) << "the shop shows the small banner";
    shop->BuyProduct(1);
    ASSERT_TRUE(PressOverlay("buy"));
    w.Step();
    EXPECT_EQ(CurrencyController::GetBalance(), 10 + Purchaser::Get().iapItems[1].value);
    EXPECT_EQ(ToastsShown(), std::vector<std::string>{Purchaser::PurchaseSuccessfulText()});
    EXPECT_TRUE(CUtils::IsBuyItem());
    EXPECT_FALSE(AdsController::Get().bannerView->IsVisible()) << "a buyer sees no banner";
    ASSERT_EQ(PurchaseLedger::Load().size(), 1u);
    EXPECT_TRUE(PurchaseLedger::Load()[0].credited);
    EXPECT_TRUE(TestStore::LoadReceipts()[0].finished);
}

TEST(ShopPurchase, EachWayAPurchaseCannotHappenGrantsNothing) {
    struct Case {
        const char* name;
        bool storeFails;
        bool cancel;
        std::vector<std::string> toasts;
    };
    for (const Case& c : {Case{"store not initialised", true, false, {ShopDialog::STORE_UNAVAILABLE}},
                          Case{"cancelled on the card", false, true, {}}}) {
        SCOPED_TRACE(c.name);
        ServicesWorld w(true, c.storeFails);
        ShopDialog* shop = w.OpenShop();
        shop->BuyProduct(2);
        if (c.cancel) {
            EXPECT_TRUE(PressOverlay("cancel"));
        }
        w.Step();
        EXPECT_EQ(CurrencyController::GetBalance(), 10);
        EXPECT_FALSE(CUtils::IsBuyItem());
        EXPECT_EQ(ToastsShown(), c.toasts);
    }
}

TEST(ShopPurchase, NoBannerLoadedShowsNone) {
    ServicesWorld w(/*adsLoad=*/false);
    w.OpenShop();
    EXPECT_EQ(AdsCalls("ShowBanner"), 1);
    EXPECT_EQ(AdsCalls("HandleFailedToReceiveAd"), 2);  // the small banner and the large one
    EXPECT_FALSE(AdsController::Get().bannerView->IsVisible());
}

// The store was paid, then the game stopped before (or while) crediting; the next start
// credits exactly once, and a start after that credits nothing more.
TEST(ShopPurchase, APaymentInterruptedByAKillIsCreditedOnceOnTheNextStart) {
    for (int killedAt : {0, 1, 2}) {
        SCOPED_TRACE(killedAt == 0 ? "after payment" : killedAt == 1 ? "after the ledger record" : "after the credit");
        ServicesWorld w;
        const IAPItem item = Purchaser::Get().iapItems[2];  // a copy: each start makes a new adapter
        const std::string txn = TestStore::RecordPayment(item.productID);
        if (killedAt >= 1) PurchaseLedger::Put({txn, item.productID, CurrencyController::GetBalance(), false});
        if (killedAt >= 2) CurrencyController::CreditBalance(item.value);
        for (int start = 0; start < 2; ++start) {
            InstallTestStore();  // a new run
            EXPECT_EQ(CurrencyController::GetBalance(), 10 + item.value);
        }
        EXPECT_TRUE(TestStore::LoadReceipts()[0].finished);
        EXPECT_TRUE(PurchaseLedger::Find(txn)->credited);
        // A store that hands the same transaction over again is told it is complete, for nothing.
        EXPECT_TRUE(Purchaser::Get().ProcessPurchase(item.productID, txn));
        EXPECT_EQ(CurrencyController::GetBalance(), 10 + item.value);
    }
}

TEST(NoAds, TheNoAdsProductStopsInterstitialsAndBannersAndIsRestored) {
    ServicesWorld w;
    int pause = 0, complete = 0;
    auto everyMoment = [&] {
        for (int i = 0; i < 4; ++i) CUtils::CountInterstitialMoment(pause, 4);
        for (int i = 0; i < 2; ++i) CUtils::CountInterstitialMoment(complete, 2);
        CUtils::ShowInterstitialAd();  // a lost level
        CUtils::ShowBannerAd();
        CUtils::ShowBannerBigAd();
    };
    everyMoment();
    EXPECT_EQ(AdsCalls("ShowInterstitial"), 3);
    EXPECT_EQ(AdsCalls("ShowBanner"), 2);
    while (PressOverlay("close")) w.StepSeconds(1.1f);  // a player closes what was shown
    CUtils::CloseBannerAd();

    const int noAds = 4;
    ASSERT_EQ(Purchaser::Get().iapItems[noAds].productID, Purchaser::Get().NoAdsProductId());
    w.OpenShop()->BuyProduct(noAds);
    ASSERT_TRUE(PressOverlay("buy"));
    w.StepSeconds(1);
    EXPECT_TRUE(CUtils::IsNoAdsActive());
    AdsController::Get().calls.clear();
    everyMoment();
    EXPECT_EQ(AdsCalls("ShowInterstitial"), 0);
    EXPECT_EQ(AdsCalls("ShowBanner"), 0);
    EXPECT_FALSE(AdsController::Get().bannerView->IsVisible());
    EXPECT_EQ(pause, 4) << "the counters go on counting";

    // A save that lost the flag gets it back from the store, without a second credit.
    const int balance = CurrencyController::GetBalance();
    engine::Store().DeleteKey(PersistedKeys::NOADS_ACTIVE.Key());
    Purchaser::Get().RestorePurchases();
    EXPECT_TRUE(CUtils::IsNoAdsActive());
    EXPECT_EQ(CurrencyController::GetBalance(), balance);
}

}  // namespace

TEST(ServiceTeardown, ScreensLetGoOfServicesWithoutMakingThemAgain) {
    // At exit the services go before the last scene: its video button and shop, torn down
    // after them, must find none and make none.
    ScreensReset reset;
    auto w = std::make_unique<DialogWorld>();
    w->controller->baseDialogs[int(DialogType::Shop)] = BareDialog<ShopDialog>("shop");
    w->scene.CreateObject("rewardedVideo").AddComponent<RewardedButton>();
    w->Step();
    w->Open(DialogType::Shop, DialogShow::REPLACE_CURRENT);
    w->Settle();
    AdsController::Install(nullptr);
    Purchaser::Install(nullptr);
    w.reset();
    EXPECT_EQ(AdsController::Existing(), nullptr);
    EXPECT_EQ(Purchaser::Existing(), nullptr);
}
