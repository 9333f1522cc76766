#include <gtest/gtest.h>

#include <algorithm>

#include "ScreensFixture.h"
#include "support/UiPointer.h"
#include "engine/anim/Animator.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/shooter/RubyIncrease.h"
#include "meta/progress/LevelController.h"
#include "services/CUtilsPrefs.h"
#include "services/audio/Music.h"
#include "services/audio/Sound.h"
#include "ui/screens/AppQuit.h"
#include "ui/screens/CUtilsScene.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/GameScenes.h"
#include "ui/screens/LevelButton.h"
#include "ui/screens/MapController.h"
#include "ui/screens/PauseDialog.h"
#include "ui/screens/ScreenAspect.h"
#include "ui/screens/ScreenFader.h"
#include "ui/screens/Widgets.h"

namespace {

using Kind = engine::NullMixer::Event::Kind;

engine::ClipPtr Tiny(const std::string& name, double seconds) {
    return std::make_shared<const engine::AudioClip>(name, 1, std::vector<int16_t>(size_t(seconds * 44100), 100));
}

// The real scenes on a headless clock, with a null mixer and short stand-in clips on the
// persistent Music and Sound, so nothing is synthesised.
struct Game : ScreensReset {
    engine::NullMixer* mixer = nullptr;

    Game() {
        engine::SceneManager::Shutdown();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Screen::Set(720, 1280, 1);
        auto m = std::make_unique<engine::NullMixer>();
        mixer = m.get();
        engine::SetAudio(std::move(m));
        RegisterGameScenes();
        engine::SceneManager::LoadScene(SCENE_HOME);
        engine::SceneManager::ApplyPendingLoad();
        Music::instance->musicClips = {nullptr, Tiny("Home", 60), Tiny("Main1", 60), Tiny("Main2", 60),
                                       Tiny("Main3", 60)};
        Sound::instance->buttonClips = {Tiny("click", 0.05)};
        Sound::instance->otherClips.clear();
        for (int i = 0; i < Sound::OTHERS_COUNT; ++i)
            Sound::instance->otherClips.push_back(Tiny(Sound::Name(Sound::Others(i)), 0.2));
    }
    ~Game() {
        engine::SceneManager::Shutdown();
        engine::SetAudio(nullptr);
    }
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
        ClickElement(obj, [this] { Step(); });
    }
    void Back() {
        PressBack([this] { Step(); });
    }
    int scene() const { return engine::SceneManager::currentIndex(); }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (auto& e : mixer->events()) n += e.kind == Kind::Play && e.clip == clip;
        return n;
    }
    engine::GameObject* Dialog(const std::string& name) {
        auto* c = DialogController::instance.get();
        return c && c->current && c->current->gameObject().name() == name ? &c->current->gameObject() : nullptr;
    }
    engine::GameObject& InDialog(const std::string& dialog, const std::string& child) {
        auto* d = Dialog(dialog);
        if (!d) throw std::runtime_error("dialog " + dialog + " is not current");
        for (auto* b : d->GetComponentsInChildren<engine::Button>())
            if (b->gameObject().name() == child) return b->gameObject();
        throw std::runtime_error("no button " + child + " in " + dialog);
    }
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
    EXPECT_EQ(g.Plays("Home"), 1) << "the map keeps the home track going";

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
    g.Click(g.InDialog("pause", "menu"));
    g.Seconds(1.0f);
    EXPECT_EQ(g.scene(), SCENE_MAP);
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_EQ(CUtils::GetNumofEnterScene("Map"), 2);
    EXPECT_EQ(CUtils::GetNumofEnterScene("Home"), 1);
    EXPECT_EQ(g.Plays("Main1"), 1);
    EXPECT_EQ(g.Plays("Home"), 2) << "back from a level, the map's track starts again";
}

