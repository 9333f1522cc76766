/*
 * Checks the game's own dialogs (message boxes, complete, pause, shop and the continue offer) by
 * opening them through the controller and reading what they leave behind: texts, triggers,
 * balances, toasts and stored switches. The worlds build on DialogWorld and swap selected
 * templates for small ones with the parts a test needs. Much of the outcome sits in static state
 * such as GameState and CurrencyController, so the tests also create a ScreensReset, placed before
 * the world. Many checks come in pairs just before and just after a moment in time, which makes
 * the StepSeconds values part of what is tested.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "ScreensFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Toggle.h"
#include "services/audio/Music.h"
#include "services/audio/Sound.h"
#include "services/CUtilsPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/DialogTemplates.h"
#include "ui/screens/ShopDialog.h"
#include "ui/screens/TabBehaviour.h"
#include "ui/screens/VideoBack.h"

namespace {

// A complete dialog whose score text and animators are bare, so the counting can be read.
engine::Template CompleteTemplate(std::vector<std::string>* shown) {
    // Builds the complete dialog with a recorder attached. The lambda keeps the bare pointer, so
    // the vector must live as long as dialogs made from this template are being stepped.
    return {"complete", [shown](engine::Scene& s) -> engine::GameObject& {
                auto& obj = s.CreateObject("complete");
                auto& d = obj.AddComponent<CompleteDialog>();
                AddDialogAnimation(obj, d, obj);
                auto& text = s.CreateObject("score", &obj.transform());
                // A recognisable starting text lets a test see whether the dialog has written a
                // score yet.
                text.AddComponent<engine::Text>().text = "template";
                d.scoreText = text;
                auto& stars = s.CreateObject("stars", &obj.transform());
                auto& sa = stars.AddComponent<engine::Animator>();
                // With one state and no transitions, nothing here uses up a trigger, so it stays
                // set and IsTriggerSet can be asked later.
                sa.AddState("none");
                d.starsAnim = &sa;
                auto& sc = s.CreateObject("scoreAnim", &obj.transform());
                auto& ca = sc.AddComponent<engine::Animator>();
                ca.AddState("still");
                d.scoreAnim = &ca;
                // Records the score text when it differs from the last one seen. It looks once per
                // frame in LateUpdate, after the frame's Update calls, so several changes within
                // one frame appear as the final one. Because last starts empty, the first entry is
                // "template".
                struct Spy : engine::Component {
                    std::vector<std::string>* out;
                    engine::GameObject* text;
                    std::string last;
                    void LateUpdate() override {
                        std::string t = TextOf(*text);
                        if (t != last) out->push_back(last = t);
                    }
                };
                auto& spy = obj.AddComponent<Spy>();
                spy.out = shown;
                spy.text = &text;
                return obj;
            }};
}

// ScreensReset comes first in the base list, so it is constructed before DialogWorld and destroyed
// after it.
struct CompleteWorld : ScreensReset, DialogWorld {
    std::vector<std::string> shown;
    CompleteWorld() { controller->baseDialogs[int(DialogType::Complete)] = CompleteTemplate(&shown); }
    // Hides DialogWorld's Open. Score, stars and result are set between GetDialog and ShowDialog,
    // so they are in place before the dialog starts to show.
    CompleteDialog* Open(int score, int stars, bool win) {
        auto* d = controller->GetDialog<CompleteDialog>(DialogType::Complete);
        d->score = score;
        d->numStars = stars;
        d->isWin = win;
        controller->ShowDialog(d, DialogShow::REPLACE_CURRENT);
        return d;
    }
};

// The replay question has no title: its panel loses the title band rather than show it empty;
// a titled box keeps band and title.
TEST(MessageDialogs, AnEmptyTitleDropsItsBand) {
    ScreensReset reset;
    HeadlessWorld w;
    auto& controller = w.scene.CreateObject("dialogs").AddComponent<DialogController>();
    AddDialogTemplates(controller, false);
    auto panelHeight = [](Dialog& d) {
        // The title's parent is the panel, so its height shows whether the title band is there.
        return engine::RectTransform::Of(d.title->transform().parent()->gameObject()).sizeDelta().y;
    };
    controller.ShowYesNoDialog("", "Do you want to replay the game?", {}, {}, DialogShow::STACK);
    auto* plain = dynamic_cast<YesNoDialog*>(controller.current.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->title->activeSelf());
    // Position and height are copied as numbers now, before the second box is stacked on top of
    // this one.
    const float yPlain = engine::RectTransform::Of(*plain->message).anchoredPosition().y;
    const float hPlain = panelHeight(*plain);
    controller.ShowYesNoDialog("Replay", "Do you want to replay the game?", {}, {}, DialogShow::STACK);
    auto* titled = dynamic_cast<YesNoDialog*>(controller.current.get());
    ASSERT_NE(titled, nullptr);
    ASSERT_NE(titled, plain);
    EXPECT_TRUE(titled->title->activeSelf());
    EXPECT_FLOAT_EQ(hPlain + 80, panelHeight(*titled));
    // The band adds 80 to the panel height and moves the message by half of that: its y is 40
    // lower than in the untitled box.
    EXPECT_FLOAT_EQ(yPlain - 40, engine::RectTransform::Of(*titled->message).anchoredPosition().y);
}

TEST(CompleteDialogTest, ScoreCountsUpToTheScore) {
    CompleteWorld w;
    engine::Ref<CompleteDialog> d = w.Open(30, 3, true);
    w.StepSeconds(0.3f);
    // After 0.3 s the count has not begun, so the recorder has seen nothing but the starting text.
    EXPECT_EQ(w.shown, std::vector<std::string>{"template"});
    w.StepSeconds(2.0f);
    std::vector<std::string> expected{"template"};
    // A score of 30 is smaller than 52, so a fifty-second of it is below one; the count then moves
    // by 1 and every number from 1 to 30 appears.
    for (int i = 1; i <= 30; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(w.shown, expected);
    EXPECT_TRUE(d->scoreAnim->IsTriggerSet("animate"));
}

TEST(CompleteDialogTest, LargeScoreStepsByAFiftySecondAndEndsExactly) {
    CompleteWorld w;
    w.Open(1000, 2, true);
    w.StepSeconds(4.0f);
    ASSERT_GE(w.shown.size(), 3u);
    // 1000 / 52 is 19 in whole numbers, the first value shown. Steps of 19 alone would miss the
    // target (52 * 19 = 988), so the final value has to be checked as well. Entry 0 is "template".
    EXPECT_EQ(w.shown[1], "19");
    EXPECT_EQ(w.shown.back(), "1000");
}

TEST(CompleteDialogTest, ZeroScoreKeepsTheTextAndAnimatesAtOnce) {
    CompleteWorld w;
    engine::Ref<CompleteDialog> d = w.Open(0, 0, true);
    w.StepSeconds(0.45f);
    EXPECT_EQ(w.shown, std::vector<std::string>{"template"});
    // With nothing to count, the trigger is already set after 0.45 s and the text is left
    // untouched.
    EXPECT_TRUE(d->scoreAnim->IsTriggerSet("animate"));
    w.StepSeconds(1.0f);
    EXPECT_FALSE(d->starsAnim->IsTriggerSet("one") || d->starsAnim->IsTriggerSet("two") ||
                 d->starsAnim->IsTriggerSet("three"));
}

TEST(CompleteDialogTest, StarTriggerFollowsTheCount) {
    for (auto [stars, trigger] : std::vector<std::pair<int, std::string>>{{1, "one"}, {2, "two"}, {3, "three"}}) {
        CompleteWorld w;
        engine::Ref<CompleteDialog> d = w.Open(10, stars, true);
        // The star trigger must fall between 0.65 s and 0.75 s after opening, whatever the number
        // of stars.
        w.StepSeconds(0.65f);
        EXPECT_FALSE(d->starsAnim->IsTriggerSet(trigger));
        w.StepSeconds(0.1f);
        EXPECT_TRUE(d->starsAnim->IsTriggerSet(trigger)) << stars;
    }
}

TEST(CompleteDialogTest, EverySecondOpeningShowsAnInterstitialUnlessAdsAreOff) {
    CompleteWorld w;
    for (int i = 0; i < 4; ++i) {
        w.Open(5, 1, false);
        w.Step();
    }
    EXPECT_EQ(w.Count("ShowInterstitial"), 2);
    engine::Store().SetInt("Noads_active", 5);
    for (int i = 0; i < 4; ++i) {
        w.Open(5, 1, false);
        w.Step();
    }
    EXPECT_EQ(w.Count("ShowInterstitial"), 2);
    // The four openings with ads switched off show no interstitial and leave the counter at 4,
    // where the first four had brought it.
    EXPECT_EQ(CompleteDialog::adscount, 4);
}

TEST(PauseDialogTest, EveryFourthOpeningShowsAnInterstitialAndPausesAfterHalfASecond) {
    ScreensReset r;
    DialogWorld w;
    w.controller->baseDialogs[int(DialogType::Pause)] = BareDialog<PauseDialog>("pause");
    for (int i = 0; i < 8; ++i) {
        engine::Ref<Dialog> d = w.Open(DialogType::Pause, DialogShow::REPLACE_CURRENT);
        w.StepSeconds(0.45f);
        // The pause must land between 0.45 s and 0.55 s after opening. OnNoClick then lifts it at
        // once, without waiting for the hide animation.
        EXPECT_FALSE(GameState::pauseGame);
        w.StepSeconds(0.1f);
        EXPECT_TRUE(GameState::pauseGame);
        dynamic_cast<PauseDialog*>(d.get())->OnNoClick();
        EXPECT_FALSE(GameState::pauseGame);
        w.Settle();
    }
    // Eight openings at one interstitial in four make 2.
    EXPECT_EQ(r.Count("ShowInterstitial"), 2);
}

TEST(PauseDialogTest, DismissedBeforeThePauseLandsLeavesPlayRunning) {
    ScreensReset r;
    DialogWorld w;
    w.controller->baseDialogs[int(DialogType::Pause)] = BareDialog<PauseDialog>("pause");
    engine::Ref<Dialog> d = w.Open(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    // Late enough for the dialog to be idle, since closing during the show animation would skip
    // the hide, yet still ahead of the pause. Stepping on to 0.85 s in total passes the moment
    // when the pause would have landed.
    w.StepSeconds(0.35f);
    dynamic_cast<PauseDialog*>(d.get())->OnNoClick();  // hide animation runs past the 0.5 s mark
    w.StepSeconds(0.5f);
    EXPECT_FALSE(GameState::pauseGame);
}

TEST(PauseDialogTest, MusicSwitchIsStoredOnContinue) {
    ScreensReset r;
    DialogWorld w;
    w.controller->baseDialogs[int(DialogType::Pause)] = BareDialog<PauseDialog>("pause");
    engine::Ref<Dialog> d = w.Open(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    w.Settle();
    auto* p = dynamic_cast<PauseDialog*>(d.get());
    // The bare template has no switches, so the test attaches them by hand once the dialog is
    // open.
    p->music = w.scene.CreateObject("music", &p->transform()).AddComponent<engine::Toggle>();
    p->sound = w.scene.CreateObject("sound", &p->transform()).AddComponent<engine::Toggle>();
    p->music->SetIsOn(false);
    p->sound->SetIsOn(false);
    EXPECT_TRUE(Music::IsEnabled()) << "stored only when the dialog closes";
    p->OnNoClick();
    EXPECT_FALSE(Music::IsEnabled());
    EXPECT_FALSE(Sound::IsEnabled());
}

TEST(PauseDialogTest, BackClosesItAndPlayGoesOnWithTheSwitchesStored) {
    ScreensReset r;
    DialogWorld w;
    w.controller->baseDialogs[int(DialogType::Pause)] = BareDialog<PauseDialog>("pause");
    engine::Ref<Dialog> d = w.Open(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    w.StepSeconds(0.6f);
    // Play has to be paused first, or the later check that it runs again would prove nothing.
    ASSERT_TRUE(GameState::pauseGame);
    auto* p = dynamic_cast<PauseDialog*>(d.get());
    p->music = w.scene.CreateObject("music", &p->transform()).AddComponent<engine::Toggle>();
    // No sound switch is attached here, so closing must also work with that one missing.
    p->music->SetIsOn(false);
    w.PressBack();
    w.Settle();
    // Accepts a dialog that is destroyed or merely no longer showing; the left side guards the
    // call on a dead Ref.
    EXPECT_FALSE(d && d->IsShowing());
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_FALSE(Music::IsEnabled());
}

// The shop with a two-tab strip.
struct ShopWorld : ScreensReset, DialogWorld {
    // Contents and markers are parallel lists, so index i in both belongs to the same tab. Tab 0
    // starts active and tab 1, the ruby tab, inactive.
    ShopWorld() {
        controller->baseDialogs[int(DialogType::Shop)] = {"shop", [](engine::Scene& s) -> engine::GameObject& {
            auto& obj = s.CreateObject("shop");
            auto& d = obj.AddComponent<ShopDialog>();
            AddDialogAnimation(obj, d, obj);
            auto& tabs = obj.AddComponent<TabBehaviour>();
            for (int i = 0; i < 2; ++i) {
                auto& c = s.CreateObject("content", &obj.transform());
                c.SetActive(i == 0);
                tabs.tabContents.push_back(c);
                auto& m = s.CreateObject("marker", &obj.transform());
                m.SetActive(i == 0);
                tabs.selectedTabs.push_back(m);
            }
            d.tabs = &tabs;
            return obj;
        }};
    }
    ShopDialog* OpenShop() {
        auto* d = controller->GetDialog<ShopDialog>(DialogType::Shop);
        controller->ShowDialog(d, DialogShow::REPLACE_CURRENT);
        Settle();
        return d;
    }
};

TEST(ShopDialogTest, BackClosesItAndPlayGoesOn) {
    ShopWorld w;
    ShopDialog* d = w.OpenShop();
    w.StepSeconds(0.6f);
    ASSERT_TRUE(GameState::pauseGame);
    // The raw pointer would dangle once the dialog is destroyed, whereas the Ref can still be
    // tested.
    engine::Ref<Dialog> ref(d);
    w.PressBack();
    w.Settle();
    EXPECT_FALSE(ref && ref->IsShowing());
    EXPECT_FALSE(GameState::pauseGame);
}

TEST(ShopDialogTest, BuyingABoosterWithTenRubiesLeavesNone) {
    ShopWorld w;
    int changed = 0, balanceEvents = 0;
    // Adds 1 for booster 3 and 0 for any other id, so a final value of 1 means exactly one event
    // for the booster bought.
    Quillon::Utils::onBoosterNumberChanged.Subscribe([&](int id) { changed += id == 3; });
    CurrencyController::onBalanceChanged.Subscribe([&] { ++balanceEvents; });
    ShopDialog* shop = w.OpenShop();
    EXPECT_TRUE(shop->OnBuyBoosterClick(3));
    EXPECT_EQ(CurrencyController::GetBalance(), 0);
    // The purchase adds five boosters to the two already owned, and the ten rubies drop to 0.
    EXPECT_EQ(Quillon::Utils::GetBoosterNumber(3), 2 + 5);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(balanceEvents, 1);
    EXPECT_EQ(ToastsShown(), std::vector<std::string>{"Successful"});
}

TEST(ShopDialogTest, TooFewRubiesChargeNothingAndShowTheRubyTab) {
    ShopWorld w;
    // One ruby short of the price of ten. The refused purchase must leave balance and boosters
    // alone and switch from tab 0 to tab 1.
    CurrencyController::SetBalance(9);
    ShopDialog* shop = w.OpenShop();
    EXPECT_EQ(shop->tabs->currentTab, 0);
    EXPECT_FALSE(shop->OnBuyBoosterClick(0));
    EXPECT_EQ(CurrencyController::GetBalance(), 9);
    EXPECT_EQ(Quillon::Utils::GetBoosterNumber(0), 2);
    EXPECT_EQ(shop->tabs->currentTab, 1);
    EXPECT_TRUE(shop->tabs->tabContents[1]->activeSelf());
    EXPECT_FALSE(shop->tabs->tabContents[0]->activeSelf());
    EXPECT_EQ(ToastsShown(), std::vector<std::string>{"Not enough rubies, please buy more."});
}


// Extends ShopWorld because a player short of rubies is sent from the offer to the shop, whose
// template must therefore be present.
struct ContinueWorld : ShopWorld {
    ContinueWorld() { controller->baseDialogs[int(DialogType::PromoteQuit)] = BareDialog<VideoBack>("continue"); }
    VideoBack* OpenOffer() {
        auto* d = controller->GetDialog<VideoBack>(DialogType::PromoteQuit);
        controller->ShowDialog(d, DialogShow::REPLACE_CURRENT);
        Settle();
        return d;
    }
};

TEST(VideoBackTest, ContinueWithExactlySixRubiesResumesPlay) {
    ContinueWorld w;
    // Exactly the price: 6 - 6 leaves 0, so a balance equal to the cost has to be accepted.
    CurrencyController::SetBalance(6);
    engine::Ref<VideoBack> offer = w.OpenOffer();
    w.StepSeconds(0.1f);
    EXPECT_TRUE(GameState::pauseGame);
    EXPECT_EQ(VideoBack::instance, offer);
    offer->RubiesClick();
    EXPECT_EQ(CurrencyController::GetBalance(), 0);
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_TRUE(GameState::IsBackwarding());
    w.Settle();
    EXPECT_FALSE(offer);
    // GameState is static and this test leaves it backwarding, so it is initialised again before
    // another test runs.
    GameState::Init();
}

TEST(VideoBackTest, FiveRubiesOpenTheShopOnItsRubyTab) {
    ContinueWorld w;
    CurrencyController::SetBalance(5);
    engine::Ref<VideoBack> offer = w.OpenOffer();
    offer->RubiesClick();
    // Gives the offer time to hide and be destroyed while the shop takes its place as the current
    // dialog.
    w.Settle();
    // Five rubies are one short of the price, and nothing may be taken.
    EXPECT_EQ(CurrencyController::GetBalance(), 5);
    EXPECT_FALSE(offer);
    auto* shop = dynamic_cast<ShopDialog*>(w.controller->current.get());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->tabs->currentTab, 1);
    EXPECT_EQ(ToastsShown(), std::vector<std::string>{"Not enough rubies, please buy more."});
}


}  // namespace
