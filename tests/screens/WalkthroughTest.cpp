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
#include "services/JobWorker.h"
#include "services/audio/Music.h"
#include "services/audio/Sound.h"
#include "ui/screens/AppQuit.h"
#include "ui/screens/CUtilsScene.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/GameScenes.h"
#include "ui/screens/LevelButton.h"
#include "ui/screens/MapController.h"
#include "game/level/MainController.h"
#include "game/shooter/BallShooter.h"
#include "ui/screens/PauseDialog.h"
#include "ui/screens/ScreenRatio.h"
#include "ui/screens/ScreenFader.h"
#include "ui/screens/Widgets.h"
#include "services/UICamera.h"
#include "engine/ui/RectTransform.h"

namespace {

using Kind = engine::NullMixer::Event::Kind;

engine::ClipPtr Tiny(const std::string& name, double seconds) {
    return std::make_shared<const engine::AudioClip>(name, 1, std::vector<int16_t>(size_t(seconds * 44100), 100));
}

// The real scenes on a headless clock, with a null mixer and short stand-in clips on the
// persistent Music and Sound, so nothing is synthesised.
struct Game : ScreensReset {
    engine::NullMixer* mixer = nullptr;

    /// Starts on `first`, as the game does on the home screen and a direct start does elsewhere.
    explicit Game(int first = SCENE_HOME) {
        engine::SceneManager::Shutdown();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Screen::Set(720, 1280, 1);
        auto m = std::make_unique<engine::NullMixer>();
        mixer = m.get();
        engine::SetAudio(std::move(m));
        RegisterGameScenes();
        engine::SceneManager::LoadScene(first);
        engine::SceneManager::ApplyPendingLoad();
        if (!Music::instance || !Sound::instance) return;  // a scene that brought no audio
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
    g.Step(5);
    g.Back();  // pressed again while the screen fades out
    g.Seconds(1.5f);
    EXPECT_EQ(g.scene(), SCENE_HOME);
    EXPECT_EQ(CUtils::GetNumofEnterScene("Home"), 2) << "home loads once more, not twice";
    EXPECT_FALSE(ScreenFader::instance->blocking());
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

// One press, one click: a button whose dialog action plays the click itself adds none of its own.
TEST(Walkthrough, EveryDialogButtonClicksOnce) {
    struct Case {
        DialogType type;
        const char* dialog;
        const char* button;
    };
    for (Case c : {Case{DialogType::Shop, "shop", "Rubies"}, Case{DialogType::Shop, "shop", "buy"},
                   Case{DialogType::PromoteQuit, "continue", "video"},
                   Case{DialogType::PromoteQuit, "continue", "replay"},
                   Case{DialogType::PromoteQuit, "continue", "giveup"}, Case{DialogType::Pause, "pause", "continue"},
                   Case{DialogType::Pause, "pause", "replay"}}) {
        Game g;
        LevelController::SetCurrentLevel(1);
        CUtils::LoadScene(SCENE_PLAY, false);
        g.Step(2);
        DialogController::instance->ShowDialog(c.type, DialogShow::REPLACE_CURRENT);
        g.Seconds(0.6f);
        const int before = g.Plays("click");
        g.Click(g.InDialog(c.dialog, c.button));
        EXPECT_EQ(g.Plays("click") - before, 1) << c.dialog << " / " << c.button;
    }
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

// A map opened first (a direct start) brings the persistent services like the home screen does:
// its music plays and every ruby credited counts toward the lifetime total.
TEST(MapRules, MapOpenedFirstCreatesThePersistentServices) {
    Game g(SCENE_MAP);
    ASSERT_TRUE(Music::instance && Sound::instance && JobWorker::instance) << "the map started without its services";
    g.Seconds(1);
    EXPECT_EQ(g.Plays("Home"), 1);
    CurrencyController::CreditBalance(4);
    EXPECT_EQ(CUtils::GetLeaderboardScore(), 4);
    CUtils::LoadScene(SCENE_HOME, false);
    g.Step(2);
    EXPECT_EQ(engine::SceneManager::scene().FindObjectsOfType<JobWorker>().size(), 1u) << "a second service object";
}

// A level started directly (in a window) gets the services the map would have brought, once.
TEST(MapRules, ALevelStartedDirectlyGetsThePersistentServicesOnce) {
    LevelController::SetCurrentLevel(1);
    Game g(SCENE_PLAY);
    ASSERT_FALSE(JobWorker::instance) << "the play scene brings no services of its own";
    EnsureServices(engine::SceneManager::scene());
    EnsureServices(engine::SceneManager::scene());
    ASSERT_TRUE(Music::instance && Sound::instance && JobWorker::instance);
    EXPECT_EQ(engine::SceneManager::scene().FindObjectsOfType<JobWorker>().size(), 1u);
    g.Step(2);
    CurrencyController::CreditBalance(4);
    EXPECT_EQ(CUtils::GetLeaderboardScore(), 4);
}

// A finger lands somewhere new and lifts at once, as every touch on a phone does: the press
// starts where it lands, so the map does not scroll from the pointer's old spot and the level
// under the finger opens. A short move keeps it a tap; past the threshold the map scrolls.
TEST(Walkthrough, ATapAtANewSpotIsATapAndTheMapScrollsOnlyPastTheThreshold) {
    using engine::Input;
    Game g(SCENE_MAP);
    g.Seconds(1);
    auto* map = engine::SceneManager::scene().FindObjectOfType<MapController>();
    ASSERT_TRUE(map && map->content);
    const float y0 = map->content->anchoredPosition().y;
    Input::PointerMove({700, 20});
    g.Step();
    Input::PointerMove({650, 30});
    g.Step();
    // A drag of 5 screen pixels stays a tap on the open level's button...
    LevelButton* one = nullptr;
    for (LevelButton* b : engine::SceneManager::scene().FindObjectsOfType<LevelButton>())
        if (b->level == 1) one = b;
    ASSERT_TRUE(one);
    const engine::Vector2 at = Widgets::ScreenPointOf(one->gameObject());
    Input::PointerMove(at);
    Input::PointerDown(at);
    g.Step();
    Input::PointerMove(at + engine::Vector2{0, 5});
    g.Step();
    Input::PointerUp(at + engine::Vector2{0, 5});
    g.Step();
    EXPECT_EQ(map->content->anchoredPosition().y, y0) << "no scroll from the old spot, none below the threshold";
    g.Seconds(0.8f);
    EXPECT_EQ(g.scene(), SCENE_PLAY) << "the tap opened level 1";

    // ...and a drag past it scrolls the map by the whole way and opens nothing.
    Game again(SCENE_MAP);
    again.Seconds(1);
    map = engine::SceneManager::scene().FindObjectOfType<MapController>();
    const float y1 = map->content->anchoredPosition().y;
    Input::PointerMove({360, 900});
    Input::PointerDown({360, 900});
    again.Step();
    for (float y = 880; y >= 600; y -= 40) {
        Input::PointerMove({360, y});
        again.Step();
    }
    Input::PointerUp({360, 600});
    again.Step();
    EXPECT_NEAR(map->content->anchoredPosition().y, map->ClampScroll(y1 + 300), 0.5f);
    again.Seconds(0.8f);
    EXPECT_EQ(again.scene(), SCENE_MAP);
}

// A flick glides on after the finger lifts, each frame a little less than the one before,
// and comes to rest: never a jump, never past the end.
TEST(Walkthrough, AFlickedMapGlidesOnAndSlowsToAStop) {
    using engine::Input;
    Game g(SCENE_MAP);
    g.Seconds(1);
    auto* map = engine::SceneManager::scene().FindObjectOfType<MapController>();
    ASSERT_TRUE(map && map->content);
    // A new player's map stands at its lowest; the finger pulls it down to see further levels.
    Input::PointerMove({360, 560});
    Input::PointerDown({360, 560});
    g.Step();
    for (float y = 570; y <= 700; y += 26) {
        Input::PointerMove({360, y});
        g.Step();
    }
    Input::PointerUp({360, 700});
    g.Step();
    float last = map->content->anchoredPosition().y, lastMove = 1e9f;
    int gliding = 0;
    for (int f = 0; f < 240; ++f) {
        g.Step();
        const float y = map->content->anchoredPosition().y, move = std::abs(y - last);
        EXPECT_LE(move, lastMove + 0.01f) << "frame " << f;
        EXPECT_EQ(y, map->ClampScroll(y));
        if (move > 0) ++gliding;
        last = y;
        lastMove = move;
    }
    EXPECT_GT(gliding, 10) << "it glided on after the release";
    EXPECT_EQ(lastMove, 0) << "and came to rest";
}

// In play an instant press and release, within one frame, fires; a tap on the cannon swaps.
TEST(Walkthrough, AnInstantTapInPlayFires) {
    using engine::Input;
    LevelController::SetCurrentLevel(1);
    Game g(SCENE_PLAY);
    g.Seconds(2);
    ASSERT_TRUE(BallShooter::instance && MainController::instance);
    EXPECT_LT(MainController::instance->lastShootTime, 0);
    Input::PointerMove({100, 300});
    Input::PointerDown({100, 300});
    Input::PointerUp({100, 300});
    g.Step();
    EXPECT_GT(MainController::instance->lastShootTime, 0) << "the tap fired";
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

// World-space bounds of a UI element.
struct Box {
    float left, bottom, right, top;
};
Box BoxOf(const engine::GameObject& o) {
    engine::Vector3 c[4];
    o.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}
// The area the interface camera shows, in world units, centred on the origin.
Box Visible() {
    const float w = UICamera::instance->virtualWidth / 200, h = UICamera::instance->virtualHeight / 200;
    return {-w, -h, w, h};
}

void OpenMap(Game& g, int unlocked) {
    LevelController::SetUnlockLevel(unlocked);
    engine::SceneManager::LoadScene(SCENE_MAP);
    engine::SceneManager::ApplyPendingLoad();
    g.Step(2);
}

// The rate dialog that opens with the map shades all of it, and the map's ground has no seams
// for the shade (or anything) to show through.
TEST(MapLooks, RateDialogAtStartShadesTheWholeMap) {
    Game g;
    engine::Screen::Set(540, 960, 1);
    OpenMap(g, 6);
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Rate));
    auto& overlay = g.Find("overlay");
    EXPECT_TRUE(overlay.GetComponent<engine::Image>()->enabled);
    const Box shade = BoxOf(overlay), seen = Visible();
    EXPECT_LE(shade.left, seen.left);
    EXPECT_LE(shade.bottom, seen.bottom);
    EXPECT_GE(shade.right, seen.right);
    EXPECT_GE(shade.top, seen.top);

    std::vector<Box> tiles;
    for (auto* t : g.Find("content").transform().children())
        if (t->gameObject().name() == "screens:maptile") tiles.push_back(BoxOf(t->gameObject()));
    ASSERT_GE(tiles.size(), 2u);
    std::sort(tiles.begin(), tiles.end(), [](const Box& a, const Box& b) { return a.bottom < b.bottom; });
    for (size_t i = 1; i < tiles.size(); ++i) EXPECT_LT(tiles[i].bottom, tiles[i - 1].top) << "seam above tile " << i;
}

// On every screen shape, and after the window changes shape under an open screen, the map's
// header rides the top edge and its shop button the bottom; the home screen's button row sits
// at the bottom and its title near the top.
TEST(ScreenLayout, HeadersAndFootersKeepToTheirEdges) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1080, 2280}, {1080, 2160}, {1080, 2220}, {1080, 1920}, {1080, 2340}, {540, 960}, {900, 900}};
    auto check = [](Game& g, const std::string& where) {
        const Box seen = Visible();
        if (engine::SceneManager::currentIndex() == SCENE_MAP) {
            const Box header = BoxOf(g.Find("Headerinmain"));
            EXPECT_NEAR(header.top, seen.top, 0.01f) << where;
            EXPECT_NEAR(header.top - header.bottom, 1.4f, 0.01f) << where;
            const Box shop = BoxOf(g.Find("shop"));
            EXPECT_GT(shop.bottom, seen.bottom) << where;
            EXPECT_LT(shop.bottom, seen.bottom + 0.3f) << where << ": the shop button is off the bottom edge";
            EXPECT_GT(shop.left, 0) << where << ": the shop button is on the right";
            // The newest level (level 1 here) is in view.
            const Box first = BoxOf(g.Find("levelButtons").transform().GetChild(0)->gameObject());
            EXPECT_GT(first.bottom, seen.bottom) << where;
            EXPECT_LT(first.top, header.bottom) << where;
        } else {
            const Box row = BoxOf(g.Find("nuthome")), logo = BoxOf(g.Find("logox"));
            EXPECT_NEAR(row.bottom - seen.bottom, 0.95f, 0.01f) << where;
            EXPECT_GT(seen.top, logo.top) << where;
            EXPECT_LT(seen.top - logo.top, 2.5f) << where << ": the title is far below the top";
            EXPECT_GT(logo.bottom, BoxOf(g.Find("nutplay")).top) << where << ": the title overlaps the play button";
        }
    };
    for (int scene : {SCENE_HOME, SCENE_MAP}) {
        for (Size sz : sizes) {
            Game g;
            engine::Screen::Set(sz.w, sz.h, 1);
            engine::SceneManager::LoadScene(scene);
            engine::SceneManager::ApplyPendingLoad();
            g.Step(2);
            const std::string where = std::to_string(sz.w) + "x" + std::to_string(sz.h);
            check(g, "scene " + std::to_string(scene) + " at " + where);
            // The window changes shape under the open screen.
            engine::Screen::Set(720, 1560, 1);
            g.Step(2);
            check(g, "scene " + std::to_string(scene) + " refitted from " + where);
        }
    }
}

