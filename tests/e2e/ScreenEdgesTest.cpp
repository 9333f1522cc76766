// What the play screen shows stays on the screen: a bonus pop-up at an edge, and a sliding
// cannon pushed to either side, at every phone shape from 9:16 to 9:21.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/level/SphereKinds.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/BonusText.h"
#include "game/shooter/CannonView.h"
#include "services/UICamera.h"

namespace {

struct Shape {
    int w, h;
};
// In width to height these are 9:16, 9:19.5 and 9:21.
constexpr Shape SHAPES[] = {{720, 1280}, {1080, 2340}, {720, 1680}};

struct View {
    float x0, x1, y0, y1;
};
// Edges of the visible area in world units: the camera's centre plus and minus half the visible
// size. It reads the current main camera, so call it after the screen size is set and the level is
// open.
View Visible() {
    const engine::Vector3 c = engine::Camera::main()->transform().position();
    const float hw = UICamera::VisibleHalfWidth(), hh = UICamera::VisibleHalfHeight();
    return {c.x - hw, c.x + hw, c.y - hh, c.y + hh};
}

}  // namespace

TEST(ScreenEdges, BonusPopUpsStayInsideTheVisibleArea) {
    for (Shape shape : SHAPES) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        GameFixture g;
        // Set before the level opens, so the scene is built for this shape from the start.
        engine::Screen::Set(shape.w, shape.h, 1);
        g.OpenLevel(1);
        g.Seconds(0.5f);
        const View v = Visible();
        // Two points lie exactly on opposite corners, one lies a unit beyond the left edge and one
        // a unit above the top right corner. Each pop-up has to be moved inwards to fit.
        for (engine::Vector3 at : {engine::Vector3{v.x0, v.y1, 0}, {v.x1, v.y0, 0}, {v.x0 - 1, 0, 0}, {v.x1, v.y1 + 1, 0}})
            MainController::instance->GiveCompliment(at, 1000);
        g.Seconds(0.95f);  // risen nearly all the way, not yet gone
        int seen = 0;
        for (BonusText* b : engine::SceneManager::scene().FindObjectsOfType<BonusText>()) {
            engine::Text* t = b->textMeshs.empty() ? nullptr : b->textMeshs[0].get();
            ASSERT_TRUE(t);
            // Text sizes are scaled by 0.01 to world units: a font size of 50 at scale 1 is 0.5
            // units high, so hh is 0.25.
            const engine::Vector3 p = t->transform().position(), s = t->transform().lossyScale() * 0.01f;
            const float hw = t->preferredWidth() * s.x / 2, hh = t->fontSize * s.y / 2;
            EXPECT_GE(p.x - hw, v.x0 - 1e-3f);
            EXPECT_LE(p.x + hw, v.x1 + 1e-3f);
            EXPECT_GE(p.y - hh, v.y0 - 1e-3f);
            EXPECT_LE(p.y + hh, v.y1 + 1e-3f);
            ++seen;
        }
        // Without this count the loop would also pass if no pop-up had been found.
        EXPECT_EQ(seen, 4);
    }
}

// Level 7's cannon slides with the finger; pushed to either edge its base and its waiting
// balls stay on screen.
TEST(ScreenEdges, ASlidingCannonStaysOnTheScreen) {
    for (Shape shape : SHAPES) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        GameFixture g;
        engine::Screen::Set(shape.w, shape.h, 1);
        g.OpenLevel(7);
        g.Seconds(2);
        ASSERT_TRUE(BallShooter::instance);
        // On a cannon that only rotates, the edge checks below would prove nothing about sliding.
        ASSERT_NE(BallShooter::instance->type, BallShooter::Type::Rotate) << "level 7 slides its cannon";
        const View v = Visible();
        // One pixel in from each side: x is 1 and 719 on a screen 720 wide.
        for (float x : {1.0f, float(shape.w - 1)}) {
            engine::Input::PointerMove({x, shape.h * 0.4f});
            g.Step(2);
            engine::Transform& base = BallShooter::instance->Base();
            // The position is the centre of the base, so half its size reaches each edge; the
            // balls below use their radius in the same way.
            const float half = base.gameObject().GetComponent<CannonView>()->baseSize / 2;
            EXPECT_GE(base.position().x - half, v.x0 - 1e-3f);
            EXPECT_LE(base.position().x + half, v.x1 + 1e-3f);
            for (auto& slot : BallShooter::instance->slots) {
                // A slot may hold no ball, and then there is no position to check.
                if (!slot.transform) continue;
                const float sx = slot.transform->transform().position().x;
                EXPECT_GE(sx - SphereKinds::RADIUS, v.x0 - 1e-3f);
                EXPECT_LE(sx + SphereKinds::RADIUS, v.x1 + 1e-3f);
            }
        }
    }
}
