#include "ui/screens/GameScenes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/DataDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/PlayScene.h"
#include "meta/progress/CurrencyController.h"
#include "meta/progress/LevelController.h"
#include "services/CanvasRefiner.h"
#include "services/DonotDestroyOnLoad.h"
#include "services/JobWorker.h"
#include "services/SaveNotice.h"
#include "services/Toast.h"
#include "services/UICamera.h"
#include "services/audio/Music.h"
#include "services/audio/Sound.h"
#include "services/ServiceAdapters.h"
#include "ui/screens/RatioLayout.h"
#include "ui/screens/Ambience.h"
#include "ui/screens/RewardedButton.h"
#include "ui/screens/BaseController.h"
#include "ui/screens/CButton.h"
#include "ui/screens/DialogButtons.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/DialogOverlay.h"
#include "ui/screens/DialogTemplates.h"
#include "ui/screens/FirstSceneController.h"
#include "ui/screens/LevelButton.h"
#include "ui/screens/LinkButtons.h"
#include "ui/screens/MapController.h"
#include "ui/screens/MapScenery.h"
#include "ui/screens/MapScroller.h"
#include "ui/screens/SceneButtons.h"
#include "ui/screens/ScreenFader.h"
#include "ui/screens/TButton.h"
#include "ui/screens/Widgets.h"
#include "ui/screens/art/ScreenArt.h"

