// A player's road through the outside services in the real scenes, by presses on the screen:
// a house video on the continue offer buys the continue, a ruby pack bought in the test store
// shows on the map's counter, and after the no-ads pack a lost level brings no interstitial.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "meta/progress/CurrencyController.h"
#include "services/ads/CUtilsAds.h"
#include "tools/BotRun.h"
#include "services/ads/ServiceOverlay.h"
#include "ui/screens/GameScenes.h"
#include "ui/screens/ShopDialog.h"
#include "ui/screens/VideoBack.h"

namespace {

struct ServicesGame : GameFixture {
    ServicesGame() {
        InstallTestAds(/*loadsSucceed=*/true);
        InstallTestStore();
    }
    ~ServicesGame() { Purchaser::Install(nullptr); }
    engine::GameObject& OnOverlay(const std::string& name) {
        for (auto* b : ServiceOverlay::Root()->GetComponentsInChildren<engine::Button>())
            if (b->gameObject().name() == name) return b->gameObject();
        throw std::runtime_error("no button " + name + " on the services' overlay");
    }
    void OpenMap() {
        RegisterGameScenes();
        engine::SceneManager::LoadScene(SCENE_MAP);
        engine::SceneManager::ApplyPendingLoad();
        Seconds(1);
    }
    /// Map -> shop -> rubies tab -> the product's buy button -> the test store's card.
    void BuyOnTheMap(int product) {
        Click(*engine::SceneManager::scene().Find("shop"));
        Seconds(0.6f);
        auto* shop = dynamic_cast<ShopDialog*>(current());
        ASSERT_TRUE(shop);
        Click(ButtonIn(*shop, "Rubies"));
        Seconds(0.2f);
        auto* row = engine::SceneManager::scene().Find("product" + std::to_string(product));
        ASSERT_TRUE(row);
        for (auto* b : row->GetComponentsInChildren<engine::Button>()) Click(b->gameObject());
        Seconds(0.2f);
        Click(OnOverlay("buy"));
        Seconds(0.2f);
    }
};

TEST(ServicesPlayThrough, AHouseVideoOnTheContinueOfferBuysTheContinue) {
    ServicesGame g;
    g.OpenLevel(1);
    g.Seconds(1);
    MainController::instance->OnPreComplete();  // as the fifth ball in the hole does
    g.Seconds(0.7f);
    auto* offer = dynamic_cast<VideoBack*>(g.current());
    ASSERT_TRUE(offer);
    ASSERT_TRUE(GameState::pauseGame);
    g.Click(g.ButtonIn(*offer, "video"));
    g.Seconds(1);
    EXPECT_TRUE(ServiceOverlay::IsModalShowing()) << "the video plays over the offer";
    g.Seconds(3.5f);
    EXPECT_FALSE(ServiceOverlay::IsModalShowing());
    EXPECT_FALSE(g.current()) << "the offer closed";
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_EQ(MainController::instance->status, MainController::Status::Playing);
    EXPECT_EQ(g.AdsCalls("HandleRewardBasedVideoRewarded"), 1);
    EXPECT_TRUE(GameState::IsBackwarding()) << "the chains are pushed back";
    EXPECT_EQ(CurrencyController::GetBalance(), 10);
}

TEST(ServicesPlayThrough, ARubyPackBoughtInTheTestStoreShowsOnTheMap) {
    ServicesGame g;
    g.OpenMap();
    g.BuyOnTheMap(1);
    const int expected = 10 + Purchaser::Get().iapItems[1].value;
    EXPECT_EQ(CurrencyController::GetBalance(), expected);
    auto* counter = engine::SceneManager::scene().Find("rubies");
    ASSERT_TRUE(counter);
    bool shown = false;
    for (auto* t : counter->GetComponentsInChildren<engine::Text>()) shown |= t->text == std::to_string(expected);
    EXPECT_TRUE(shown) << "the map's ruby counter follows the purchase";
}

TEST(ServicesPlayThrough, AfterTheNoAdsPackALostLevelBringsNoInterstitial) {
    ServicesGame g;
    g.OpenMap();
    g.BuyOnTheMap(4);
    ASSERT_TRUE(CUtils::IsNoAdsActive());
    g.OpenLevel(1);
    g.Seconds(1);
    MainController::instance->OnComplete();  // lost
    g.Seconds(0.5f);
    EXPECT_EQ(g.AdsCalls("ShowInterstitial"), 0);
    EXPECT_FALSE(ServiceOverlay::IsModalShowing());
}

// The auto-player closes an ad the way a player does: after a lost level it closes the
// interstitial over the complete dialog and goes on to the map.
TEST(ServicesPlayThrough, TheAutoPlayerClosesTheInterstitialAfterALossAndGoesOn) {
    ServicesGame g;
    OverlaidData data;  // level 1 is built to be lost
    std::string error;
    AutoPlayResult r = PlayLevelHeadless(1, 1, 60 * 60 * 5, &error, true);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(r.finished);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(g.AdsCalls("HandleInterstitialOpened"), 1);
    EXPECT_EQ(g.AdsCalls("HandleInterstitialClosed"), 1);
    g.Seconds(1);
    EXPECT_EQ(g.scene(), SCENE_MAP);
}

}  // namespace
