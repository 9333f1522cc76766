/*
 * Assembles in code the scene objects that boss levels need: health panels, turrets, countdowns,
 * bombs, the hole at the chain's end and the frost on the cannon. The builders create child
 * objects with drawn pictures and colliders, then store pointers to them in the behaviour scripts,
 * which take over once the level runs. Pictures are requested from ArtBuilder under text keys, and
 * sorting orders decide what covers what. The frost view is the one part here with a frame step of
 * its own; it follows the deadlines kept by Cannon.
 */
#include "game/bosses/BossHazardViews.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/bosses/BossControllers.h"
#include "game/bosses/BossProjectiles.h"
#include "game/bosses/BossTemplates.h"
#include "game/bosses/BossView.h"
#include "game/bosses/Cannon.h"
#include "game/bosses/HangMarbo.h"
#include "game/bosses/Timers.h"
#include "game/bosses/Turret.h"
#include "game/bosses/art/BossArt.h"
#include "game/chain/art/ChainArt.h"
#include "game/level/SphereController.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/UIEvent.h"
#include "ui/screens/Widgets.h"

using engine::ArtBuilder;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector3;

namespace {

SpriteRenderer& Picture(GameObject& parent, const char* name, std::shared_ptr<engine::Sprite> s, Vector3 local, float w, float h,
                        int order) {
    // The picture gets its own child object, so it can be placed, hidden or tinted apart from its
    // parent.
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(local);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::move(s);
    r.size = {w, h};
    r.sortingOrder = order;
    return r;
}

std::shared_ptr<engine::Sprite> Thing(const std::string& name, float w, float h) {
    // Drawn at 100 pixels a unit. Name and size both go into the key, so one drawing at two sizes
    // stays two sprites: an IceWave of 4 by 4 units is thing_IceWave_400x400.
    return ArtBuilder::Get("thing_" + name + "_" + std::to_string(int(w * 100)) + "x" + std::to_string(int(h * 100)), w * 100,
                           h * 100, [name](cairo_t* cr, double ww, double hh) { BossArt::DrawThing(cr, ww, hh, name); });
}

std::shared_ptr<engine::Sprite> Bar(const std::string& kind, float w, float h, int ticks) {
    // The number of ticks is part of the frame's key because the notches are drawn into the
    // picture; the fill has none, so its key leaves them out.
    if (kind == "frame")
        return ArtBuilder::Get("bossbar_frame_" + std::to_string(int(w * 100)) + "_" + std::to_string(ticks), w * 100, h * 100,
                               [ticks](cairo_t* cr, double ww, double hh) {
                                   BossArt::DrawBarFrame(cr, ww, hh);
                                   // One notch a life, so the lives left can be counted.
                                   cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
                                   // The notch width follows the bar's height but stays at least
                                   // one pixel, so that notches on thin bars remain visible.
                                   cairo_set_line_width(cr, std::max(1.0, hh * 0.08));
                                   // Notches fall between lives: 3 ticks give lines at one third
                                   // and two thirds of the width. With 0 or 1 ticks, or more than
                                   // 12, none are drawn.
                                   for (int i = 1; i < ticks && ticks <= 12; ++i) {
                                       double x = ww * i / ticks;
                                       cairo_move_to(cr, x, hh * 0.2);
                                       cairo_line_to(cr, x, hh * 0.8);
                                   }
                                   cairo_stroke(cr);
                               },
                               {0.5f, 0.5f});
    return ArtBuilder::Get("bossbar_" + kind + "_" + std::to_string(int(w * 100)), w * 100, h * 100,
                           [kind](cairo_t* cr, double ww, double hh) { BossArt::DrawBarFill(cr, ww, hh, kind); });
}

std::shared_ptr<engine::Sprite> HurtIcon(int hurtBy) {
    using T = SphereKinds::Type;
    // 1 gives a thunder ball, 2 a black one, 4 a ghost, and other values a plain Sphere1. 3 also
    // lands on Sphere1 here, but the drawing below returns with a frost picture before using it.
    const T type = hurtBy == 1 ? T::Thunder : hurtBy == 2 ? T::Black : hurtBy == 4 ? T::Ghost : T::Sphere1;
    return ArtBuilder::Get("boss_hurt_" + std::to_string(hurtBy), 44, 44, [type, hurtBy](cairo_t* cr, double w, double) {
        if (hurtBy == 3) {
            BossArt::DrawThing(cr, w, w, "Frost");
            return;
        }
        ChainArt::DrawBall(cr, w, type, 0);
    });
}

}  // namespace

