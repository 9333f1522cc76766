/*
 * Checks how a camera is fitted to the shape of the screen and how the fitting follows a resize.
 * Each fitting test sets engine::Screen, adds an engine::Camera and then the fitting component to
 * the same object, and steps a HeadlessWorld where later frames matter. The parameterised cases
 * cover one fitting each, the refit tests cover the notification and CopyCamera, and the last test
 * covers named settings and a missing Camera. The screen size is static state, so it is set before
 * a camera is fitted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "services/CCamera.h"
#include "services/CopyCamera.h"
#include "services/UICamera.h"
#include "support/HeadlessWorld.h"

namespace {

// rect and the screen size go in, the rest is expected. width and height are half extents in units
// of 100 design pixels, so 720 x 1280 gives 3.6 x 6.4; virtualW and virtualH are the whole visible
// area in design pixels.
struct FitCase {
    const char* name;
    CCamera::Settings rect;
    int screenW, screenH;
    float minAspect, maxAspect, width, height, size, virtualW, virtualH;
};

// The aspect limits are long side over short side: 1280 / 720 = 1.7778 and 1560 / 720 = 2.1667.
const CCamera::Settings kPortrait{false, 720, 1280, 720, 1560};
// The 960 lowers the narrowest ratio to 1280 / 960 = 1.3333, so a 1080 x 1920 screen lies between
// the limits, not on one.
const CCamera::Settings kPortraitHeightMatch{false, 720, 1280, 960, 1560};
const CCamera::Settings kLandscape{true, 1280, 720, 1560, 720};

}  // namespace

class CCameraFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CCameraFit, FitsTheDesignRectangle) {
    const FitCase c = GetParam();
    HeadlessWorld w;
    engine::Screen::Set(c.screenW, c.screenH);
    auto& obj = w.scene.CreateObject("camera");
    auto& cam = obj.AddComponent<engine::Camera>();
    // No frame is stepped after this, so the checks below also prove that adding the component
    // fits the camera at once.
    auto& fit = obj.AddComponent<CCamera>(c.rect);
    EXPECT_NEAR(fit.minAspect, c.minAspect, 1e-3);
    EXPECT_NEAR(fit.maxAspect, c.maxAspect, 1e-3);
    EXPECT_NEAR(fit.GetWidth(), c.width, 1e-3);
    EXPECT_NEAR(fit.GetHeight(), c.height, 1e-3);
    EXPECT_NEAR(cam.orthographicSize, c.size, 1e-3);
    EXPECT_NEAR(fit.virtualWidth, c.virtualW, 0.05);
    EXPECT_NEAR(fit.virtualHeight, c.virtualH, 0.05);
    EXPECT_EQ(fit.screenWidth, c.screenW);
}

// In tallerThanMax the screen ratio is 2640 / 1080 = 2.4444: height stops at 1560 / 200 = 7.8, but
// the camera size goes on to 3.6 * 2.4444 = 8.8. In squareLandscape the size is 6.4 / (1440 /
// 1080) = 4.8.
INSTANTIATE_TEST_SUITE_P(
    Screens, CCameraFit,
    ::testing::Values(
        FitCase{"designShape", kPortrait, 1080, 1920, 1.7778f, 2.1667f, 3.6f, 6.4f, 6.4f, 720, 1280},
        // Between the two ratios the width stays, the height follows the screen.
        FitCase{"tallPhone", kPortrait, 1080, 2160, 1.7778f, 2.1667f, 3.6f, 7.2f, 7.2f, 720, 1440},
        // Taller than the widest ratio: the width still stays, and more height shows.
        FitCase{"tallerThanMax", kPortrait, 1080, 2640, 1.7778f, 2.1667f, 3.6f, 7.8f, 8.8f, 720, 1760},
        // Wider than the narrowest ratio: the design height fits, with bars at the sides.
        FitCase{"tablet", kPortrait, 1080, 1620, 1.7778f, 2.1667f, 3.6f, 6.4f, 6.4f, 853.33f, 1280},
        FitCase{"heightMatch", kPortraitHeightMatch, 1080, 1920, 1.3333f, 2.1667f, 3.6f, 6.4f, 6.4f, 720, 1280},
        FitCase{"landscape", kLandscape, 1920, 1080, 1.7778f, 2.1667f, 6.4f, 3.6f, 3.6f, 1280, 720},
        FitCase{"squareLandscape", kLandscape, 1440, 1080, 1.7778f, 2.1667f, 6.4f, 3.6f, 4.8f, 1280, 960}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CCameraRefit, ResizeRefitsOnTheNextFrameAndNotifiesOnce) {
    HeadlessWorld w;
    engine::Screen::Set(1080, 1920);
    auto& obj = w.scene.CreateObject("ui camera");
    auto& cam = obj.AddComponent<engine::Camera>();
    auto& fit = obj.AddComponent<UICamera>(kPortrait);
    EXPECT_EQ(UICamera::instance.get(), &fit);
    int raised = 0;
    // Subscribed after the first fitting, so the counter sees refits only.
    fit.onScreenSizeChanged.Subscribe([&] { ++raised; });
    w.Step(3);
    EXPECT_EQ(raised, 0) << "an unchanged screen is not refitted";
    engine::Screen::Set(1080, 2640);
    w.Step();
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(cam.orthographicSize, 8.8f, 1e-3);
    w.Step(5);
    EXPECT_EQ(raised, 1);

    engine::Screen::Set(0, 0);   // a minimised window keeps the last fitting
    w.Step();
    EXPECT_NEAR(cam.orthographicSize, 8.8f, 1e-3);
}

TEST(CCameraRefit, CopyCameraFollowsItsTarget) {
    HeadlessWorld w;
    engine::Screen::Set(1080, 1920);
    auto& uiObj = w.scene.CreateObject("ui camera");
    auto& uiCam = uiObj.AddComponent<engine::Camera>();
    uiObj.AddComponent<CCamera>(kPortrait);
    auto& other = w.scene.CreateObject("world camera");
    auto& otherCam = other.AddComponent<engine::Camera>();
    // Starts far from 6.4, so the match after one frame must come from the copy.
    otherCam.orthographicSize = 1;
    auto& copy = other.AddComponent<CopyCamera>();
    copy.target = engine::Ref<engine::Camera>(uiCam);
    w.Step();
    EXPECT_FLOAT_EQ(otherCam.orthographicSize, 6.4f);
    engine::Screen::Set(1080, 2640);
    w.Step();
    EXPECT_FLOAT_EQ(otherCam.orthographicSize, uiCam.orthographicSize) << "copied in the frame of the refit";
    // With copySize off, the size set by hand has to survive a frame.
    copy.copySize = false;
    otherCam.orthographicSize = 2;
    w.Step();
    EXPECT_FLOAT_EQ(otherCam.orthographicSize, 2);
}

TEST(CCameraSettings, SceneDataAndMisuse) {
    CCamera::Settings s = CCamera::LoadSettings("UICamera");
    EXPECT_FALSE(s.landscape);
    EXPECT_EQ(s.minWidth, 720);
    EXPECT_EQ(s.maxHeight, 1560);
    ::testing::internal::CaptureStderr();
    // An unknown name is reported on stderr and yields the default rectangle instead of failing.
    CCamera::Settings missing = CCamera::LoadSettings("NoSuchCamera");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("NoSuchCamera"), std::string::npos);
    EXPECT_EQ(missing.minHeight, 1280);

    HeadlessWorld w;
    auto& bare = w.scene.CreateObject("no camera");
    EXPECT_THROW(bare.AddComponent<CCamera>(), std::logic_error);
}
