/*
 * Builds whole play scenes from level records in a headless world and checks what they hold after
 * running. The tests cover the chains that spawn, the message for a level that cannot be loaded,
 * the waypoints printed as JSON, the background's size on several screens, and the shadows under
 * the balls during automatic play. BuildPlayScene reports through its returned string, which is
 * empty on success, so each test checks it before touching the scene. After that, the chains are
 * reached through MainController::instance and other objects through the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/SpriteRenderer.h"
#include "services/CCamera.h"
#include "services/UICamera.h"
#include "game/chain/Sphere.h"
#include "game/level/LevelRecord.h"
#include "game/level/MainController.h"
#include "game/level/PlayScene.h"
#include "game/level/SphereController.h"
#include "game/shooter/PlayUtils.h"
#include "support/HeadlessWorld.h"
#include "tools/AutoPlayer.h"

TEST(PlayScene, ShippedLevelsSpawnAndRollTheirChains) {
    for (int level = 1; level <= 4; ++level) {
        HeadlessWorld w(level);
        ASSERT_EQ(BuildPlayScene(w.scene, level), "") << level;
        w.StepSeconds(12);
        ASSERT_NE(MainController::instance, nullptr);
        int balls = 0;
        for (auto& c : MainController::instance->sphereControllers) {
            ASSERT_TRUE(c);
            balls += c->Count();
            for (int i = 1; i < c->Count(); ++i) {
                Sphere* s = c->At(i);
                // A path can hold several segments, and a head has no leader to measure against.
                if (s->isHeader()) continue;
                EXPECT_NEAR(s->GetDistance(*s, *s->leader()), 0.52f, 3e-3f) << "level " << level;
            }
        }
        // Guards the spacing loop above against passing because hardly a ball had spawned.
        EXPECT_GT(balls, 8) << level;
        EXPECT_EQ(static_cast<int>(MainController::instance->sphereControllers.size()),
                  LoadAttacks(level).numPaths);
    }
}

TEST(PlayScene, BadLevelGivesItsMessageAndBuildsNothing) {
    HeadlessWorld w;
    std::string err = BuildPlayScene(w.scene, 424242);
    EXPECT_NE(err.find("Level_424242"), std::string::npos) << err;
    EXPECT_TRUE(w.scene.objects().empty());
}

TEST(PlayScene, WaypointsPrintAsJson) {
    std::ostringstream out, err;
    ASSERT_EQ(PrintWaypoints(5, out, err), 0);  // a two-path level
    auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["level"], 5);
    Attacks a = LoadAttacks(5);
    ASSERT_EQ(j["paths"].size(), 2u);
    // A path of n nodes is smoothed into 5 * (n + 2) waypoints, so 4 nodes give 30.
    EXPECT_EQ(j["paths"][0].size(), 5 * (a.pathNodes[0].size() + 2));
    // The last waypoint falls on the last node. Element 0 of a printed point is its x.
    EXPECT_NEAR(j["paths"][1].back()[0].get<float>(), a.pathNodes[1].back().x, 1e-5);
    std::ostringstream out2, err2;
    EXPECT_EQ(PrintWaypoints(424242, out2, err2), 1);
    // On failure the message goes to the error stream alone, so a reader of the output never gets
    // partial JSON.
    EXPECT_TRUE(out2.str().empty());
    EXPECT_NE(err2.str().find("Level_424242"), std::string::npos);
}

// However tall or wide the screen, the level's background covers all the camera shows.
TEST(PlayScene, BackgroundCoversTheWholeView) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{1200, 1400}}) {
        HeadlessWorld world(1);
        engine::Screen::Set(w, h, 1);
        ASSERT_EQ(BuildPlayScene(world.scene, 1), "");
        // The game's screen fitting, as its scenes have it: a tall screen shows more height.
        world.scene.FindWithTag("MainCamera")->AddComponent<UICamera>(CCamera::LoadSettings("UICamera"));
        world.Step(3);
        engine::GameObject* quad = world.scene.FindWithTag("Quad");
        ASSERT_NE(quad, nullptr);
        auto* r = quad->GetComponent<engine::SpriteRenderer>();
        const engine::Camera* cam = engine::Camera::main();
        ASSERT_TRUE(r && r->sprite && cam);
        // orthographicSize is half the visible height, so a size of 6.4 shows 12.8 units, and at
        // 720x1280 a width of 7.2.
        const float viewH = 2 * cam->orthographicSize, viewW = viewH * cam->aspect();
        EXPECT_GE(r->size.y, viewH - 1e-4f) << w << "x" << h;
        EXPECT_GE(r->size.x, viewW - 1e-4f) << w << "x" << h;
        // The background also keeps a minimum of 7.2 by 12.8 units, whatever the camera shows.
        EXPECT_GE(r->size.x, 7.2f - 1e-4f);
        EXPECT_GE(r->size.y, 12.8f - 1e-4f);
        // Only 1080x2340 gets here, as 2340 is more than 2160. Without a taller view, that case
        // would not test the covering at all.
        if (h > 2 * w) {
            EXPECT_GT(viewH, 13.f) << "the fitting shows the tall screen's extra height";
        }
        // At 100 pixels to the unit, a background 12.8 units high needs a sprite drawn for a
        // height of 1280.
        EXPECT_NEAR(r->sprite->designHeight, r->size.y * 100, 0.5f);  // drawn for its size, not stretched
    }
}

// A chain ball's shadow leaves out its middle, which the ball covers. Through played levels
// (shots landing with a bounce, pops, pushes, the cannon reloading), wherever a shadow shows that
// hole its ball lies over it, no smaller than the hole allows and drawn after it.
TEST(PlayScene, AShadowWithoutItsMiddleStaysUnderItsBall) {
    for (int level : {1, 8}) {
        HeadlessWorld w(level);
        ASSERT_EQ(BuildPlayScene(w.scene, level), "") << level;
        w.scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        ASSERT_TRUE(PlayUtils::instance && PlayUtils::instance->holedShadow);
        long long checked = 0;
        // Worst values over the whole run. Starting smallest at 1 means that only balls drawn
        // below full size change it.
        float farthest = 0, smallest = 1;
        for (int f = 0; f < 60 * 40; ++f) {
            engine::Input::BeginFrame();  // the auto-player aims and fires through the input
            w.Step();
            for (Sphere* s : w.scene.FindObjectsOfType<Sphere>()) {
                auto* shade = s->shadow ? s->shadow->GetComponent<engine::SpriteRenderer>() : nullptr;
                engine::SpriteRenderer* look = s->Look();
                // Skips balls with no shadow, with a shadow showing another sprite, or that are
                // not being drawn themselves, since none of these shows the hole under a visible
                // ball.
                if (!shade || shade->sprite != PlayUtils::instance->holedShadow || !look || !look->enabled) continue;
                const engine::Vector3 ball = look->transform().position();
                // Takes the shadow's usual shift, right and down, back out, so d is zero when the
                // shadow sits exactly where its ball puts it.
                const engine::Vector3 d = shade->transform().position() - engine::Vector3(Sphere::SHADOW_SHIFT, -Sphere::SHADOW_SHIFT, 0) - ball;
                farthest = std::max(farthest, std::hypot(d.x, d.y));
                const engine::Vector3 scale = look->transform().lossyScale();
                smallest = std::min({smallest, scale.x, scale.y});
                // With both at the same depth, the sorting order checked next decides which is
                // drawn on top.
                EXPECT_EQ(shade->transform().position().z, ball.z) << "level " << level << " frame " << f;
                EXPECT_LT(shade->sortingOrder, look->sortingOrder);
                ++checked;
            }
        }
        // Over 2400 frames this means more than 8 holed shadows a frame on average, so the limits
        // below rest on a full chain and not on a few balls.
        EXPECT_GT(checked, 20000) << level;
        EXPECT_LT(farthest, 0.005f) << level;
        EXPECT_GE(smallest, 0.94f) << level;
    }
}