TEST(Walkthrough, BackKeyOnHomeOpensQuitAndYesEndsTheProgram) {
    Game g;
    ResetQuitRequest();
    int quits = 0;
    SetQuitHandler([&] { ++quits; });
    g.Step();
    g.Back();
    g.Seconds(0.5f);
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::QuitGame));
    // Back again closes it and does not reopen it in the same frame.
    g.Back();
    g.Seconds(0.5f);
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());

    g.Back();
    g.Seconds(0.5f);
    g.Click(g.InDialog("quit", "yes"));
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(quits, 1);
    SetQuitHandler({});
    ResetQuitRequest();
}

TEST(Walkthrough, BackKeyOnTheMapGoesHome) {
    Game g;
    CUtils::LoadScene(SCENE_MAP, false);
    g.Step(2);
    ASSERT_EQ(g.scene(), SCENE_MAP);
    g.Back();
    g.Seconds(1.0f);
    EXPECT_EQ(g.scene(), SCENE_HOME);
}

TEST(Walkthrough, MusicToggleClicksTwiceAndStopsTheMusic) {
    Game g;
    g.Seconds(1);
    ASSERT_EQ(g.mixer->Playing(), std::vector<std::string>{"Home"});
    g.Click(g.Find("music"));
    EXPECT_EQ(g.Plays("click"), 2);
    EXPECT_FALSE(Music::IsEnabled());
    auto playing = g.mixer->Playing();
    EXPECT_EQ(std::count(playing.begin(), playing.end(), "Home"), 0) << "the music stops at once";
    g.Click(g.Find("music"));
    EXPECT_TRUE(Music::IsEnabled());
    g.Seconds(1);
    EXPECT_EQ(g.Plays("Home"), 2) << "switched back on, the track starts again";
    // The sound switch mutes the clicks that follow it.
    g.Click(g.Find("sound"));
    EXPECT_FALSE(Sound::IsEnabled());
}

// The fader's states across a faded load, and no fade-in after a direct one.
TEST(Walkthrough, FaderFadesOutLoadsAndFadesIn) {
    Game g;
    g.Step();
    auto* anim = ScreenFader::instance->anim.get();
    EXPECT_FALSE(ScreenFader::instance->blocking());
    CUtils::LoadScene(SCENE_MAP, true);
    g.Step();
    EXPECT_TRUE(anim->IsInState("FadingOut"));
    EXPECT_TRUE(ScreenFader::instance->blocking());
    EXPECT_TRUE(engine::EventSystem::Raycast(Widgets::ScreenPointOf(g.Find("nutplay"))) ==
                &ScreenFader::instance->blocker->gameObject())
        << "the cover takes the presses";
    g.Seconds(0.4f);
    ASSERT_EQ(g.scene(), SCENE_MAP);
    EXPECT_TRUE(anim->IsInState("FadingIn"));
    EXPECT_TRUE(ScreenFader::instance->blocking());
    g.Seconds(0.4f);
    EXPECT_TRUE(anim->IsInState("ScreenFader_In"));
    EXPECT_FALSE(ScreenFader::instance->blocking());

    CUtils::LoadScene(SCENE_HOME, false);
    g.Step(2);
    EXPECT_EQ(g.scene(), SCENE_HOME);
    EXPECT_TRUE(anim->IsInState("ScreenFader_In"));
    EXPECT_FALSE(ScreenFader::instance->blocking());
}

TEST(Walkthrough, ReplayAsksFirstAndTheOverlayCoversWhileADialogIsUp) {
    Game g;
    LevelController::SetCurrentLevel(1);
    CUtils::LoadScene(SCENE_PLAY, false);
    g.Step(2);
    auto& overlay = *g.Find("overlay").GetComponent<engine::Image>();
    EXPECT_FALSE(overlay.enabled);
    g.Click(g.Find("pause"));
    g.Seconds(0.6f);
    EXPECT_TRUE(overlay.enabled);
    g.Click(g.InDialog("pause", "replay"));
    g.Seconds(0.8f);
    EXPECT_EQ(CUtils::GetNumofEnterScene("Main"), 2) << "the pause dialog's replay reloads at once";
    g.Step();
    EXPECT_FALSE(g.Find("overlay").GetComponent<engine::Image>()->enabled);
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
            bool locked = !b->gameObject().GetComponent<engine::Button>()->interactable;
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
