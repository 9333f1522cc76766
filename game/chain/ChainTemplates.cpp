/*
 * Builds the recipes from which chain-play objects are made. Each Template pairs a name with a
 * function that creates the object in the scene it is given, adds its components and returns it.
 * Most recipes are stored in PlayUtils, where list positions carry meaning, while the path holder
 * and the backgrounds are registered in the scene. Pictures come from ArtBuilder under string keys
 * and are shared between objects. The path holder reads SphereController::attacks when its
 * function runs, so the level's nodes must be in place by then.
 */
#include "game/chain/ChainTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chain/EffectBurst.h"
#include "game/chain/PathNodes.h"
#include "game/chain/Paths.h"
#include "game/chain/Pusher.h"
#include "game/chain/Sphere.h"
#include "game/chain/TemplateNames.h"
#include "game/chain/Trace.h"
#include "game/chain/art/ChainArt.h"
#include "game/level/SphereController.h"
#include "game/shooter/PlayUtils.h"

using engine::ArtBuilder;
using engine::GameObject;
using engine::Scene;
using engine::Sprite;
using engine::Template;
using engine::Vector3;
using Type = SphereKinds::Type;

namespace {

constexpr float BALL_PX = 52;  // design pixels of one ball: 0.52 world units

// The key holds both type and colour because ArtBuilder finds art by its key; anything new that
// changes the drawing has to go into the key as well.
std::shared_ptr<Sprite> BallSprite(Type type, int colorIndex) {
    std::string key = std::string("ball_") + ToString(type) + "_" + std::to_string(colorIndex);
    return ArtBuilder::Get(key, BALL_PX, BALL_PX,
                           [type, colorIndex](cairo_t* cr, double w, double) { ChainArt::DrawBall(cr, w, type, colorIndex); });
}

// The orders passed in below stack the play field: shadow 1, balls 2, trace 3, ice cover 4,
// breaking ice 5, explosions 6. A hole keeps the default 0.
engine::SpriteRenderer& AddSprite(GameObject& o, std::shared_ptr<Sprite> s, float worldSize, int order = 0) {
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(s);
    r.size = {worldSize, worldSize};
    r.sortingOrder = order;
    return r;
}

// Makes a ball of component class Kind, which must offer type and colorIndex. A Pusher carries its
// sprite on the object itself; other kinds carry it on an upright child named Look, so code that
// wants a ball's renderer must go to that child.
template <class Kind = Sphere>
Template BallTemplate(const std::string& name, Type type, int colorIndex = 0) {
    return Template{name, [name, type, colorIndex](Scene& sc) -> GameObject& {
                        GameObject& o = sc.CreateObject(name);
                        o.SetTag("Sphere");
                        if constexpr (std::is_same_v<Kind, Pusher>) {
                            AddSprite(o, BallSprite(type, colorIndex), Sphere::RADIUS * 2, 2);
                        } else {
                            AddSprite(sc.CreateObject("Look", &o.transform()), BallSprite(type, colorIndex), Sphere::RADIUS * 2, 2)
                                .upright = true;
                        }
                        o.AddComponent<engine::SphereCollider>().radius = Sphere::RADIUS;
                        // The fields are filled after the component is added, so its constructor
                        // can't rely on them.
                        Kind& s = o.AddComponent<Kind>();
                        s.type = type;
                        s.colorIndex = colorIndex;
                        if constexpr (std::is_same_v<Kind, Pusher>) sc.CreateObject("Wheel1", &o.transform());
                        return o;
                    }};
}

// Objects made from one template share the sprite captured here. The sprite may be null, as for
// the ice cover, and life counts only when burst is set.
Template SpriteTemplate(const std::string& name, std::shared_ptr<Sprite> sprite, float size, int order,
                        bool burst = false, float life = 0.45f) {
    return Template{name, [=](Scene& sc) -> GameObject& {
                        GameObject& o = sc.CreateObject(name);
                        AddSprite(o, sprite, size, order);
                        if (burst) o.AddComponent<EffectBurst>().life = life;
                        return o;
                    }};
}

std::shared_ptr<Sprite> Art(const std::string& key, float px, std::function<void(cairo_t*, double)> draw) {
    return ArtBuilder::Get(key, px, px, [draw](cairo_t* cr, double w, double) { draw(cr, w); });
}

// World (x right, y up, 7.2 × 12.8 around the origin) to design pixels of a full-screen sprite.
double Px(float x) { return (x + 3.6) * 100.0; }
// Flipped because design pixels count downward: y = 6.4 gives 0, the origin 640 and y = -6.4 gives
// 1280.
double Py(float y) { return (6.4 - y) * 100.0; }

// Draws all paths into one full-screen picture. The key is a hash of the waypoints in whole
// hundredths of a unit, which is one design pixel, so 1.239 counts as 123 and smaller differences
// reuse the same art. The paths are captured by value, so the drawing doesn't depend on the
// caller's list.
std::shared_ptr<Sprite> GrooveSprite(const std::vector<Waypoints>& paths) {
    std::string key = "groove";
    for (auto& wp : paths)
        for (auto& p : wp) key += "_" + std::to_string(static_cast<int>(p.x * 100)) + ":" + std::to_string(static_cast<int>(p.y * 100));
    return ArtBuilder::Get(std::to_string(std::hash<std::string>{}(key)) + "_groove", 720, 1280,
                           [paths](cairo_t* cr, double, double) {
                               cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                               cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                               const double widths[3] = {66, 58, 44};
                               const double shades[3][4] = {{0.15, 0.1, 0.05, 0.55}, {0.55, 0.42, 0.28, 1}, {0.3, 0.22, 0.14, 1}};
                               // Layers are the outer loop so that where paths cross, the bed of
                               // one is not cut by the rim of another. The widths leave 7 pixels
                               // of rim on each side of the 44-pixel bed; a 52-pixel ball hides
                               // the bed and 4 of those.
                               for (int layer = 0; layer < 3; ++layer) {
                                   for (auto& wp : paths) {
                                       // Also keeps wp[0] from being read on an empty list.
                                       if (wp.size() < 2) continue;
                                       cairo_move_to(cr, Px(wp[0].x), Py(wp[0].y));
                                       for (auto& p : wp) cairo_line_to(cr, Px(p.x), Py(p.y));
                                       cairo_set_source_rgba(cr, shades[layer][0], shades[layer][1], shades[layer][2], shades[layer][3]);
                                       cairo_set_line_width(cr, widths[layer]);
                                       cairo_stroke(cr);
                                   }
                               }
                           });
}

Template PathHolder() {
    return Template{std::string(TemplateNames::PATH_HOLDER), [](Scene& sc) -> GameObject& {
                        GameObject& o = sc.CreateObject("Paths");
                        o.SetTag("Paths");
                        for (auto& nodes : SphereController::attacks.pathNodes) o.AddComponent<PathNodes>().nodes = nodes;
                        // Added after the node components, and its waypoints are read straight
                        // away, so they must be ready once AddComponent returns.
                        auto& paths = o.AddComponent<Paths>();
                        std::vector<Waypoints> lists;
                        // Empty lists are dropped here because the hole below is placed at
                        // wp.back().
                        for (auto& wp : paths.waypoints)
                            if (!wp.empty()) lists.push_back(wp);
                        GameObject& groove = sc.CreateObject("Groove", &o.transform());
                        groove.transform().SetPosition({0, 0, 5});
                        auto& r = groove.AddComponent<engine::SpriteRenderer>();
                        r.sprite = GrooveSprite(lists);
                        // 7.2 × 12.8 units for 720 × 1280 pixels is the scale Px and Py assume;
                        // changing one without the others would shift the groove off the path.
                        r.size = {7.2f, 12.8f};
                        for (auto& wp : lists) {
                            GameObject& hole = sc.CreateObject("Hole", &o.transform());
                            hole.transform().SetPosition(wp.back() + Vector3(0, 0, 4));
                            AddSprite(hole, Art("hole", 90, ChainArt::DrawHole), 0.9f);
                        }
                        return o;
                    }};
}

// Keeps a level's background covering the whole view, however tall or wide the screen: past the
// design's 7.2 x 12.8 the art is drawn for the larger size rather than stretched.
class Backdrop : public engine::Component {
public:
    // Read only when Fit redraws, so a later change of name doesn't show until the size changes.
    std::string name;

