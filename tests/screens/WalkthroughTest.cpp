#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/shooter/RubyIncrease.h"
#include "meta/progress/LevelController.h"
#include "services/CUtilsPrefs.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/GameScenes.h"
#include "ui/screens/LevelButton.h"
#include "ui/screens/MapController.h"
#include "ui/screens/PauseDialog.h"
#include "ui/screens/ScreenFader.h"
#include "ui/screens/Widgets.h"
#include "ui/screens/AppQuit.h"
#include "ui/screens/ScreenAspect.h"
#include "ui/screens/ScreenButton.h"
#include <algorithm>

namespace {

struct Game : ScreensReset {
    Game() {
        engine::SceneManager::Shutdown();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Screen::Set(720, 1280, 1);
        RegisterGameScenes();
        engine::SceneManager::LoadScene(SCENE_HOME);
        engine::SceneManager::ApplyPendingLoad();
    }
    ~Game() { engine::SceneManager::Shutdown(); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::SceneManager::Step();
        }
    }
    void Seconds(float s) { Step(int(s * 60 + 0.5f)); }
    engine::GameObject& Find(const std::string& name) {
        auto* o = engine::SceneManager::scene().Find(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    void Click(engine::GameObject& obj) {
        auto p = Widgets::ScreenPointOf(obj);
        engine::Input::PointerDown(p);
        Step();
        engine::Input::PointerUp(p);
        Step();
    }
    int scene() const { return engine::SceneManager::currentIndex(); }
};

TEST(Walkthrough, HomeMapLevelPauseMenuMap) {
    Game g;
    g.Step();
    EXPECT_EQ(g.scene(), SCENE_HOME);
    g.Click(g.Find("nutplay"));
    g.Seconds(0.2f);
    EXPECT_EQ(g.scene(), SCENE_HOME);  // still fading out
    g.Seconds(0.3f);
    EXPECT_EQ(g.scene(), SCENE_MAP);
    g.Seconds(0.5f);
    EXPECT_FALSE(ScreenFader::instance->blocking());

    ASSERT_TRUE(LevelButton::instance);
    auto buttons = engine::SceneManager::scene().FindObjectsOfType<LevelButton>();
    ASSERT_GE(buttons.size(), 1u);
    g.Click(buttons.front()->gameObject());
    g.Seconds(0.6f);
    EXPECT_EQ(g.scene(), SCENE_PLAY);
    EXPECT_EQ(LevelController::GetCurrentLevel(), 1);
    EXPECT_TRUE(RubyIncrease::flag);
    g.Seconds(0.5f);

    g.Click(g.Find("pause"));
    g.Seconds(0.6f);
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Pause));
    EXPECT_TRUE(GameState::pauseGame);
    g.Click(g.Find("menu"));
    g.Seconds(1.0f);
    EXPECT_EQ(g.scene(), SCENE_MAP);
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_EQ(CUtils::GetNumofEnterScene("Map"), 2);
    EXPECT_EQ(CUtils::GetNumofEnterScene("Home"), 1);
}

TEST(Walkthrough, BackKeyOnHomeOpensQuitAndYesEndsTheProgram) {
    Game g;
    g.Step();
    engine::Input::KeyPress(engine::Key::Back);
    g.Step();
    engine::Input::KeyRelease(engine::Key::Back);
    g.Seconds(0.5f);
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::QuitGame));
    // Back again closes it and does not reopen it in the same frame.
    engine::Input::KeyPress(engine::Key::Back);
    g.Step();
    engine::Input::KeyRelease(engine::Key::Back);
    g.Seconds(0.5f);
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());

    engine::Input::KeyPress(engine::Key::Back);
    g.Step();
    engine::Input::KeyRelease(engine::Key::Back);
    g.Seconds(0.5f);
    g.Click(g.Find("yes"));
    EXPECT_TRUE(QuitRequested());
}

TEST(Walkthrough, MusicStartsOnceForTheSameTrack) {
    Game g;
    g.Step();
    g.Click(g.Find("nutplay"));
    g.Seconds(1.0f);
    ASSERT_EQ(g.scene(), SCENE_MAP);
    auto r = ScreenAudio::TakeRequests();
    EXPECT_EQ(std::count(r.begin(), r.end(), "music:Home"), 1);  // the map keeps the home track
}

// The map's rules for a new player and for a player with 12 levels open.
TEST(MapRules, ButtonsForNewAndAdvancedPlayers) {
    struct Case {
        int unlocked;
    };
    for (Case c : {Case{1}, Case{3}}) {
        Game g;
        LevelController::SetUnlockLevel(c.unlocked);
        LevelController::SetNumStar(1, 3);
        engine::SceneManager::LoadScene(SCENE_MAP);
        engine::SceneManager::ApplyPendingLoad();
        g.Step(2);
        auto buttons = engine::SceneManager::scene().FindObjectsOfType<LevelButton>();
        ASSERT_EQ(int(buttons.size()), CountLevelRecords());
        for (LevelButton* b : buttons) {
            bool locked = !b->gameObject().GetComponent<ScreenButton>()->interactable;
            EXPECT_EQ(locked, b->level > c.unlocked) << b->level;
            EXPECT_EQ(bool(b->effect), b->level == c.unlocked) << b->level;
            EXPECT_EQ(b->stars->activeSelf(), b->level < c.unlocked) << b->level;
            if (b->level < c.unlocked) {
                int expect = b->level == 1 ? 3 : 1;  // one star where no count is stored
                EXPECT_EQ(b->star1->activeSelf() + b->star2->activeSelf() + b->star3->activeSelf(), expect);
            }
        }
    }
}

TEST(MapRules, ScrollClampsToTheContent) {
    const float h = 6.4f, content = 4000;
    EXPECT_EQ(MapController::ScrollTarget(h, 260, content), 0);               // low button: lowest position
    EXPECT_EQ(MapController::ScrollTarget(h, 2000, content), 384 - 2000);     // in between
    EXPECT_EQ(MapController::ScrollTarget(h, 3900, content), 1280 - content); // never past the top
}

TEST(MapRules, RatingAsksAtTheRightLevelsWithACoolDown) {
    ScreensReset r;
    for (auto [level, asks] : std::vector<std::pair<int, bool>>{{5, false}, {6, true}, {7, false}, {10, true},
                                                                 {11, false}, {15, true}, {20, true}}) {
        EXPECT_EQ(MapController::ShouldAskForRating(level), asks) << level;
    }
    Quillon::Utils::SetAskRateTime();
    r.clock->Advance(1800);
    EXPECT_FALSE(MapController::ShouldAskForRating(10));
    r.clock->Advance(1);
    EXPECT_TRUE(MapController::ShouldAskForRating(10));
    CPlayerPrefs::SetBool("rate_game", true);
    EXPECT_FALSE(MapController::ShouldAskForRating(10));
}

TEST(MapRules, AspectPlacements) {
    struct Case {
        int w, h;
        float expectHeader;  // 0: unchanged
    };
    for (Case c : {Case{1080, 2280, 659}, Case{1080, 2160, 591}, Case{1080, 2220, 611}, Case{1080, 1920, 0}}) {
        auto p = AspectPlacement(AspectElement::Headerinmain, ScreenAspect(c.w, c.h));
        EXPECT_EQ(p ? p->y : 0.f, c.expectHeader) << c.h;
    }
    float a = ScreenAspect(1080, 1920);
    for (auto e : {AspectElement::logox, AspectElement::nuthome, AspectElement::nutplay})
        EXPECT_FALSE(AspectPlacement(e, a));
    EXPECT_EQ(HomeBackgroundScaleBonus(a).y, 0);
}

}  // namespace