GameObject& BuildHealthPanel(GameObject& host, int lives, int hurtBy) {
    const BossView* view = host.GetComponent<BossView>();
    // The size comes from the BossView, so build that before the panel; otherwise 1.5 is assumed.
    const float size = view ? view->size : 1.5f;
    GameObject& panel = host.scene().CreateObject("HealthPanel", &host.transform());
    panel.transform().SetLocalPosition({0, size * 0.55f + 0.22f, -0.2f});
    // Wide as the boss but at least 1.4 units: size 1.5 gives 1.425, size 1 gives 1.4.
    const float w = std::max(1.4f, size * 0.95f), h = 0.26f;
    Picture(panel, "Frame", Bar("frame", w, h, lives), {0, 0, 0}, w, h, 40);
    // Sorted one below the frame, so the notches stay visible on top of the fill.
    SpriteRenderer& fill = Picture(panel, "Fill", Bar("life", w, h, 0), {0, 0, -0.01f}, w, h, 39);
    // Centred 0.22 beyond the bar's left end; at 0.4 wide this leaves a gap of 0.02. A hurtBy of 0
    // shows no icon.
    if (hurtBy > 0) Picture(panel, "HurtBy", HurtIcon(hurtBy), {-w / 2 - 0.22f, 0, -0.02f}, 0.4f, 0.4f, 41);
    // The caller gets the fill rather than the panel; HealthPanelOf finds the panel later by its
    // name.
    return fill.gameObject();
}

GameObject* HealthPanelOf(GameObject& host) {
    // Looks at direct children only, which is where BuildHealthPanel puts the panel.
    for (engine::Transform* c : host.transform().children())
        if (c->gameObject().name() == "HealthPanel") return &c->gameObject();
    return nullptr;
}

void BuildTurret(GameObject& host, Vector3 touchPoint, Vector3 sensor, float sensorRadius, float speed, const engine::Template& bullet) {
    // A skeleton or view already on the host is reused, so a turret can be built on an object that
    // has its own look.
    auto& skel = host.GetComponent<engine::SkeletonAnimation>() ? *host.GetComponent<engine::SkeletonAnimation>()
                                                                : host.AddComponent<engine::SkeletonAnimation>();
    BossView::RegisterAnimations(skel);
    if (!host.GetComponent<BossView>()) BossView::Build(host, "turret", 1.0f);
    // The barrel turns with the turret; the body under it stays upright.
    GameObject& gun = host.scene().CreateObject("Gun", &host.transform());
    Picture(gun, "Barrel", Thing("TurretBarrel", 0.6f, 0.9f), {0, -0.35f, -0.1f}, 0.6f, 0.9f, 6);
    // The muzzle is a child of the gun, so it swings with the barrel and keeps its place 0.75
    // units along it.
    GameObject& muzzle = host.scene().CreateObject("Muzzle", &gun.transform());
    muzzle.transform().SetLocalPosition({0, -0.75f, 0});
    auto& q = gun.AddComponent<QuaySung>();
    q.skeletonAnimation = &skel;
    q.bullet = bullet;
    q.duoisung = &muzzle;
    q.touchPoint = touchPoint;
    q.speed = speed;
    // The sensor has no parent: it stays at its given scene position even if the turret moves or
    // turns. Its link to the gun is the sung pointer alone.
    GameObject& s = host.scene().CreateObject("TurretSensor");
    s.transform().SetPosition(sensor);
    s.AddComponent<engine::SphereCollider>().radius = sensorRadius;
    s.AddComponent<VaChamBong>().sung = &gun;
    auto& ring = s.AddComponent<SpriteRenderer>();
    ring.sprite = Thing("Sensor", 0.9f, 0.9f);
    ring.size = {0.9f, 0.9f};
    ring.sortingOrder = 1;
}

