/*
 * Assembles a self-running showcase of the engine: balls rolling along a groove, a cannon to aim
 * and fire, and an interface laid over them. BuildScene samples the groove once and uses it both
 * for the painted board and for the looping tween that moves each ball. Pointer events land on a
 * full-screen area that forwards them to the cannon, while the fire button calls the cannon and
 * the toast directly. Links between objects are held as Ref and tested before use, because
 * closures, tweens and components may outlast what they point to. Smaller z values are used for
 * what lies in front.
 */
#include "services/demo/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include <algorithm>
#include <cairo.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "services/demo/DemoArt.h"

using namespace engine;

namespace Demo {

namespace {

// Also the spacing of the train and the basis of its rolling angle, so changing it keeps
// neighbouring balls touching.
constexpr float BALL = 0.52f;         // diameter, world units
constexpr float ROLL_SPEED = 0.9f;    // world units per second
constexpr int TRAIN = 24;

// The groove: a smooth curve through these points (world units), ending in the hole.
const Vector2 kControl[] = {{-4.4f, 4.6f}, {-1.0f, 4.75f}, {2.2f, 4.6f},  {2.95f, 3.75f}, {2.2f, 2.9f},
                            {0.0f, 2.85f}, {-2.2f, 2.8f},  {-2.95f, 1.95f}, {-2.2f, 1.1f}, {0.0f, 1.05f},
                            {2.0f, 0.95f}, {2.6f, 0.05f},  {1.8f, -0.75f}, {0.3f, -0.7f}};

// A polyline measured by distance travelled. Both vectors have equal length and at least one
// entry, and `at` starts at 0 and never decreases; length() and Point() depend on this.
struct PathLine {
    std::vector<Vector3> points;
    std::vector<float> at;  // distance from the start to each point
    float length() const { return at.back(); }
    // Distances outside the line stick to its ends. Otherwise the first point at or beyond d
    // closes the segment and d is interpolated within it: with `at` holding 0, 2 and 5, d = 3 lies
    // a third of the way along the second segment.
    Vector3 Point(float d) const {
        if (d <= 0) return points.front();
        for (size_t i = 1; i < points.size(); ++i) {
            if (at[i] >= d) {
                // The floor on the divisor avoids dividing by zero when two neighbouring points
                // coincide.
                const float t = (d - at[i - 1]) / std::max(1e-6f, at[i] - at[i - 1]);
                return Vector3::Lerp(points[i - 1], points[i], t);
            }
        }
        return points.back();
    }
};

// Samples a Catmull-Rom curve, which passes through its control points. The 14 points give 13
// segments of 16 samples, and the last point is added by hand, 209 in all. A second pass adds up
// the distances that PathLine needs for even speed.
PathLine BuildPath() {
    PathLine p;
    const int n = static_cast<int>(std::size(kControl));
    // The curve needs a neighbour on both sides, so the first and last points stand in for the
    // ones that do not exist.
    auto ctl = [&](int i) { return kControl[std::clamp(i, 0, n - 1)]; };
    for (int i = 0; i + 1 < n; ++i) {
        const Vector2 p0 = ctl(i - 1), p1 = ctl(i), p2 = ctl(i + 1), p3 = ctl(i + 2);
        for (int k = 0; k < 16; ++k) {
            // t stops at 15/16, because t = 1 is the next segment's first sample and would be
            // stored twice.
            const float t = k / 16.f, t2 = t * t, t3 = t2 * t;
            auto cr = [&](float a, float b, float c, float d) {
                return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            p.points.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y), 0});
        }
    }
    p.points.push_back({kControl[n - 1].x, kControl[n - 1].y, 0});
    p.at.push_back(0);
    for (size_t i = 1; i < p.points.size(); ++i) p.at.push_back(p.at.back() + Vector3::Distance(p.points[i - 1], p.points[i]));
    return p;
}

