/*
 * A fixed table describes each object as data, and Make turns a row into a template that builds
 * the object only when it is run. Building goes in a set order: tag, sprite, collision volume,
 * then the row's script. Projectile scripts call back into Make for their CryEmo effect, so one
 * template can carry another. Has, Names and Make all read the same table, so a new row is at once
 * known to all three.
 */
#include "game/bosses/BossTemplates.h"

#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/BossProjectiles.h"
#include "game/bosses/Obstacles.h"
#include "game/bosses/art/BossArt.h"
#include "game/chain/EffectBurst.h"
#include "game/shooter/PlayUtils.h"

using engine::GameObject;
using engine::Scene;
using engine::Template;

namespace {

// Rows fill these fields by position, so reordering or inserting a field shifts the meaning of
// every row. Leaving out the last value gives sorting order 7.
struct Recipe {
    std::string art;       // what BossArt::DrawThing draws
    float w, h;            // world size of the picture
    std::string tag;       // what a touch means
    float radius;          // volume radius; 0: box of the picture's size; < 0: no volume
    std::function<void(GameObject&)> script;
    int order = 7;
};

// For components that need no setup beyond being added.
template <class T>
std::function<void(GameObject&)> With() {
    return [](GameObject& o) { o.AddComponent<T>(); };
}

// T needs a CryEmo member that accepts a template. Make is called when the object is built, not
// when the table is: calling it while the table is still being filled would re-enter Recipes()
// during its own initialisation, which is undefined behaviour. The nesting ends there, since the
// CryEmo row uses Burst and not Projectile.
template <class T>
std::function<void(GameObject&)> Projectile() {
    return [](GameObject& o) { o.AddComponent<T>().CryEmo = BossTemplates::Make("CryEmo"); };
}

// Both numbers are captured by value because the returned function runs long after this call has
// ended. BossHit, for example, gets life 0.5 and grow 1.5.
std::function<void(GameObject&)> Burst(float life, float grow) {
    return [life, grow](GameObject& o) {
        auto& b = o.AddComponent<EffectBurst>();
        b.life = life;
        b.grow = grow;
    };
}

// The table is built on the first call, so code that runs during static initialisation elsewhere
// can use it without depending on file order. It is never changed afterwards, so references into
// it stay valid.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> table = {
        // Aimed at the cannon: "Ball", "Ball1" and "Ball2" freeze it, "BallLaser" blocks it.
        {"IceShard", {"IceShard", 0.45f, 0.6f, "Ball", 0.22f, Projectile<Ball>()}},
        {"IceOrb", {"IceOrb", 0.55f, 0.55f, "Ball2", 0.25f, Projectile<Ball2>()}},
        {"IceDrop", {"IceOrb", 0.5f, 0.5f, "Ball", 0.22f, Projectile<BallSprite>()}},
        {"Snowball", {"IceOrb", 0.5f, 0.5f, "Ball1", 0.24f, Projectile<Ball1>()}},
        {"Laser", {"Laser", 0.3f, 1.1f, "BallLaser", 0.2f, Projectile<BallLaser>()}},
        {"SkullLeft", {"Skull", 0.55f, 0.55f, "Ball", 0.24f, Projectile<BallSkullTrai>()}},
        {"SkullRight", {"Skull", 0.55f, 0.55f, "Ball", 0.24f, Projectile<BallSkullPhai>()}},
        // Curving snowballs carry "Ball1": a fired ball that meets one knocks it out of the air.
        {"CurveLeft", {"Curve", 0.5f, 0.5f, "Ball1", 0.24f, Projectile<BallParabolTrai>()}},
        {"CurveRight", {"Curve", 0.5f, 0.5f, "Ball1", 0.24f, Projectile<BallParabolPhai>()}},
        {"Kunai", {"Kunai", 0.35f, 0.7f, "Ball", 0.18f, Projectile<BallBossKunai>()}},
        // Seekers fly at a chain ball and change it by their tag.
        {"FrostSeeker", {"Frost", 0.45f, 0.45f, "Bullet", 0.2f, Projectile<BallBossKunai1>()}},
        {"ShadowSeeker", {"Skull", 0.45f, 0.45f, "thunder1", 0.2f, Projectile<BallBossKunai1>()}},
        {"FallingBomb", {"FallingBomb", 0.6f, 0.6f, "Ball", 0.26f, Projectile<MoveDown>()}},
        {"TurretBullet", {"Bullet", 0.3f, 0.42f, "Bullet", 0.16f, nullptr}},
        {"LaserFlash", {"LaserFlash", 1.3f, 1.3f, "", -1, nullptr, 8}},
        // Obstacles: "vatcan" and "BallThuong" stop a shot and break, "Item" stops it and stays.
        {"Rock", {"Rock", 0.75f, 0.75f, "vatcan", 0.34f, With<ConChanMarboBosss>()}},
        {"RockBomb", {"RockBomb", 0.75f, 0.75f, "BallThuong", 0.34f, With<ConChanMarboBosss>()}},
        {"Plank", {"Plank", 1.1f, 0.42f, "vatcan", 0, With<ConChanMarboDiNgang>()}},
        {"PlankLeft", {"Plank", 1.1f, 0.42f, "vatcan", 0, With<ConChanMarboDiNgangphaiquatrai>()}},
        {"Bubble", {"Bubble", 0.8f, 0.8f, "vatcan", 0.36f, With<Delete>()}},
        {"Wall", {"Wall", 1.4f, 0.45f, "Item", 0, nullptr}},
        // Pickups: a shot takes them.
        {"TimerPickup", {"TimerPickup", 0.62f, 0.62f, "BallTime", 0.3f, nullptr}},
        {"ThunderPickup", {"ThunderPickup", 0.62f, 0.62f, "ItemBoomb", 0.3f, nullptr}},
        // The ice bomb's blast: a wide volume that freezes the chain balls it covers.
        {"IceWave", {"IceWave", 4.0f, 4.0f, "thunder", 1.9f, nullptr, 1}},
        {"IceBlast", {"IceBlast", 2.2f, 2.2f, "", -1, Burst(1.0f, 1.6f), 8}},
        // Effects.
        {"CryEmo", {"CryEmo", 0.7f, 0.7f, "", -1, Burst(2.0f, 0.4f), 9}},
        {"Smoke", {"Smoke", 0.9f, 0.9f, "", -1, nullptr, 6}},
        {"BossHit", {"LaserFlash", 1.2f, 1.2f, "", -1, Burst(0.5f, 1.5f), 9}},
        {"TimeBonus1", {"TimeBonus1", 1.8f, 0.9f, "", -1, Burst(1.6f, 0.3f), 9}},
        {"TimeBonus2", {"TimeBonus2", 1.8f, 0.9f, "", -1, Burst(1.6f, 0.3f), 9}},
        {"TimeBonus3", {"TimeBonus3", 1.8f, 0.9f, "", -1, Burst(1.6f, 0.3f), 9}},
        {"TimeBonus4", {"TimeBonus4", 1.8f, 0.9f, "", -1, Burst(1.6f, 0.3f), 9}},
    };
    return table;
}

}  // namespace

