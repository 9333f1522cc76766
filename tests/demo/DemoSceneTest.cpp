/*
 * Builds the demo scene in a headless world, clicks its fire button by screen position and follows
 * the shot until it is gone, then paints that same scene offscreen and checks the colour of one
 * pixel.
 */
#include <gtest/gtest.h>

#include "engine/render/ScenePainter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "services/demo/DemoScene.h"
#include "support/HeadlessWorld.h"

using namespace engine;

TEST(DemoScene, FireButtonShootsAndTheFrameDraws) {
    HeadlessWorld w;
    Demo::BuildScene(w.scene);
    w.Step(30);
    const Vector2 fire{590, 1190};  // the button's centre on a 720 × 1280 screen
    // A miss must end the test here, because the next line dereferences the hit.
    ASSERT_NE(EventSystem::Raycast(fire), nullptr);
    EXPECT_NE(EventSystem::Raycast(fire)->GetComponent<Button>(), nullptr);
    EXPECT_EQ(w.scene.Find("shot"), nullptr);
    w.Click(fire);
    EXPECT_NE(w.scene.Find("shot"), nullptr);
    w.StepSeconds(1);
    EXPECT_EQ(w.scene.Find("shot"), nullptr);  // gone after its flight

    auto r = SdlRenderer::Offscreen(720, 1280);
    ASSERT_TRUE(r);
    ScenePainter painter(*r);
    painter.Draw(w.scene);
    std::vector<uint32_t> px;
    int pw = 0, ph = 0;
    ASSERT_TRUE(r->ReadPixels(px, pw, ph));
    // The button's orange shows at its centre.
    const uint32_t c = px[static_cast<size_t>(fire.y) * pw + static_cast<size_t>(fire.x) - 60];
    // The sampled pixel lies 60 pixels left of the centre: column 530 of row 1190.
    EXPECT_GT((c >> 16) & 255, 200u);
    EXPECT_LT(c & 255, 120u);
}