void BuildCountdown(GameObject& host, int seconds, bool winOrLose) {
    // Added and set before the HUD is looked up, so a scene without one still gets its countdown,
    // just without labels.
    auto& t = host.AddComponent<TimerCountdown>();
    t.timed = seconds;
    t._winOrLose = winOrLose;
    GameObject* hud = host.scene().Find("hud");
    if (!hud) return;
    engine::Text& text = Widgets::Label(*hud, TimerCountdown::Label(seconds), 0, 430, 40, 400);
    text.gameObject().SetName("TimerCountdown");
    text.color = {1, 0.95f, 0.6f, 1};
    t.timerCountdown = &text;
    engine::Text& hurry = Widgets::Label(*hud, "Hurry up!", 0, 370, 48, 500);
    hurry.gameObject().SetName("HurryUp");
    hurry.color = {1, 0.45f, 0.35f, 1};
    t.hurryUp = &hurry.gameObject();
}

void BuildIceBomb(GameObject& host, float timeL, float timeH) {
    // The script sits on the host, while the bomb, wave and glow are children that can be switched
    // on and off without stopping it.
    auto& bomb = host.AddComponent<UltimateIceBoom>();
    bomb.timeL = timeL;
    bomb.timeH = timeH;
    // The bomb: the fire on it is what a ball puts out.
    GameObject& b = host.scene().CreateObject("IceBomb", &host.transform());
    b.SetTag("Fire");
    b.transform().SetLocalPosition({0, 0, 0});
    Picture(b, "Look", Thing("IceBomb", 0.9f, 0.9f), {0, 0, 0}, 0.9f, 0.9f, 8);
    b.AddComponent<engine::SphereCollider>().radius = 0.4f;
    // Hung under the bomb, not the host, so the fuse bar appears and vanishes together with the
    // bomb.
    GameObject& bar = host.scene().CreateObject("FuseBar", &b.transform());
    bar.transform().SetLocalPosition({0, -0.62f, -0.1f});
    Picture(bar, "Frame", Bar("frame", 1.1f, 0.2f, 0), {0, 0, 0}, 1.1f, 0.2f, 40);
    Picture(bar, "Fill", Bar("fuse", 1.1f, 0.2f, 0), {0, 0, -0.01f}, 1.1f, 0.2f, 39).gameObject().AddComponent<TimerNo>();
    // The blast to come, shown around the bomb as a warning while it is armed.
    GameObject& plane = host.scene().CreateObject("IceWave", &host.transform());
    Picture(plane, "Look", Thing("IceWave", 4.0f, 4.0f), {0, 0, 0.2f}, 4.0f, 4.0f, 1);
    GameObject& glow = host.scene().CreateObject("IceGlow", &host.transform());
    Picture(glow, "Look", Thing("LaserFlash", 1.4f, 1.4f), {0, 0, 0.1f}, 1.4f, 1.4f, 7).color = {0.5f, 0.8f, 1, 0.7f};
    // These three are the live objects built above; the two templates after them are for making
    // fresh copies.
    bomb.boss = &b;
    bomb.plane = &plane;
    bomb.explosion = &glow;
    bomb.planeTemplate = BossTemplates::Make("IceWave");
    bomb.explosionTemplate = BossTemplates::Make("IceBlast");
    // Hidden last, once everything is wired. The host stays active, so the script is there to show
    // them later.
    for (GameObject* o : {&b, &plane, &glow}) o->SetActive(false);
}