// World to board pixels at 100 per unit, with y turned over: (0, 0) becomes (360, 640), the middle
// of a 720 by 1280 board. The groove's first point lands at x = -80, so balls enter from outside
// the picture.
Vector2 ToDesign(Vector3 w) { return {(w.x + 3.6f) * 100, (6.4f - w.y) * 100}; }

// Callers put the colour number into the key wherever the recipe depends on the colour, so two
// different pictures never share a key.
std::shared_ptr<Sprite> Art(const std::string& key, float w, float h, ArtRecipe r, Vector2 pivot = {0.5f, 0.5f}) {
    return ArtBuilder::Get("demo." + key, w, h, std::move(r), pivot);
}

// `pos` is local to the parent. The renderer is returned so that callers can set its size in world
// units.
SpriteRenderer& AddSprite(Scene& s, const std::string& name, std::shared_ptr<Sprite> sprite, Vector3 pos,
                          Transform* parent = nullptr) {
    GameObject& o = s.CreateObject(name, parent);
    o.transform().SetLocalPosition(pos);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    return r;
}

// One ball of the rolling train: rolls along the groove with a looping tween and sinks into
// the hole at its end.
void AddBall(Scene& s, const std::shared_ptr<PathLine>& path, int index, int color) {
    GameObject& ball = s.CreateObject("ball");
    // The small z offsets stack the layers: shadow behind, then body, symbol and gloss. They are
    // separate children so that the symbol can turn while light and shadow stay put.
    auto& shadow = AddSprite(s, "shadow", Art("shadow", 64, 64, DemoArt::Shadow()), {0.06f, -0.08f, 0.02f}, &ball.transform());
    shadow.size = {BALL * 1.1f, BALL * 1.1f};
    auto& body = AddSprite(s, "body", Art("body" + std::to_string(color), 64, 64, DemoArt::BallBody(color)), {0, 0, 0},
                           &ball.transform());
    body.size = {BALL, BALL};
    auto& symbol = AddSprite(s, "symbol", Art("symbol" + std::to_string(color), 64, 64, DemoArt::BallSymbol(color)),
                             {0, 0, -0.01f}, &ball.transform());
    symbol.size = {BALL, BALL};
    auto& gloss = AddSprite(s, "gloss", Art("gloss", 64, 64, DemoArt::BallGloss()), {0, 0, -0.02f}, &ball.transform());
    gloss.size = {BALL, BALL};

    const float length = path->length();
    // Ball 0 starts 62 percent along the groove and each later one a ball's diameter behind it.
    const float offset = length * 0.62f - index * BALL;
    Ref<GameObject> ballRef(ball);
    Ref<GameObject> symbolRef(symbol.gameObject());
    // Shares ownership of the path, so the curve lives as long as the tween's callback does.
    auto place = [path, ballRef, symbolRef, offset, length](float d) {
        if (!ballRef) return;
        // Wraps the distance into the groove; the four added lengths keep fmod's input positive
        // when a ball's offset is negative. With length 20, offset 12.4 and d = 15, the sum 107.4
        // wraps to 7.4.
        const float at = std::fmod(d + offset + length * 4, length);
        Vector3 p = path->Point(at);
        p.z = -0.1f;
        ballRef->transform().SetPosition(p);
        // A ball shrinks over the last 0.62 units and grows over the first 0.78, the smaller
        // factor winning. At 0.39 units from the start it has half its size.
        const float sink = Mathf::Clamp01((length - at) / (BALL * 1.2f));
        const float grow = Mathf::Clamp01(at / (BALL * 1.5f));
        const float scale = std::min(sink, grow);
        ballRef->transform().SetLocalScale({scale, scale, 1});
        // Distance divided by the radius gives the rolling angle in radians, so the symbol makes a
        // full turn about every 1.63 units, as a ball rolling without slipping would.
        if (symbolRef) symbolRef->transform().SetLocalRotation(Quaternion::Euler(0, 0, -at / (BALL * 0.5f) * Mathf::Rad2Deg));
    };
    // Puts the ball in place at once instead of leaving it at the origin until the tween's first
    // step.
    place(0);
    // One loop covers exactly one groove length, and since `place` wraps by that length, the
    // restart causes no jump. At 0.9 units per second a groove of 18 units takes 20 seconds.
    Tweens::Value(0, length, length / ROLL_SPEED, place, &ball).SetLoops(-1);
}