// The play screen's header and booster footer keep to the top and bottom edges when the window
// changes shape mid-level, and the score flight still ends at the header.
TEST(ScreenLayout, PlayHudFollowsARefit) {
    Game g;
    LevelController::SetCurrentLevel(1);
    CUtils::LoadScene(SCENE_PLAY, false);
    g.Step(2);
    for (auto [w, h] : {std::pair{1080, 2340}, std::pair{540, 960}, std::pair{720, 1500}}) {
        engine::Screen::Set(w, h, 1);
        g.Step(2);
        const std::string where = std::to_string(w) + "x" + std::to_string(h);
        const Box seen = Visible(), header = BoxOf(g.Find("Header")), footer = BoxOf(g.Find("Footer"));
        EXPECT_NEAR(header.top, seen.top, 0.01f) << where;
        EXPECT_NEAR(footer.bottom, seen.bottom, 0.01f) << where;
        const Box pause = BoxOf(g.Find("pause")), booster = BoxOf(g.Find("Booster0"));
        EXPECT_GT(pause.bottom, header.bottom) << where;
        EXPECT_LT(booster.top, footer.top + 0.01f) << where;
        const float target = g.Find("ScoreMoveTarget").transform().position().y;
        EXPECT_GT(target, header.bottom - 0.5f) << where;
        EXPECT_LT(target, header.top) << where;
    }
}

}  // namespace
