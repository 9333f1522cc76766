/*
 * Checks the on-screen helpers: toasts, time labels, the bars around the fitted area and canvases
 * that follow the camera. The tests build the objects in a HeadlessWorld, step frames at 60 a
 * second and read the component state. Toast and clock tests use ServicesFixture for its store and
 * hand-set clock, while cover and canvas tests use FittedUi, where a change of engine::Screen
 * reaches the bars and canvases in the next frame through UICamera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/CExtension.h"
#include "services/CUtilsPrefs.h"
#include "services/CanvasRefiner.h"
#include "services/ClockText.h"
#include "services/Cover.h"
#include "services/Toast.h"
#include "services/UICamera.h"
#include "ServicesFixture.h"

using ToastTest = ServicesFixture;

// The first toast shows from 0 to 1.5 s and hides until 2.5 s; then the second shows until 4.0 s
// and hides until 5.0 s. The steps below stop just before and just after these moments.
TEST_F(ToastTest, QueuedToastsFollowOneAnotherAfterTheHidePhase) {
    Toast& toast = Toast::Create(w.scene, nullptr);
    EXPECT_EQ(Toast::instance.get(), &toast);
    toast.ShowMessage("Not enough rubies, please buy more.", 1.5f);
    toast.ShowMessage("Successful", 1.5f);
    EXPECT_TRUE(toast.isShowing);
    EXPECT_EQ(toast.currentMessage(), "Not enough rubies, please buy more.");
    // The toast on screen is not in the queue, so two calls leave one entry.
    EXPECT_EQ(toast.queue.size(), 1u);
    EXPECT_TRUE(toast.backgroundTransform->gameObject().activeSelf());
    auto* anim = toast.gameObject().GetComponent<engine::Animator>();
    auto* group = toast.gameObject().GetComponent<engine::CanvasGroup>();
    auto& place = engine::RectTransform::Of(toast.gameObject());
    EXPECT_TRUE(anim->GetBool("show"));
    w.Step();
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_LT(group->alpha, 0.2f) << "fades in";
    // Taken after one frame, while the panel is still near its low starting place.
    const float low = place.anchoredPosition().y;
    w.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_GT(place.anchoredPosition().y, low) << "slides up into place";
    w.Step(59);   // 90 frames: game times 0 to 89/60
    EXPECT_TRUE(anim->GetBool("show"));
    w.Step();     // the frame of time 1.5
    EXPECT_FALSE(anim->GetBool("show")) << "hidden after its time";
    EXPECT_EQ(toast.currentMessage(), "Not enough rubies, please buy more.");
    // 57 frames after the hide at 1.5 s the time is 2.45 s, just short of the switch; the next 6
    // frames pass it.
    w.StepSeconds(0.95f);
    EXPECT_EQ(toast.currentMessage(), "Not enough rubies, please buy more.") << "the hide phase lasts 1 s";
    w.StepSeconds(0.1f);
    EXPECT_EQ(toast.currentMessage(), "Successful");
    EXPECT_TRUE(anim->GetBool("show"));
    EXPECT_TRUE(toast.queue.empty());

    // Runs from 2.55 s to 5.15 s, past the end of the second hide phase. With nothing queued, the
    // panel is switched off instead of reused.
    w.StepSeconds(2.6f);
    EXPECT_FALSE(toast.isShowing);
    EXPECT_FLOAT_EQ(group->alpha, 0.f) << "faded out";
    EXPECT_FALSE(toast.backgroundTransform->gameObject().activeSelf());
    EXPECT_TRUE(anim->IsInState("Hidden"));
}

// The background is the preferred text width plus 30, worked out again on each SetMessage; the
// second message proves that the width is not kept from the first.
TEST_F(ToastTest, PanelFitsTheTextWidth) {
    Toast& toast = Toast::Create(w.scene, nullptr);
    toast.SetMessage("Successful");
    auto* text = toast.messageTransform->gameObject().GetComponent<engine::Text>();
    EXPECT_FLOAT_EQ(toast.backgroundTransform->width(), text->preferredWidth() + 30);
    const float shortWidth = toast.backgroundTransform->width();
    toast.SetMessage("A much longer message than the first one");
    EXPECT_GT(toast.backgroundTransform->width(), shortWidth);
}

// 3725 s is 1 h 2 min 5 s. FormatTimeText leaves the hour out and gives 02:05, while
// ClockText::FormatClock keeps it.
TEST(CExtensionTest, TimeTextDropsTheHour) {
    EXPECT_EQ(CExtension::FormatTimeText("Next: ", 3725), "Next: 02:05");
    EXPECT_EQ(CExtension::FormatTimeText("", 59), "00:59");
    EXPECT_EQ(ClockText::FormatClock(3725), "01:02:05");
    EXPECT_EQ(ClockText::FormatClock(0), "00:00:00");

    HeadlessWorld w;
    auto& obj = w.scene.CreateObject("label");
    auto& text = obj.AddComponent<engine::Text>();
    CExtension::SetTimeText(text, "Next: ", 3725);
    EXPECT_EQ(text.text, "Next: 02:05");
    auto& bare = w.scene.CreateObject("no text");
    CExtension::SetText(bare, "ignored");   // no text element: nothing happens
    CExtension::SetText(obj, "12");
    EXPECT_EQ(text.text, "12");
}

using ClockTextTest = ServicesFixture;

// The action was taken 7200 s ago and lasts 3600 s, so the first frame must show the complete text
// and raise the event once, with no countdown before it.
TEST_F(ClockTextTest, AvailableActionShowsTheCompleteTextAtOnce) {
    CUtils::SetActionTime("gift");
    clock->Advance(7200);
    auto& obj = w.scene.CreateObject("clock");
    auto& text = obj.AddComponent<engine::Text>();
    auto& c = obj.AddComponent<ClockText>();
    c.action = "gift";
    c.duration = 3600;
    c.contentWhenComplete = "FREE";
    int completed = 0;
    c.onClockComplete.Subscribe([&] { ++completed; });
    w.Step();
    EXPECT_EQ(text.text, "FREE");
    EXPECT_EQ(completed, 1);
}

TEST_F(ClockTextTest, CountsDownTheRemainingSeconds) {
    CUtils::SetActionTime("gift");
    // 57 of 60 seconds have passed, which leaves 3. The device clock is not moved again, so the
    // later seconds are counted by the stepped frames.
    clock->Advance(57);
    auto& obj = w.scene.CreateObject("clock");
    auto& text = obj.AddComponent<engine::Text>();
    auto& c = obj.AddComponent<ClockText>();
    c.action = "gift";
    c.duration = 60;
    c.contentWhenComplete = "FREE";
    w.Step();
    EXPECT_EQ(c.remainingTime, 3);
    EXPECT_EQ(text.text, "00:00:03");
    w.StepSeconds(1);
    EXPECT_EQ(text.text, "00:00:02");
    w.StepSeconds(2);
    EXPECT_EQ(text.text, "FREE");
    c.UpdateTimeClockText();   // refreshing twice never runs two countdowns
    c.UpdateTimeClockText();
    EXPECT_LE(c.runningRoutines(), 1);
}

namespace {

// A world with a fitted portrait camera. The pointers refer to objects owned by the scene in w, so
// they are good only as long as this struct lives.
struct FittedUi {
    HeadlessWorld w;
    UICamera* cam = nullptr;
    // Order is left, right, above, below; null until MakeCover has run.
    engine::RectTransform* bars[4] = {};

    explicit FittedUi(int screenW, int screenH) {
        // The size must be set before the camera is added, because CCamera fits itself on
        // creation.
        engine::Screen::Set(screenW, screenH);
        auto& camObj = w.scene.CreateObject("ui camera");
        camObj.AddComponent<engine::Camera>();
        cam = &camObj.AddComponent<UICamera>(CCamera::Settings{false, 720, 1280, 720, 1560});
    }
    // Builds a cover with four 10 x 10 bars as its children. The small starting size matters:
    // Cover compares the gap with the size of the bar, and the tests rely on 10 being narrower
    // than the first gap.
    Cover& MakeCover() {
        auto& obj = w.scene.CreateObject("cover");
        const char* names[4] = {"left", "right", "above", "below"};
        for (int i = 0; i < 4; ++i) {
            auto& bar = w.scene.CreateObject(names[i], &obj.transform()).AddComponent<engine::RectTransform>();
            bar.SetSize({10, 10});
            bars[i] = &bar;
        }
        auto& cover = obj.AddComponent<Cover>();
        cover.left = engine::Ref<engine::RectTransform>(bars[0]);
        cover.right = engine::Ref<engine::RectTransform>(bars[1]);
        cover.above = engine::Ref<engine::RectTransform>(bars[2]);
        cover.below = engine::Ref<engine::RectTransform>(bars[3]);
        return cover;
    }
};

}  // namespace

// At 1080 x 1620 the visible width is 1280 / 1.5 = 853.33, so each side gap is (853.33 - 720) / 2
// = 66.67, wider than the bar's 10. Bars on the axis without a gap are still sized, but switched
// off.
TEST(CoverTest, BarsOnlyWhereThereIsAGap) {
    FittedUi ui(1080, 1620);   // wider than the design: side bars
    ui.MakeCover();
    ui.w.Step();
    const float sideGap = (ui.cam->virtualWidth - 720) / 2;
    EXPECT_TRUE(ui.bars[0]->gameObject().activeSelf());
    EXPECT_TRUE(ui.bars[1]->gameObject().activeSelf());
    EXPECT_FALSE(ui.bars[2]->gameObject().activeSelf());
    EXPECT_FALSE(ui.bars[3]->gameObject().activeSelf());
    EXPECT_NEAR(ui.bars[0]->width(), sideGap, 0.01) << "a gap wider than the bar sizes it";
    EXPECT_FLOAT_EQ(ui.bars[0]->height(), 10) << "a side bar keeps its height";
    EXPECT_FLOAT_EQ(ui.bars[2]->height(), 400) << "otherwise the generous 400 of portrait";
    EXPECT_FLOAT_EQ(ui.bars[2]->width(), 10) << "a top bar keeps its width";

    // The visible width is now 1280 * 1080 / 1700 = 813.18 and the gap 46.59. That is less than
    // the 66.67 the bar got from the first fitting, so it takes the fixed width.
    engine::Screen::Set(1080, 1700);   // a gap narrower than the bar: the generous 800
    ui.w.Step();
    EXPECT_FLOAT_EQ(ui.bars[0]->width(), 800);

    engine::Screen::Set(1080, 1920);   // the design shape: no gap on either axis
    ui.w.Step();
    for (auto* bar : ui.bars) EXPECT_FALSE(bar->gameObject().activeSelf());

    // The visible height is 1760 and the fitted height stops at 1560, which leaves 100 above and
    // 100 below.
    engine::Screen::Set(1080, 2640);   // taller than the widest ratio: bars above and below
    ui.w.Step();
    EXPECT_FALSE(ui.bars[0]->gameObject().activeSelf());
    EXPECT_TRUE(ui.bars[2]->gameObject().activeSelf());
    EXPECT_TRUE(ui.bars[3]->gameObject().activeSelf());
}

// At 1080 x 2640 the two modes differ: the default follows the fitted height, capped at 1560, and
// isFullScreen follows the visible 1760. At the design shape both give 1280.
TEST(CanvasRefinerTest, FollowsTheFittedOrTheVisibleArea) {
    FittedUi ui(1080, 2640);
    auto& fitted = ui.w.scene.CreateObject("canvas").AddComponent<engine::RectTransform>();
    fitted.gameObject().AddComponent<CanvasRefiner>();
    auto& full = ui.w.scene.CreateObject("full").AddComponent<engine::RectTransform>();
    full.gameObject().AddComponent<CanvasRefiner>().isFullScreen = true;
    ui.w.Step();
    EXPECT_NEAR(fitted.width(), 720, 0.01);
    EXPECT_NEAR(fitted.height(), 1560, 0.01);
    EXPECT_NEAR(full.height(), 1760, 0.01);
    engine::Screen::Set(1080, 1920);
    ui.w.Step();
    EXPECT_NEAR(fitted.height(), 1280, 0.01);
    EXPECT_NEAR(full.height(), 1280, 0.01);
    ui.w.scene.SendSceneLoaded(1);   // re-following must not double the subscription
    // One listener for each of the two refiners.
    EXPECT_EQ(ui.cam->onScreenSizeChanged.ListenerCount(), 2u);
}