// Aims the barrel at the pointer; a click on the board fires the loaded ball there.
struct Cannon : Component, IPointerDownHandler, IDragHandler, IPointerClickHandler {
    Ref<GameObject> barrel;
    Ref<GameObject> loaded;
    // Colour of the ball now loaded. BuildScene reads it for the first picture, and Fire changes
    // it together with the pictures.
    int color = 2;
    // Degrees from straight up, positive to the left.
    float angle = 0;

    void Aim(Vector3 world) {
        const Vector3 from = transform().position();
        // With x given first, atan2 measures from the upward axis, and the minus sign makes right
        // negative. A target one unit right and one up gives -45; one right and one down gives
        // -135, which the clamp below turns into -80.
        angle = std::atan2(world.x - from.x, world.y - from.y) * -Mathf::Rad2Deg;
        angle = Mathf::Clamp(angle, -80, 80);
        if (barrel) barrel->transform().SetLocalRotation(Quaternion::Euler(0, 0, angle));
    }
    void Update() override {
        // Idle sway until someone aims.
        if (!aimed_ && barrel) {
            // Swings 35 degrees to either side about every 4.8 seconds. The first press ends it
            // for good, since nothing sets aimed_ back.
            angle = std::sin(Time::now() * 1.3f) * 35;
            barrel->transform().SetLocalRotation(Quaternion::Euler(0, 0, angle));
        }
    }
    void OnPointerDown(const PointerEventData& e) override {
        aimed_ = true;
        Aim(e.worldPosition);
    }
    void OnDrag(const PointerEventData& e) override { Aim(e.worldPosition); }
    void OnPointerClick(const PointerEventData& e) override { Fire(e.worldPosition); }

    // The direction comes from the barrel's current angle, so the fire button shoots wherever the
    // barrel points, even in mid-sway. Angle 0 gives (0, 1) and angle -30 gives (0.5, 0.87). The
    // shot starts 0.9 units out from the cannon's centre.
    void Fire(Vector3 target) {
        Scene& s = scene();
        const float rad = angle * Mathf::Deg2Rad;
        const Vector3 dir{-std::sin(rad), std::cos(rad), 0};
        const Vector3 start = transform().position() + dir * 0.9f;
        GameObject& shot = s.CreateObject("shot");
        shot.transform().SetPosition({start.x, start.y, -0.3f});
        auto& body = AddSprite(s, "body", Art("body" + std::to_string(color), 64, 64, DemoArt::BallBody(color)), {}, &shot.transform());
        body.size = {BALL, BALL};
        auto& sym = AddSprite(s, "symbol", Art("symbol" + std::to_string(color), 64, 64, DemoArt::BallSymbol(color)),
                              {0, 0, -0.01f}, &shot.transform());
        sym.size = {BALL, BALL};
        auto& gl = AddSprite(s, "gloss", Art("gloss", 64, 64, DemoArt::BallGloss()), {0, 0, -0.02f}, &shot.transform());
        gl.size = {BALL, BALL};
        (void)target;
        const Vector3 end = start + dir * 9.0f;
        // Speed-based, so 14 is units per second: the 9 units take about 0.64 seconds, and the
        // shot is destroyed at 0.8, after it has arrived.
        Tweens::Move(shot, {end.x, end.y, -0.3f}, 14.0f).SetSpeedBased();
        Destroy(shot, 0.8f);
        // Drawn only after the shot has been painted, so the ball that flies off has the colour
        // that was on show.
        color = Random::Range(0, DemoArt::COLOR_COUNT);
        if (loaded) {
            // Finds the layers by the object names given in BuildScene; renaming those would leave
            // the old colour showing. The gloss is the same for all colours and stays.
            for (auto* r : loaded->GetComponentsInChildren<SpriteRenderer>()) {
                if (r->gameObject().name() == "body") r->sprite = Art("body" + std::to_string(color), 64, 64, DemoArt::BallBody(color));
                if (r->gameObject().name() == "symbol")
                    r->sprite = Art("symbol" + std::to_string(color), 64, 64, DemoArt::BallSymbol(color));
            }
        }
    }

private:
    bool aimed_ = false;
};