namespace BossTemplates {

bool Has(const std::string& name) { return Recipes().count(name) != 0; }

// The names come out in alphabetical order, because the map is sorted by key, and not in the order
// of the table.
std::vector<std::string> Names() {
    std::vector<std::string> v;
    for (const auto& [name, r] : Recipes()) v.push_back(name);
    return v;
}

// An unknown name gives an empty template rather than an error, so callers that need to tell the
// two apart should ask Has first.
Template Make(const std::string& name) {
    auto it = Recipes().find(name);
    if (it == Recipes().end()) return {};
    // The factory keeps its own copy of the row and the name, so it depends on nothing local to
    // this call.
    const Recipe r = it->second;
    return Template{name, [name, r](Scene& sc) -> GameObject& {
                        GameObject& o = sc.CreateObject(name);
                        // Rows with an empty tag, such as the effects, leave the new object's tag
                        // as it was created.
                        if (!r.tag.empty()) o.SetTag(r.tag);
                        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
                        const std::string art = r.art;
                        // The key joins the art and the size in hundredths, so IceDrop and
                        // Snowball both ask for "thing_IceOrb_50x50", while the same art at
                        // another size gets a separate key. The picture is drawn at 100 pixels per
                        // world unit.
                        sprite.sprite = engine::ArtBuilder::Get("thing_" + art + "_" + std::to_string(int(r.w * 100)) + "x" +
                                                                    std::to_string(int(r.h * 100)),
                                                                r.w * 100, r.h * 100, [art](cairo_t* cr, double w, double h) {
                                                                    BossArt::DrawThing(cr, w, h, art);
                                                                });
                        sprite.size = {r.w, r.h};
                        sprite.sortingOrder = r.order;
                        // Three cases: Rock's 0.34 gives a sphere, Plank's 0 gives a box of 1.1 by
                        // 0.42 with depth 1, and LaserFlash's -1 gives no collider. The exact
                        // comparison with 0 works because the rows hold literal values and nothing
                        // computes them.
                        if (r.radius > 0) {
                            o.AddComponent<engine::SphereCollider>().radius = r.radius;
                        } else if (r.radius == 0) {
                            o.AddComponent<engine::BoxCollider>().size = {r.w, r.h, 1};
                        }
                        // The script comes last so that its component can find the tag, sprite and
                        // collider already in place. Rows with nullptr hold an empty function,
                        // which must not be called.
                        if (r.script) r.script(o);
                        return o;
                    }};
}

}  // namespace BossTemplates
