#include "ui/screens/GameScenes.h"

#include <filesystem>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/DataDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/progress/CurrencyController.h"
#include "meta/progress/LevelController.h"
#include "services/DonotDestroyOnLoad.h"
#include "services/JobWorker.h"
#include "ui/screens/BaseController.h"
#include "ui/screens/CButton.h"
#include "ui/screens/CUtilsScene.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/DialogTemplates.h"
#include "ui/screens/FirstSceneController.h"
#include "ui/screens/LabelText.h"
#include "ui/screens/LevelButton.h"
#include "ui/screens/MapController.h"
#include "ui/screens/MapScroller.h"
#include "ui/screens/ScreenButton.h"
#include "ui/screens/ScreenFader.h"
#include "ui/screens/Widgets.h"
#include "ui/screens/art/ScreenArt.h"

namespace {
using namespace Widgets;
using engine::GameObject;
using engine::Scene;

engine::Template ServiceObject() {
    return {"services", [](Scene& s) -> GameObject& {
                auto& o = s.CreateObject("services");
                o.AddComponent<DonotDestroyOnLoad>();
                o.AddComponent<JobWorker>();
                return o;
            }};
}

// The fader survives loads, so a faded load finds it in "ScreenFader_Out" and fades back in.
void EnsureFader(Scene& s) {
    if (ScreenFader::instance) return;
    auto& root = Node(s, nullptr, "fader", 0, 0, -9);
    root.DontDestroyOnLoad();
    auto& cover = Picture(s, &root, ScreenArt::Shade(), 0, 0, 0, 100);
    cover.size = {7.2f, 15.6f};
    cover.color = {0, 0, 0, 0};
    cover.gameObject().AddComponent<ScreenButton>().size = {7.2f, 15.6f};
    cover.gameObject().SetActive(false);
    auto& a = root.AddComponent<engine::Animator>();
    engine::Ref<engine::SpriteRenderer> c(&cover);
    auto alpha = [c](float v) {
        if (c) c->color = {0, 0, 0, v};
    };
    a.AddState("ScreenFader_In", 0, [alpha](float) { alpha(0); });
    a.AddState("FadingOut", ScreenFader::DURATION, [alpha](float t) { alpha(t); });
    a.AddState("ScreenFader_Out", 0, [alpha](float) { alpha(1); });
    a.AddState("FadingIn", ScreenFader::DURATION, [alpha](float t) { alpha(1 - t); });
    a.AddTransition(engine::Animator::OnTrigger("", "fade_out", "FadingOut"));
    a.AddTransition(engine::Animator::AfterExit("FadingOut", "ScreenFader_Out"));
    a.AddTransition(engine::Animator::OnTrigger("", "fade_in", "FadingIn"));
    a.AddTransition(engine::Animator::AfterExit("FadingIn", "ScreenFader_In"));
    auto& f = root.AddComponent<ScreenFader>();
    f.anim = &a;
    f.blocker = cover.gameObject();
}

void Common(Scene& s, bool play) {
    auto& cam = s.CreateObject("camera");
    cam.SetTag("MainCamera");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
    EnsureFader(s);
    auto& dialogs = s.CreateObject("dialogs");
    AddDialogTemplates(dialogs.AddComponent<DialogController>(), play);
}

void RubyCounter(Scene& s, float x, float y) {
    auto& o = Node(s, nullptr, "rubies", x, y, -1);
    Picture(s, &o, ScreenArt::Badge(200, 70), 0, 0, 0, 3);
    Picture(s, &o, ScreenArt::Ruby(58), -70, 2, -0.01f, 4);
    auto& t = Label(s, &o, std::to_string(CurrencyController::GetBalance()), 20, 0, 36, 5);
    engine::Ref<LabelText> ref(&t);
    auto h = CurrencyController::onBalanceChanged.Subscribe([ref] {
        if (ref) ref->text = std::to_string(CurrencyController::GetBalance());
    });
    struct Unsub : engine::Component {
        uint64_t h = 0;
        void OnDestroy() override { CurrencyController::onBalanceChanged.Unsubscribe(h); }
    };
    o.AddComponent<Unsub>().h = h;
}

void BuildHome(Scene& s) {
    Common(s, false);
    auto& bg = Picture(s, nullptr, ScreenArt::HomeBackground(), 0, 0, 5);
    bg.gameObject().SetName("homebg");
    auto& logo = Picture(s, nullptr, ScreenArt::Title(), 0, 300, 1, 2);
    logo.gameObject().SetName("logox");
    auto& play = Button(s, nullptr, "nutplay", ScreenArt::PillButton(380, 150, 0), 0, -180, "PLAY",
                        [] { CUtils::LoadScene(SCENE_MAP, true); }, 64);
    (void)play;
    Button(s, nullptr, "nuthome", ScreenArt::RoundButton(110, 2, "\xe2\x98\x85"), -250, -540, "", [] {
        if (DialogController::instance) DialogController::instance->ShowDialog(DialogType::Rate, DialogShow::REPLACE_CURRENT);
    });
    Button(s, nullptr, "quit", ScreenArt::RoundButton(110, 3, "x"), 250, -540, "", [] {
        if (DialogController::instance) DialogController::instance->ShowDialog(DialogType::QuitGame, DialogShow::REPLACE_CURRENT);
    });
    auto& ctl = s.CreateObject("home");
    ctl.AddComponent<HomeController>("Home", "Home", ServiceObject());
    ctl.AddComponent<FirstSceneController>();
}

void BuildMap(Scene& s) {
    Common(s, false);
    int n = std::max(1, CountLevelRecords());
    const float spacing = 190, bottom = 260;
    float contentH = bottom + spacing * float(n - 1) + 400;
    auto& view = Node(s, nullptr, "view", 0, -640, 2);
    auto& content = Node(s, &view, "content", 0, 0, 0);
    Picture(s, &content, ScreenArt::MapBackground(contentH), 0, contentH / 2, 1);
    auto& buttons = Node(s, &content, "levelButtons", 0, 0, -0.1f);
    // The road winds between the level stops.
    std::vector<engine::Vector3> stops;
    for (int i = 0; i < n; ++i)
        stops.push_back({200.f * std::sin(i * 0.9f), bottom + spacing * i, 0});
    for (int i = 0; i + 1 < n; ++i) {
        for (int k = 1; k < 6; ++k) {
            float t = k / 6.f;
            float x = stops[i].x + (stops[i + 1].x - stops[i].x) * t;
            float y = stops[i].y + (stops[i + 1].y - stops[i].y) * t;
            auto& dot = Picture(s, &content, ScreenArt::Glow(34), x, y, -0.05f, 1);
            dot.color = {1, 0.95f, 0.8f, 0.7f};
        }
    }
    int u = LevelController::GetUnlockLevel();
    for (int i = 0; i < n; ++i) {
        bool open = i + 1 <= u;
        auto& b = Button(s, &buttons, "level", ScreenArt::LevelDisc(true), stops[i].x, stops[i].y, "", {});
        auto& lb = b.gameObject().AddComponent<LevelButton>();
        engine::Ref<LevelButton> lr(&lb);
        b.onClick.Subscribe([lr] {
            if (lr) lr->OnClick();
        });
        auto& cb = b.gameObject().AddComponent<CButton>();
        cb.images.push_back(b.gameObject().GetComponentInChildren<engine::SpriteRenderer>());
        cb.activeSprites.push_back(ScreenArt::LevelDisc(true));
        cb.inactiveSprites.push_back(ScreenArt::LevelDisc(false));
        cb.button = &b;
        auto& t = Label(s, &b.gameObject(), "", 0, 4, 46, 6);
        cb.buttonText = &t;
        lb.levelText = &t;
        if (!open) Picture(s, &b.gameObject(), ScreenArt::Lock(56), 40, -40, -0.03f, 7);
        auto& stars = Node(s, &b.gameObject(), "stars", 0, -78, -0.03f);
        for (int k = 0; k < 3; ++k) {
            auto& back = Picture(s, &stars, ScreenArt::Star(46, false), (k - 1) * 44.f, k == 1 ? -6.f : 0.f, 0, 7);
            auto& on = Picture(s, &back.gameObject(), ScreenArt::Star(46, true), 0, 0, -0.01f, 8);
            on.gameObject().SetActive(false);
            (k == 0 ? lb.star1 : k == 1 ? lb.star2 : lb.star3) = on.gameObject();
        }
        stars.SetActive(false);
        lb.stars = stars;
        lb.starEffect = {"glow", [](Scene& sc) -> GameObject& {
                             auto& g = sc.CreateObject("starEffect");
                             auto& sr = g.AddComponent<engine::SpriteRenderer>();
                             sr.sprite = ScreenArt::Glow(220);
                             sr.sortingOrder = 1;
                             return g;
                         }};
    }
    auto& header = Node(s, nullptr, "Headerinmain", 0, 560, -1);
    Picture(s, &header, ScreenArt::Badge(720, 150), 0, 0, 0, 2).color = {1, 1, 1, 0.9f};
    Button(s, &header, "home", ScreenArt::RoundButton(96, 2, "back"), -290, 0, "", [] { CUtils::LoadScene(SCENE_HOME, true); });
    Label(s, &header, "Levels", -40, 0, 50, 5);
    RubyCounter(s, 220, 560);
    engine::Ref<MapController> mc;
    auto& ctl = s.CreateObject("map");
    auto& footer = Node(s, nullptr, "MapFooter", 0, -560, -1);
    Button(s, &footer, "shop", ScreenArt::RoundButton(110, 1, "plus"), 270, 0, "", [] {
        if (MapController* m = engine::Scene::current().FindObjectOfType<MapController>()) m->OpenShop();
    });
    auto& m = ctl.AddComponent<MapController>("Map", "Home");
    (void)mc;
    (void)m;
    auto& scroller = content.AddComponent<MapScroller>();
    scroller.contentHeight = contentH;
    // The controller reads its fields when it wakes; set them and wake the scroll again.
    m.levelButtons = buttons;
    m.content = content;
    m.contentHeight = contentH;
    m.ScrollToNewest();
}

void BuildPlay(Scene& s, const std::function<void(Scene&)>& content) {
    Common(s, true);
    auto& bg = Picture(s, nullptr, ScreenArt::MapBackground(1560), 0, 0, 5);
    bg.color = {0.75f, 0.75f, 0.9f, 1};
    auto& ctl = s.CreateObject("main");
    ctl.AddComponent<BaseController>("Main", "Main1");
    Button(s, nullptr, "pause", ScreenArt::RoundButton(96, 1, "pause"), -290, 570, "", [] {
        if (DialogController::instance) DialogController::instance->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    });
    auto& lvl = Label(s, nullptr, "Level " + std::to_string(LevelController::GetCurrentLevel()), 0, 570, 44, 5);
    lvl.gameObject().SetName("levelTitle");
    RubyCounter(s, 220, 570);
    if (content) content(s);
}

std::function<void(Scene&)>& PlayContent() {
    static std::function<void(Scene&)> f;
    return f;
}

}  // namespace

int CountLevelRecords() {
    int n = 0;
    while (std::filesystem::exists(engine::DataPath("levels/Level_" + std::to_string(n + 1) + ".json"))) ++n;
    return n;
}

void RegisterGameScenes(std::function<void(Scene&)> playContent) {
    PlayContent() = std::move(playContent);
    engine::SceneManager::Register(SCENE_HOME, "Home", BuildHome);
    engine::SceneManager::Register(SCENE_MAP, "Map", BuildMap);
    engine::SceneManager::Register(SCENE_PLAY, "Main", [](Scene& s) { BuildPlay(s, PlayContent()); });
}