void BuildCountdownBomb(GameObject& host) {
    host.SetTag("vatcan");  // a ball that reaches it breaks it
    host.AddComponent<engine::SphereCollider>().radius = 0.4f;
    auto& bt = host.AddComponent<BombTime>();
    auto& look = host.AddComponent<SpriteRenderer>();
    look.sprite = Thing("CountdownBomb", 0.95f, 0.95f);
    look.size = {0.95f, 0.95f};
    look.sortingOrder = 8;
    // Pushed in order from 0, so the index in the list equals the digit shown.
    for (int d = 0; d <= 8; ++d)
        bt.so.push_back(ArtBuilder::Get("bomb_digit_" + std::to_string(d), 50, 50,
                                        [d](cairo_t* cr, double w, double h) { BossArt::DrawBombDigit(cr, w, h, d); }));
    // Starts on 8, the last entry; the list has to be filled before this line.
    bt.timer = &Picture(host, "Digit", bt.so[8], {0, 0.03f, -0.05f}, 0.5f, 0.5f, 9);
}

void BuildHoleDisplay(GameObject& host) {
    SphereController* c = SphereController::instance;
    // The last waypoint is the end of the chain's path. Without a controller or a path, the host
    // stays where it was placed.
    if (c && !c->waypoints().empty()) host.transform().SetPosition(c->waypoints().back() + Vector3{0, 0, -0.1f});
    auto& r = host.AddComponent<SpriteRenderer>();
    r.size = {1.3f, 1.3f};
    r.sortingOrder = 1;
    host.AddComponent<hangMarbo>();
    // The pictures live in PlayUtils and are filled only once, so further holes share them. There
    // are 21, with the index as the glow step from 0 to 20.
    if (PlayUtils* pu = PlayUtils::instance; pu && pu->HangMarbo.empty()) {
        for (int k = 0; k <= 20; ++k)
            pu->HangMarbo.push_back(ArtBuilder::Get("hole_glow_" + std::to_string(k), 130, 130,
                                                    [k](cairo_t* cr, double w, double h) { BossArt::DrawHoleGlow(cr, w, h, k); }));
        pu->smokeHoleTemplate = BossTemplates::Make("Smoke");
    }
}

void BuildCannonDetector(engine::Scene& scene) {
    UIEvent* cannon = UIEvent::instance;
    // Needs the cannon to exist already, and does nothing if a detector is present, so a repeated
    // call adds no second collider.
    if (!cannon || Cannon::instance) return;
    GameObject& base = cannon->gameObject();
    // A child of the cannon, so the collider and both frost pictures follow it.
    GameObject& hit = scene.CreateObject("CannonHit", &base.transform());
    hit.SetTag("Cannon");
    hit.AddComponent<engine::SphereCollider>().radius = 0.55f;
    hit.AddComponent<Cannon>().CryEmo = BossTemplates::Make("CryEmo");
    auto& view = hit.AddComponent<CannonFrostView>();
    view.ice = &Picture(hit, "CannonIce", Thing("CannonIce", 1.7f, 1.7f), {0, 0, -0.3f}, 1.7f, 1.7f, 20);
    view.block = &Picture(hit, "CannonBlock", Thing("CannonBlock", 1.5f, 1.5f), {0, 0, -0.35f}, 1.5f, 1.5f, 21);
    // Both start hidden; CannonFrostView switches them on when a deadline lies ahead.
    view.ice->enabled = false;
    view.block->enabled = false;
}

void CannonFrostView::LateUpdate() {
    Cannon* c = Cannon::instance;
    if (!c) return;
    const float now = engine::Time::now();
    // The deadlines are points in time, not durations: with frozenUntil at 12, the ice shows at
    // 11.9 and is gone at 12. The two states are independent and can overlap.
    const bool frozen = now < c->frozenUntil, blocked = now < c->blockedUntil;
    // A shiver: the ice trembles on the cannon while it holds.
    const float shake = frozen ? std::sin(now * 70.0f) * 0.035f : 0;
    if (ice) {
        ice->enabled = frozen;
        ice->transform().SetLocalPosition({shake, 0, -0.3f});
    }
    if (block) {
        block->enabled = blocked;
        // The opacity moves between 0.6 and 1. Taking the absolute value makes it pulse about
        // every half second and keeps it from dropping below 0.6.
        block->color = {1, 1, 1, 0.6f + 0.4f * std::abs(std::sin(now * 6.0f))};
    }
}