    void Start() override { Fit(); }
    // Repeated because the camera's size or aspect may change; Fit returns early while the rounded
    // size is the same.
    void LateUpdate() override { Fit(); }

private:
    // Takes the larger of the design size and the camera's view. With orthographicSize 6.4 and
    // aspect 0.75 the view is 9.6 × 12.8, drawn at 960 × 1280; with aspect 0.5 it is only 6.4
    // wide, so 7.2 stays.
    void Fit() {
        float w = 7.2f, h = 12.8f;
        if (const engine::Camera* cam = engine::Camera::main()) {
            h = std::max(h, 2 * cam->orthographicSize);
            w = std::max(w, 2 * cam->orthographicSize * cam->aspect());
        }
        // Whole tenths of a unit: a resize redraws the art once, not on every fraction.
        w = std::ceil(w * 10 - 1e-3f) / 10;
        // The small subtraction absorbs rounding noise: 128.0005 still gives 128, not 129.
        // Dividing whole numbers by 10 also yields the very floats 7.2f and 12.8f, which the exact
        // comparisons below need.
        h = std::ceil(h * 10 - 1e-3f) / 10;
        if (w == drawnW_ && h == drawnH_) return;
        drawnW_ = w;
        drawnH_ = h;
        auto* r = gameObject().GetComponent<engine::SpriteRenderer>();
        if (!r) return;
        // A local copy, so the drawing function holds the string itself and not a pointer to this
        // component.
        const std::string n = name;
        auto draw = [n](cairo_t* cr, double pw, double ph) { ChainArt::DrawBackground(cr, pw, ph, n); };
        // The design size is shared by every level with this quad; other sizes are this view's own
        // and go with it (a window dragged through many sizes keeps no texture of each).
        r->sprite = w == 7.2f && h == 12.8f ? ArtBuilder::Get("bg_" + n, 720, 1280, draw)
                                            : ArtBuilder::Make("bg_" + n + "_view", w * 100, h * 100, draw);
        r->size = {w, h};
    }
    float drawnW_ = 0, drawnH_ = 0;
};

Template Quad(const std::string& name) {
    return Template{name, [name](Scene& sc) -> GameObject& {
                        GameObject& o = sc.CreateObject(name);
                        o.SetTag("Quad");
                        o.transform().SetPosition({0, 0, 10});
                        // Left without a sprite; Backdrop finds this renderer and fills it in, so
                        // it has to be on the same object.
                        o.AddComponent<engine::SpriteRenderer>();
                        o.AddComponent<Backdrop>().name = name;
                        return o;
                    }};
}

}  // namespace