// A toast: a rounded panel with a message that fades in, waits and fades out, then the next.
struct ToastDemo : Component {
    Ref<CanvasGroup> group;
    Ref<Text> label;
    std::vector<std::string> messages{"Three in a row!", "Combo x2", "Great shot!"};
    // Counts up without being reset; the remainder in Run picks the message, so the list must not
    // be empty.
    size_t next = 0;

    void Start() override { StartRoutine(Run()); }
    Tween fadeIn, fadeOut;

    // Used by the loop in Run and by the fire button, so it may be called while a message is still
    // visible.
    void Show(const std::string& text) {
        if (label) label->text = text;
        Ref<CanvasGroup> g = group;
        // A new message replaces the one showing, fades included.
        fadeIn.Kill();
        fadeOut.Kill();
        const float from = g ? g->alpha : 0;
        // Starts from the present alpha and shortens the fade to match, so the pace stays equal:
        // from 0.4 it takes 0.25 * 0.6 = 0.15 seconds.
        fadeIn = Tweens::Value(from, 1, 0.25f * (1 - from), [g](float a) { if (g) g->alpha = a; }, this);
        // The fade-out ends 2.55 seconds after the call, well before Run shows its next message at
        // 3.4.
        fadeOut = Tweens::Value(1, 0, 0.35f, [g](float a) { if (g) g->alpha = a; }, this).SetDelay(2.2f);
    }
    // Runs on its own clock: a message shown by the button neither delays the next one nor uses up
    // a turn.
    Routine Run() {
        co_await Wait(0.4f);
        for (;;) {
            Show(messages[next++ % messages.size()]);
            co_await Wait(3.4f);
        }
    }
};

// Both anchors are the same point, so the size delta is the object's actual size and `pos` is an
// offset from that point of the parent.
GameObject& UIObject(Scene& s, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject& o = s.CreateObject(name, &parent);
    auto& r = RectTransform::Of(o);
    r.SetAnchors(anchor, anchor);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    return o;
}

Text& AddText(GameObject& o, const std::string& text, int size, Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    return t;
}

}  // namespace