namespace {
using namespace Widgets;
using engine::GameObject;
using engine::Scene;

// Tall phones see up to 1560 interface px of height; backgrounds reach that far.
constexpr float FULL_HEIGHT = 1560;
// Covers (the fader, the dialog shade) reach well past any visible area: a plain colour costs
// nothing to stretch, and a stretched picture of a few pixels does not fill it at every scale.
constexpr float COVER_SIZE = 4000;

engine::Template ServiceObject() {
    return {"services", [](Scene& s) -> GameObject& {
                auto& o = s.CreateObject("services");
                o.AddComponent<DonotDestroyOnLoad>();
                o.AddComponent<JobWorker>();
                o.AddComponent<Music>();
                o.AddComponent<Sound>();
                o.AddComponent<ServiceAdapters>();
                return o;
            }};
}

// The fader survives loads, so a faded load finds it in "ScreenFader_Out" and fades back in.
void EnsureFader(Scene& s) {
    if (ScreenFader::instance) return;
    auto& canvas = MakeCanvas(s, "fader", 1000);
    auto& root = canvas.gameObject();
    root.DontDestroyOnLoad();
    auto& cover = Picture(root, nullptr, 0, 0, COVER_SIZE, COVER_SIZE);
    cover.color = {0.06f, 0.02f, 0.12f, 0};
    cover.raycastTarget = true;
    cover.enabled = false;
    auto& a = root.AddComponent<engine::Animator>();
    engine::Ref<engine::Image> c(cover);
    auto alpha = [c](float v) {
        if (c) c->color.a = v;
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
    f.anim = a;
    f.blocker = cover;
}

// Places `o` at `pos` from the point `anchor` (fractions of its parent) instead of the centre,
// so it keeps that distance from the edge when the canvas is refitted.
GameObject& Pin(GameObject& o, engine::Vector2 anchor, engine::Vector2 pos) {
    auto& r = engine::RectTransform::Of(o);
    r.SetAnchors(anchor, anchor);
    r.SetAnchoredPosition(pos);
    return o;
}

// A bar as wide as the canvas, its top (or bottom) edge on the canvas's top (or bottom) edge.
GameObject& EdgeBar(GameObject& o, bool top, float height) {
    auto& r = engine::RectTransform::Of(o);
    const float y = top ? 1.f : 0.f;
    r.SetAnchors({0, y}, {1, y});
    r.SetPivot({0.5f, y});
    r.SetSizeDelta({0, height});
    r.SetAnchoredPosition({0, 0});
    return o;
}

// Fills its parent's rectangle.
void Stretch(GameObject& o) {
    auto& r = engine::RectTransform::Of(o);
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({0, 0});
    r.SetAnchoredPosition({0, 0});
}

// A canvas that takes the whole visible area and follows every refit of the interface camera
// (a window resized, or one that reports its size only after the first scene is built).
engine::Canvas& ScreenCanvas(Scene& s, const std::string& name, int sortingOrder) {
    auto& c = MakeCanvas(s, name, sortingOrder);
    c.gameObject().AddComponent<CanvasRefiner>().isFullScreen = true;
    return c;
}

// Camera, fader, the screen's canvas, the dialogs' canvas with its overlay, and the toast.
GameObject& Common(Scene& s, bool play) {
    auto& cam = s.CreateObject("camera");
    cam.SetTag("MainCamera");
    cam.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = {0.10f, 0.04f, 0.20f, 1};
    cam.AddComponent<UICamera>(CCamera::LoadSettings("UICamera"));
    EnsureFader(s);
    auto& canvas = ScreenCanvas(s, "canvas", 0).gameObject();
    auto& dialogs = ScreenCanvas(s, "dialogs", 50).gameObject();
    auto& shade = Picture(dialogs, nullptr, 0, 0, COVER_SIZE, COVER_SIZE);
    shade.color = ScreenArt::SHADE_COLOR;
    shade.gameObject().SetName("overlay");
    shade.raycastTarget = true;
    shade.enabled = false;
    shade.gameObject().AddComponent<DialogOverlay>();
    AddDialogTemplates(dialogs.AddComponent<DialogController>(), play);
    auto& toasts = MakeCanvas(s, "toasts", 60);
    Toast::Create(s, &toasts.transform());
    toasts.gameObject().AddComponent<SaveNotice>();
    return canvas;
}

void RubyCounter(GameObject& parent, float x, float y) {
    auto& o = Node(parent, "rubies", x, y, 200, 70);
    Picture(o, ScreenArt::Badge(200, 70), 0, 0);
    Picture(o, ScreenArt::Ruby(62), -72, 2);
    auto& t = Label(o, std::to_string(CurrencyController::GetBalance()), 22, 0, 36, 130);
    engine::Ref<engine::Text> ref(t);
    auto h = CurrencyController::onBalanceChanged.Subscribe([ref] {
        if (ref) ref->text = std::to_string(CurrencyController::GetBalance());
    });
    struct Unsub : engine::Component {
        uint64_t h = 0;
        void OnDestroy() override { CurrencyController::onBalanceChanged.Unsubscribe(h); }
    };
    o.AddComponent<Unsub>().h = h;
}

template <class T>
T& RoundButtonWith(GameObject& parent, const std::string& name, int hue, const std::string& icon, float x, float y,
                   float d = 110) {
    auto& b = Button(parent, name, ScreenArt::RoundButton(d, hue, icon), x, y, "", {});
    return b.gameObject().AddComponent<T>();
}

template <class T>
T& AudioToggle(GameObject& parent, const std::string& name, const std::string& icon, float x, float y) {
    auto& t = RoundButtonWith<T>(parent, name, 2, icon, x, y);
    t.on = ScreenArt::RoundButton(110, 2, icon);
    t.off = ScreenArt::RoundButton(110, 4, icon + ":off");
    return t;
}

void BuildHome(Scene& s) {
    auto& canvas = Common(s, false);
    auto& bg = Picture(canvas, ScreenArt::HomeBackground(), 0, 0);
    bg.gameObject().SetName("homebg");
    bg.gameObject().AddComponent<homebg>();
    // The backdrop's life: a ray fan turning behind the title, bubbles rising over it.
    auto& rays = Picture(canvas, ScreenArt::Rays(1900), 0, 218);
    rays.gameObject().SetName("rays");
    auto& turning = rays.gameObject().AddComponent<Turning>();
    turning.degreesPerSecond = 4;
    // A quarter of a degree moves the fan's far corners by four pixels, sixteen times a second;
    // each step redraws the whole screen on a software renderer.
    turning.stepDegrees = 0.25f;
    auto& bubbles = Node(canvas, "bubbles", 0, 0, 720, 1560).AddComponent<RisingBubbles>();
    bubbles.count = 24;
    bubbles.height = 1560;
    auto& logo = Picture(canvas, ScreenArt::Title(), 0, 0);
    Pin(logo.gameObject(), {0.5f, 1}, {0, -340});
    logo.gameObject().SetName("logox");
    logo.gameObject().AddComponent<logox>();
    auto& play = Button(canvas, "nutplay", ScreenArt::PillButton(400, 150, 0), 0, -130, "PLAY", {}, 68);
    play.gameObject().AddComponent<ButtonPlay>();
    play.gameObject().AddComponent<nutplay>();
    auto& row = Pin(Node(canvas, "nuthome", 0, 0, 620, 130), {0.5f, 0}, {0, 160});
    row.AddComponent<nuthome>();
    AudioToggle<ButtonMusicToggle>(row, "music", "music", -225, 0);
    AudioToggle<ButtonSoundToggle>(row, "sound", "sound", -75, 0);
    RoundButtonWith<ButtonRate>(row, "rate", 1, "star", 75, 0);
    RoundButtonWith<ButtonMoreGames>(row, "more", 3, "games", 225, 0);
    auto& ctl = s.CreateObject("home");
    ctl.AddComponent<HomeController>("Home", Music::Type::Home, ServiceObject());
    ctl.AddComponent<FirstSceneController>();
}

// Stops sway left and right in a repeating figure, so the road between them is drawn from a
// few shapes only.
constexpr float STOP_X[] = {0, 150, 190, 60, -130, -190, -80};
constexpr int STOP_PERIOD = 7;
constexpr float STOP_SPACING = 190, FIRST_STOP = 260;

float StopX(int i) { return STOP_X[i % STOP_PERIOD]; }

void BuildMap(Scene& s) {
    auto& canvas = Common(s, false);
    int n = std::max(1, CountLevelRecords());
    // Room above the last level for the sign that more are coming.
    float contentH = std::max(FULL_HEIGHT, FIRST_STOP + STOP_SPACING * float(n - 1) + 560);
    // The view spans the canvas's height, so the content's bottom is the screen's bottom.
    auto& view = Node(canvas, "view", 0, 0);
    {
        auto& vr = engine::RectTransform::Of(view);
        vr.SetAnchors({0.5f, 0}, {0.5f, 1});
        vr.SetSizeDelta({engine::Canvas::DESIGN_WIDTH, 0});
        vr.SetAnchoredPosition({0, 0});
    }
    auto& viewHit = view.AddComponent<engine::Image>();
    viewHit.color = {0, 0, 0, 0};
    auto& scroller = view.AddComponent<MapScroller>();
    auto& content = Node(view, "content", 0, 0, engine::Canvas::DESIGN_WIDTH, contentH);
    auto& cr = engine::RectTransform::Of(content);
    cr.SetAnchors({0.5f, 0}, {0.5f, 0});
    cr.SetPivot({0.5f, 0});
    cr.SetAnchoredPosition({0, 0});
    // Background tiles, bottom up, then the road, then the buttons. Each tile reaches a little
    // into the next.
    const float tileH = ScreenArt::MAP_TILE_REPEAT;
    for (float y = 0; y < contentH; y += tileH)
        Picture(content, ScreenArt::MapTile(), 0, y + tileH / 2 - contentH / 2, engine::Canvas::DESIGN_WIDTH,
                tileH + ScreenArt::MAP_TILE_OVERLAP);
    AddMapScenery(content, n, contentH, StopX, [](int i) { return FIRST_STOP + STOP_SPACING * i; });
    // Bubbles drift up over the meadow in the part of the map on screen (tall screens included).
    auto& drift = Node(content, "bubbles", 0, 0, 720, 1700).AddComponent<RisingBubbles>();
    drift.count = 12;
    drift.height = 1700;
    drift.speed = 30;
    drift.follow = cr;
    drift.followOffset = FULL_HEIGHT / 2 - contentH / 2;
    auto& road = Node(content, "road", 0, -contentH / 2, 0, 0);
    for (int i = 0; i + 1 < n; ++i) {
        float y0 = FIRST_STOP + STOP_SPACING * i;
        Picture(road, ScreenArt::RoadSegment(StopX(i), StopX(i + 1), STOP_SPACING), 0, y0 + STOP_SPACING / 2);
    }
    auto& buttons = Node(content, "levelButtons", 0, 0, 0, 0);
    auto& br = engine::RectTransform::Of(buttons);
    br.SetAnchors({0.5f, 0}, {0.5f, 0});
    br.SetAnchoredPosition({0, 0});
    for (int i = 0; i < n; ++i) {
        auto& b = Button(buttons, "level", ScreenArt::LevelDisc(true), StopX(i), FIRST_STOP + STOP_SPACING * i, "", {});
        b.disabledTint = engine::Color::white();  // the inactive sprite is the locked look
        auto& o = b.gameObject();
        auto& lb = o.AddComponent<LevelButton>();
        engine::Ref<LevelButton> lr(lb);
        o.AddComponent<ClickAction>().action = [lr] {
            if (lr) lr->OnClick();
        };
        auto& cb = o.AddComponent<CButton>();
        cb.images.push_back(engine::Ref<engine::Image>(*o.GetComponent<engine::Image>()));
        cb.activeSprites.push_back(ScreenArt::LevelDisc(true));
        cb.inactiveSprites.push_back(ScreenArt::LevelDisc(false));
        cb.button = b;
        cb.activeTextColor = engine::Color::white();
        cb.inActiveTextColor = {0.85f, 0.85f, 0.92f, 1};
        auto& t = Label(o, "", 0, 4, 46, 120);
        t.outline = true;
        t.outlineColor = {0.2f, 0.08f, 0.25f, 0.7f};
        cb.buttonText = t;
        lb.levelText = t;
        auto& stars = Node(o, "stars", 0, -70, 150, 50);
        for (int k = 0; k < 3; ++k) {
            auto& back = Picture(stars, ScreenArt::Star(46, false), (k - 1) * 44.f, k == 1 ? -6.f : 0.f);
            auto& on = Picture(back.gameObject(), ScreenArt::Star(46, true), 0, 0);
            on.gameObject().SetActive(false);
            (k == 0 ? lb.star1 : k == 1 ? lb.star2 : lb.star3) = on.gameObject();
        }
        stars.SetActive(false);
        lb.stars = stars;
        lb.starEffect = {"glow", [](Scene& sc) -> GameObject& {
                             auto& g = sc.CreateObject("starEffect");
                             engine::RectTransform::Of(g).SetSize(200, 200);
                             auto& img = g.AddComponent<engine::Image>();
                             img.sprite = ScreenArt::Glow(200);
                             img.raycastTarget = false;
                             // The newest open level calls: its glow turns and breathes.
                             g.AddComponent<Turning>().degreesPerSecond = 25;
                             auto& pulse = g.AddComponent<Pulse>();
                             pulse.amount = 0.14f;
                             pulse.period = 1.1f;
                             return g;
                         }};
    }
    auto& header = EdgeBar(Node(canvas, "Headerinmain", 0, 0), true, 140);
    header.AddComponent<Headerinmain>();
    Stretch(Picture(header, ScreenArt::Bar(720, 140), 0, 0).gameObject());
    auto& home = RoundButtonWith<ButtonGotoScene>(header, "home", 2, "back", -290, 0, 96);
    home.sceneIndex = SCENE_HOME;
    home.useKeyCode = true;  // the back key leaves the map for the home screen
    Label(header, "Levels", -40, 0, 50, 300);
    RubyCounter(header, 220, 0);
    auto& footer = Pin(Node(canvas, "MapFooter", 0, 0, 120, 120), {0.5f, 0}, {285, 70});
    footer.AddComponent<MapFooter>();
    auto& ctl = s.CreateObject("map");
    // The map may be the first scene of a run (a direct start): it brings the services too.
    auto& m = ctl.AddComponent<MapController>("Map", Music::Type::Home, ServiceObject());
    engine::Ref<MapController> mr(m);
    Button(footer, "shop", ScreenArt::RoundButton(110, 1, "plus"), 0, 0, "", [mr] {
        if (mr) mr->OpenShop();
    });
    // The video button: a finished video credits rubies; it greys out while none is loaded or
    // the cool-down runs, and its caption says which.
    auto& videoSpot = Pin(Node(canvas, "MapVideo", 0, 0, 120, 150), {0.5f, 0}, {-285, 76});
    auto& video = Button(videoSpot, "video", ScreenArt::RoundButton(110, 3, "video"), 0, 0, "", {});
    auto& rb = video.gameObject().AddComponent<RewardedButtonmap>();
    engine::Ref<RewardedButtonmap> rr(rb);
    video.onClick.Subscribe([rr] {
        if (rr) rr->OnClick();
    });
    rb.button = video;
    auto& rt = Label(videoSpot, "", 0, -50, 28, 150);
    rt.outline = true;
    rt.outlineColor = {0.2f, 0.08f, 0.25f, 0.7f};
    rb.caption = rt;
    scroller.map = m;
    // The controller read its fields when it woke, before they were set: scroll again.
    m.levelButtons = buttons;
    m.content = cr;
    m.contentHeight = contentH;
    m.ScrollToNewest();
}

// The screens' half of the play scene; the level's half (board, cannon, score bar with the pause
// button, booster footer) comes from `content`.
void BuildPlay(Scene& s, const std::function<void(Scene&)>& content) {
    Common(s, true);
    // The play scene's video button: the continue offer plays through it and it takes the reward.
    s.CreateObject("rewardedVideo").AddComponent<RewardedButton>();
    auto& ctl = s.CreateObject("main");
    ctl.AddComponent<BaseController>("Main", Music::Type::Main1);
    content(s);
}

std::function<void(Scene&)>& PlayContent() {
    static std::function<void(Scene&)> f;
    return f;
}

}  // namespace

void EnsureServices(engine::Scene& s) {
    if (!DonotDestroyOnLoad::instance) s.Instantiate(ServiceObject());
}

int CountLevelRecords() { return LevelController::LevelCount(); }

void RegisterGameScenes(std::function<void(Scene&)> playContent) {
    if (!playContent) playContent = [](Scene& s) { OpenPlayScene(s); };
    PlayContent() = std::move(playContent);
    engine::SceneManager::Register(SCENE_HOME, "Home", BuildHome);
    engine::SceneManager::Register(SCENE_MAP, "Map", BuildMap);
    engine::SceneManager::Register(SCENE_PLAY, "Main", [](Scene& s) { BuildPlay(s, PlayContent()); });
}