void RegisterChainTemplates(Scene& scene, PlayUtils& u) {
    static const char* const colorNames[6] = {"Red", "Yellow", "Blue", "Green", "Purple", "Orange"};
    // Emptied first so that registering again replaces the entries instead of adding duplicates.
    u.spheres.clear();
    u.sphereColors.clear();
    u.sphereMaterials.clear();
    for (int c = 0; c < 6; ++c) {
        u.spheres.push_back(BallTemplate(std::string("Sphere_") + colorNames[c], SphereKinds::ColorType(c), c));
        u.sphereColors.push_back(BallTemplate(std::string("ColorChanger_") + colorNames[c], Type::Color, c));
        u.sphereMaterials.push_back(BallSprite(SphereKinds::ColorType(c), c));
    }
    // These follow the six colours, so in sphereMaterials index 6 is Black and 7 is Hidden.
    u.sphereMaterials.push_back(BallSprite(Type::Black, 0));
    u.sphereMaterials.push_back(BallSprite(Type::Hidden, 0));

    u.pusher = BallTemplate<Pusher>("Pusher", Type::Pusher);
    u.multiColor = BallTemplate("MultiColor", Type::MultiColor);
    u.bomb = BallTemplate("Bomb", Type::Bomb);
    u.hidden = BallTemplate("Hidden", Type::Hidden);
    u.black = BallTemplate("Black", Type::Black);
    u.fire = BallTemplate("Fire", Type::Fire);
    u.Ultimate = BallTemplate("Ultimate", Type::Ultimate);
    u.Ghost = BallTemplate("Ghost", Type::Ghost);
    u.Thunder = BallTemplate("Thunder", Type::Thunder);
    u.BombTime = BallTemplate("BombTime", Type::BombTime);
    u.Laser = BallTemplate("Laser", Type::Laser);
    u.Arrow = BallTemplate("Arrow", Type::Arrow);

    u.trace.clear();
    for (int paths = 1; paths <= 2; ++paths) {
        u.trace.push_back(Template{"Trace", [](Scene& sc) -> GameObject& {
                                       GameObject& o = sc.CreateObject("Trace");
                                       AddSprite(o, Art("trace", 40, ChainArt::DrawTrace), 0.4f, 3);
                                       auto& t = o.AddComponent<Trace>();
                                       t.type = Type::Trace;
                                       t.speed = TRACE_SPEED;
                                       return o;
                                   }});
    }

    // The shadow's middle lies under its own ball, which is opaque there even squashed as it lands
    // (to 94 %) and a pixel off where the two round apart. Left out, it costs no blend each frame
    // the ball moves. A popping ball shrinks off it: its shadow becomes the whole one.
    {
        constexpr double shift = Sphere::SHADOW_SHIFT / Sphere::SHADOW_SIZE;
        // Both values are fractions of the shadow's size. The hole is the ball body's width at 94
        // %, less 0.03 units, which leaves 1.5 design pixels of slack on each side. The shift is
        // negated below to move the hole back from the offset shadow to the ball.
        constexpr double hole = (Sphere::RADIUS * 2 * ChainArt::BALL_BODY * 0.94 - 0.03) / Sphere::SHADOW_SIZE;
        u.holedShadow = Art("shadow_holed", 60, [](cairo_t* cr, double w) { ChainArt::DrawShadow(cr, w, -shift, -shift, hole); });
        u.wholeShadow = Art("shadow", 60, [](cairo_t* cr, double w) { ChainArt::DrawShadow(cr, w); });
        u.ballShadow = SpriteTemplate("Shadow", u.holedShadow, Sphere::SHADOW_SIZE, 1);
    }
    // Starts without a picture; those for one to four layers are in iceCoverSprites, at index
    // layers - 1.
    u.iceCover = SpriteTemplate("IceCover", nullptr, 0.56f, 4);
    u.iceCoverSprites.clear();
    u.breakIceFx.clear();
    for (int layers = 1; layers <= 4; ++layers)
        u.iceCoverSprites.push_back(Art("ice_" + std::to_string(layers), 56, [layers](cairo_t* cr, double w) {
            ChainArt::DrawIceCover(cr, w, layers);
        }));
    // Here the index is the number itself, 0 to 3, unlike iceCoverSprites above.
    for (int left = 0; left < 4; ++left)
        u.breakIceFx.push_back(SpriteTemplate("BreakIce", Art("icebreak_" + std::to_string(left), 80, [left](cairo_t* cr, double w) {
                                                  ChainArt::DrawIceBreak(cr, w, left);
                                              }),
                                              0.8f, 5, true, 0.5f));

    // Each distinct pair of colour and fiery needs its own key, or it would get the picture of
    // another burst.
    auto burst = [](const std::string& key, int color, bool fiery) {
        return Art(key, 90, [color, fiery](cairo_t* cr, double w) { ChainArt::DrawExplosion(cr, w, color, fiery); });
    };
    u.sphereExplosion = SpriteTemplate("SphereExplosion", burst("fx_sphere", -1, false), 0.8f, 6, true);
    u.bombExplosion = SpriteTemplate("BombExplosion", burst("fx_bomb", -1, true), 1.6f, 6, true, 0.6f);
    u.hiddenExplosion = SpriteTemplate("HiddenExplosion", burst("fx_hidden", 2, false), 0.8f, 6, true);
    u.colorExplosion = SpriteTemplate("ColorExplosion", burst("fx_color", 4, false), 0.8f, 6, true);
    u.GhostExplosion = SpriteTemplate("GhostExplosion", burst("fx_ghost", 2, false), 0.9f, 6, true);
    u.Bomtime = SpriteTemplate("BombTimeExplosion", burst("fx_bombtime", 0, true), 1.2f, 6, true);

    scene.RegisterTemplate(PathHolder());
    for (std::string_view q : TemplateNames::QUADS) scene.RegisterTemplate(Quad(std::string(q)));
}