void BuildScene(Scene& s) {
    auto path = std::make_shared<PathLine>(BuildPath());

    GameObject& camObj = s.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<Camera>();
    // Half the visible height, so 12.8 units are shown, matching the board's 1280 pixels at 100
    // per unit.
    cam.orthographicSize = 6.4f;
    cam.backgroundColor = {0.05f, 0.1f, 0.16f, 1};

    std::vector<Vector2> design;
    // The painted groove comes from the very points the balls follow, so the two cannot drift
    // apart.
    for (const Vector3& p : path->points) design.push_back(ToDesign(p));
    AddSprite(s, "board", Art("board", 720, 1280, DemoArt::Board(design)), {0, 0, 10});
    const Vector3 hole = path->points.back();
    AddSprite(s, "hole", Art("hole", 96, 96, DemoArt::Hole()), {hole.x, hole.y, 5}).size = {0.95f, 0.95f};

    int color = Random::Range(0, DemoArt::COLOR_COUNT);
    // The colour can change only at even i, so each even ball and the one after it match. Stepping
    // on by 1 to 5 modulo 6 gives a different colour: 4 + 3 becomes 1.
    for (int i = 0; i < TRAIN; ++i) {
        // Runs of one to three equal balls, as a real chain has.
        if (i % 2 == 0 && Random::Range(0, 3) > 0) color = (color + Random::Range(1, DemoArt::COLOR_COUNT)) % DemoArt::COLOR_COUNT;
        AddBall(s, path, i, color);
    }

    // The cannon with its loaded ball.
    GameObject& cannonObj = s.CreateObject("cannon");
    cannonObj.transform().SetPosition({0, -4.1f, -0.5f});
    auto& cannon = cannonObj.AddComponent<Cannon>();
    AddSprite(s, "shadow", Art("shadow", 64, 64, DemoArt::Shadow()), {0.1f, -0.15f, 0.2f}, &cannonObj.transform()).size = {1.7f, 1.5f};
    // An empty object at the cannon's centre carries the tube, so turning it swings the tube
    // around the base without turning the base or the loaded ball.
    GameObject& barrel = s.CreateObject("barrel", &cannonObj.transform());
    AddSprite(s, "tube", Art("barrel", 60, 110, DemoArt::CannonBarrel(), {0.5f, 1.0f}), {0, 0.1f, 0.1f}, &barrel.transform())
        .size = {0.62f, 1.12f};
    AddSprite(s, "base", Art("cannon", 128, 128, DemoArt::CannonBase()), {0, 0, 0}, &cannonObj.transform()).size = {1.3f, 1.3f};
    GameObject& loaded = s.CreateObject("loaded", &cannonObj.transform());
    loaded.transform().SetLocalPosition({0, 0, -0.05f});
    // Taken from the component so that the first ball shown is also the first one fired.
    const int c0 = cannon.color;
    AddSprite(s, "body", Art("body" + std::to_string(c0), 64, 64, DemoArt::BallBody(c0)), {}, &loaded.transform()).size = {BALL, BALL};
    AddSprite(s, "symbol", Art("symbol" + std::to_string(c0), 64, 64, DemoArt::BallSymbol(c0)), {0, 0, -0.01f}, &loaded.transform())
        .size = {BALL, BALL};
    AddSprite(s, "gloss", Art("gloss", 64, 64, DemoArt::BallGloss()), {0, 0, -0.02f}, &loaded.transform()).size = {BALL, BALL};
    cannon.barrel = barrel;
    cannon.loaded = loaded;

    // Interface: a full-screen touch area for aiming, the top bar, a toast and a button.
    GameObject& canvasObj = s.CreateObject("Canvas");
    canvasObj.AddComponent<Canvas>();
    Transform& root = canvasObj.transform();

    GameObject& area = UIObject(s, "touch area", root, {0.5f, 0.5f}, {0, 0}, {720, 1280});
    // Invisible; it serves only as a target for the pointer.
    area.AddComponent<Image>().color = Color::clear();
    {
        // The area forwards to the cannon: a component there hears the pointer.
        struct Forward : Component, IPointerDownHandler, IDragHandler, IPointerClickHandler {
            Ref<Cannon> cannon;
            // A tap arrives as a press and then a click, so the cannon has aimed by the time it
            // fires.
            void OnPointerDown(const PointerEventData& e) override { if (cannon) cannon->OnPointerDown(e); }
            void OnDrag(const PointerEventData& e) override { if (cannon) cannon->OnDrag(e); }
            void OnPointerClick(const PointerEventData& e) override { if (cannon) cannon->OnPointerClick(e); }
        };
        area.AddComponent<Forward>().cannon = cannon;
    }

    auto panel = Art("panel", 64, 64, DemoArt::Panel({0.06f, 0.08f, 0.16f, 0.82f}, {0.95f, 0.75f, 0.3f, 1}, 22));
    // Slightly more than the corner radius of 22, so the whole curve lies in the unstretched
    // corner slices. The bar and the toast share this sprite.
    panel->borderPx = 24;
    GameObject& bar = UIObject(s, "top bar", root, {0.5f, 1}, {0, -62}, {690, 100});
    auto& barImg = bar.AddComponent<Image>();
    barImg.sprite = panel;
    barImg.type = Image::Type::Sliced;
    AddText(UIObject(s, "score", bar.transform(), {0, 0.5f}, {115, 0}, {200, 60}), "Score 1 250", 28, {1, 0.93f, 0.7f, 1},
            TextAnchor::MiddleLeft)
        .bold = true;
    auto& title = AddText(UIObject(s, "title", bar.transform(), {0.5f, 0.5f}, {70, 0}, {300, 80}), "Glimmerpop", 44,
                          {1, 0.85f, 0.3f, 1});
    title.bold = true;
    title.outline = true;
    title.outlineColor = {0.35f, 0.12f, 0.02f, 1};
    title.shadow = true;

    // A ring timer: a radial fill running down.
    GameObject& ringBack = UIObject(s, "ring", bar.transform(), {1, 0.5f}, {-60, 0}, {72, 72});
    // Drawn in white so that each Image can tint it: the same picture serves as the faint full
    // ring and as the bright one that runs down over it.
    auto ringArt = Art("ring", 72, 72, [](cairo_t* cr, double w, double) {
        cairo_arc(cr, w / 2, w / 2, w * 0.4, 0, 6.2832);
        cairo_set_line_width(cr, w * 0.14);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_stroke(cr);
    });
    auto& ringDim = ringBack.AddComponent<Image>();
    ringDim.sprite = ringArt;
    ringDim.color = {1, 1, 1, 0.2f};
    GameObject& ringFill = UIObject(s, "fill", ringBack.transform(), {0.5f, 0.5f}, {0, 0}, {72, 72});
    auto& ring = ringFill.AddComponent<Image>();
    ring.sprite = ringArt;
    ring.color = {0.4f, 0.95f, 0.6f, 1};
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    Ref<Image> ringRef(ring);
    Tweens::Value(1, 0, 20, [ringRef](float f) { if (ringRef) ringRef->fillAmount = f; }, &ring).SetLoops(-1);
    AddText(UIObject(s, "time", ringBack.transform(), {0.5f, 0.5f}, {0, 0}, {72, 72}), "20", 24, Color::white()).bold = true;

    // The toast.
    GameObject& toast = UIObject(s, "toast", root, {0.5f, 0.5f}, {0, -250}, {420, 90});
    auto& group = toast.AddComponent<CanvasGroup>();
    group.alpha = 0;
    // Keeps the toast, visible or not, from swallowing presses meant for the area behind it.
    group.blocksRaycasts = false;
    auto& toastImg = toast.AddComponent<Image>();
    toastImg.sprite = panel;
    toastImg.type = Image::Type::Sliced;
    auto& toastText = AddText(UIObject(s, "message", toast.transform(), {0.5f, 0.5f}, {0, 0}, {400, 80}), "", 36, Color::white());
    toastText.bold = true;
    auto& toaster = toast.AddComponent<ToastDemo>();
    toaster.group = group;
    toaster.label = toastText;

    // The fire button.
    auto buttonArt = Art("button", 64, 64, DemoArt::Panel({0.98f, 0.55f, 0.15f, 1}, {1, 0.9f, 0.6f, 1}, 26));
    buttonArt->borderPx = 28;
    GameObject& fire = UIObject(s, "fire", root, {1, 0}, {-130, 90}, {200, 90});
    auto& fireImg = fire.AddComponent<Image>();
    fireImg.sprite = buttonArt;
    fireImg.type = Image::Type::Sliced;
    auto& fireText = AddText(UIObject(s, "label", fire.transform(), {0.5f, 0.5f}, {0, 2}, {190, 80}), "FIRE", 38, Color::white());
    fireText.bold = true;
    fireText.shadow = true;
    auto& button = fire.AddComponent<Button>();
    Ref<Cannon> cannonRef(cannon);
    Ref<ToastDemo> toastRef(toaster);
    // The handler keeps Refs by value, because it outlives this function and perhaps the objects
    // themselves.
    button.onClick.AddListener([cannonRef, toastRef] {
        if (cannonRef) cannonRef->Fire({0, 0, 0});
        if (toastRef) toastRef->Show("Nice shot!");
    });

    AddText(UIObject(s, "hint", root, {0, 0}, {220, 60}, {400, 60}), "Drag to aim, tap to shoot", 24,
            {0.85f, 0.95f, 1, 0.8f}, TextAnchor::MiddleLeft);
}

}  // namespace Demo
