/*
 * Turns scene data into templates: closures that build a pickup, falling bomb, hammer, blow or
 * coin object when they are run later. RegisterItemTemplates looks up the listed kind names in
 * Kinds, makes the sprites up front through Art, and stores the templates on the PlayUtils it is
 * given. The closures capture by value, so instances share one sprite but get their own objects.
 * TrailFollow and HammerSwing then move such objects in LateUpdate. The bomb template on PlayUtils
 * must be filled before registration, because it is copied into the rain bomb.
 */
#include "game/items/ItemTemplates.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/chain/EffectBurst.h"
#include "game/chain/Sphere.h"
#include "game/items/Coin.h"
#include "game/items/FallingBomb.h"
#include "game/items/Item.h"
#include "game/items/ItemView.h"
#include "game/shooter/RubyIncrease.h"
#include "game/items/art/ItemArt.h"
#include "game/level/MainController.h"
#include "game/level/PlaySceneData.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/SpawnAndMoveObjects.h"
#include "game/shooter/art/EmblemArt.h"

using engine::GameObject;
using engine::Scene;
using engine::Template;
using engine::Vector3;
using EmblemArt::Emblem;

namespace {

constexpr int ITEM_ORDER = 30;
constexpr int FX_ORDER = 40;

std::shared_ptr<engine::Sprite> Art(const std::string& key, float w, float h, engine::ArtRecipe recipe,
                                    engine::Vector2 pivot = {0.5f, 0.5f}) {
    // Sizes come in world units and recipes draw at 100 design pixels per unit, so the 1.25 by 1.6
    // hammer gets a 125 by 160 box.
    return engine::ArtBuilder::Get(key, w * 100, h * 100, std::move(recipe), pivot);
}

engine::SpriteRenderer& AddSprite(GameObject& o, std::shared_ptr<engine::Sprite> s, float w, float h, int order) {
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(s);
    r.size = {w, h};
    r.sortingOrder = order;
    return r;
}

Template BurstTemplate(const std::string& name, std::shared_ptr<engine::Sprite> art, float size, float life, float grow) {
    return Template{name, [=](Scene& sc) -> GameObject& {
                        GameObject& o = sc.CreateObject(name);
                        AddSprite(o, art, size, size, FX_ORDER);
                        auto& b = o.AddComponent<EffectBurst>();
                        b.life = life;
                        b.grow = grow;
                        return o;
                    }};
}

struct Kind {
    const char* name;
    Emblem emblem;
    // Adds the kind's own component and hands it back as Item, so ItemTemplate can set life and
    // hitBurst without knowing the type.
    std::function<Item&(GameObject&)> add;
};

template <class T>
std::function<Item&(GameObject&)> Adder() {
    return [](GameObject& o) -> Item& { return o.AddComponent<T>(); };
}

const std::vector<Kind>& Kinds() {
    // Built on first use and kept until exit, so RegisterItemTemplates may hold a pointer to an
    // entry. The names are the keys scene data is matched against, and their order is what
    // ItemKindNames returns.
    static const std::vector<Kind> kinds = {
        {"ItemBomb", Emblem::Bomb, Adder<ItemBomb>()},
        {"ItemLaser", Emblem::Laser, Adder<ItemLaser>()},
        {"ItemPause", Emblem::Pause, Adder<ItemPause>()},
        {"ItemBackward", Emblem::Backward, Adder<ItemBackward>()},
        {"ItemMultiColor", Emblem::MultiColor, Adder<ItemMultiColor>()},
        {"ItemRainBomb", Emblem::RainBomb, Adder<ItemRainBomb>()},
        {"ItemArrow", Emblem::Arrow, Adder<ItemArrow>()},
        {"ItemColor", Emblem::Color, Adder<ItemColor>()},
        {"ItemCoin", Emblem::Coin, Adder<ItemCoin>()},
    };
    return kinds;
}

Template ItemTemplate(const Kind& k, float size, float life, const Template& burst) {
    const Emblem e = k.emblem;
    const std::string name = k.name;
    auto look = Art(std::string("item_") + name, size, size, [e](cairo_t* cr, double w, double h) { EmblemArt::Bubble(cr, w, h, e); });
    double t[3];
    EmblemArt::Tint(e, t);
    const double r = t[0], g = t[1], b = t[2];
    auto glow = Art(std::string("item_glow_") + name, size * 1.5f, size * 1.5f,
                    [r, g, b](cairo_t* cr, double w, double h) { ItemArt::DrawGlow(cr, w, h, r, g, b); });
    auto add = k.add;
    return Template{name, [=](Scene& sc) -> GameObject& {
                        GameObject& o = sc.CreateObject(name);
                        o.SetTag("Item");
                        o.AddComponent<engine::SphereCollider>().radius = size * 0.45f;
                        Item& item = add(o);
                        item.life = life;
                        item.hitBurst = burst;
                        GameObject& glowObj = sc.CreateObject("Glow", &o.transform());
                        glowObj.transform().SetLocalPosition({0, 0, 0.01f});
                        auto& glowSprite = AddSprite(glowObj, glow, size * 1.5f, size * 1.5f, ITEM_ORDER - 1);
                        GameObject& lookObj = sc.CreateObject("Look", &o.transform());
                        auto& lookSprite = AddSprite(lookObj, look, size, size, ITEM_ORDER);
                        auto& view = o.AddComponent<ItemView>();
                        // The view times its blinking from its own copy of life, so this must
                        // equal item.life or the warning ends at the wrong moment.
                        view.life = life;
                        view.look = &lookObj;
                        view.lookSprite = &lookSprite;
                        view.glow = &glowSprite;
                        return o;
                    }};
}

// Keeps a rain bomb's trail behind it, pointing back the way it came.
class TrailFollow : public engine::Component {
public:
    engine::Ref<GameObject> bomb;
    Vector3 offset;
    void LateUpdate() override {
        // Runs in LateUpdate to pick up the bomb's movement from the same frame's updates; with no
        // bomb the trail stays where it is.
        if (bomb) transform().SetPosition(bomb->transform().position() + offset);
    }
};

Template RainBombTemplate(const Template& bombBall, const Template& smoke) {
    const Vector3 back = FallingBomb::START_OFFSET.Normalized();
    const float length = 1.8f, width = 0.55f;
    auto trailArt = Art("fx_rain_trail", width, length, ItemArt::DrawTrail);
    // Turning the sprite's up axis by an angle A about z gives (-sin A, cos A), so this angle
    // points the faded top along back. For back (0, 1) it is 0 degrees, for (1, 0) it is -90.
    const float angle = std::atan2(-back.x, back.y) * 57.29578f;
    return Template{"RainBomb", [=](Scene& sc) -> GameObject& {
                        GameObject& o = bombBall.build(sc);
                        o.SetName("RainBomb");
                        if (Sphere* s = o.GetComponent<Sphere>()) s->status = Sphere::Status::Preparing;
                        if (auto* c = o.GetComponent<engine::Collider>()) c->enabled = false;
                        auto& fb = o.AddComponent<FallingBomb>();
                        fb.smoke = smoke;
                        // A separate object, not a child, so the bomb's own rotation or scale does
                        // not carry over to the streak.
                        GameObject& trail = sc.CreateObject("RainTrail");
                        trail.transform().SetRotation(engine::Quaternion::AngleAxis(angle, {0, 0, 1}));
                        AddSprite(trail, trailArt, width, length, 1);
                        auto& follow = trail.AddComponent<TrailFollow>();
                        follow.bomb = &o;
                        // The streak's centre lies 0.45 of its length back. At length 1.8 that is
                        // 0.81 while half the streak is 0.9, so with back in the xy plane the
                        // bright end reaches 0.09 past the bomb's centre and leaves no gap.
                        follow.offset = Vector3{back.x, back.y, 0} * (length * 0.45f) + Vector3{0, 0, 0.05f};
                        fb.trail = &trail;
                        return o;
                    }};
}

// The hammer swings down onto its target in 0.4 s, rests, and fades through its last half second.
class HammerSwing : public engine::Component {
public:
    static constexpr float STRIKE = 0.4f, LIFE = 2.0f;
    engine::Ref<GameObject> head;
    engine::Ref<engine::SpriteRenderer> sprite;
    void Start() override {
        born_ = engine::Time::now();
        // Poses the hammer at once, so it does not show in the template's unrotated pose first.
        LateUpdate();
    }
    void LateUpdate() override {
        const float age = engine::Time::now() - born_;
        // t stops at 1, so the swing ends at the rest angle. With t squared, an age of 0.2 s gives
        // t 0.5 and -55 plus 83.8 times 0.25, about -34 degrees.
        const float t = std::fmin(age / STRIKE, 1.f);
        const float rest = 28.8f, raised = -55.f;
        // Accelerates into the blow, then a small bounce.
        float a = raised + (rest - raised) * t * t;
        // The head lifts 6 degrees and settles within 0.2 s: 22.8 at age 0.5, back at 28.8 from
        // 0.6 on.
        if (age > STRIKE) a = rest - 6.f * std::sin(std::fmin((age - STRIKE) / 0.2f, 1.f) * 3.14159f);
        if (head) head->transform().SetLocalRotation(engine::Quaternion::AngleAxis(a, {0, 0, 1}));
        if (sprite) sprite->color.a = age < LIFE - 0.5f ? 1.f : std::fmax(0.f, (LIFE - age) / 0.5f);
    }

private:
    float born_ = 0;
};

Template HammerTemplate() {
    const float w = 1.25f, h = 1.6f;
    auto art = Art("fx_hammer", w, h, ItemArt::DrawHammer, {0.5f, 1.0f});
    return Template{"Hammer", [=](Scene& sc) -> GameObject& {
                        GameObject& o = sc.CreateObject("Hammer");
                        GameObject& head = sc.CreateObject("Head", &o.transform());
                        // The pivot is the handle's end, placed so that the blow lands on the
                        // object's origin: at the rest angle of 28.8 degrees a point 1.4 up the
                        // mallet, inside its head, lies (-0.67, 1.23) from here. Changing the
                        // size, the pivot or the rest angle means moving this too.
                        head.transform().SetLocalPosition({0.68f, -1.23f, -2});
                        auto& r = AddSprite(head, art, w, h, FX_ORDER + 2);
                        auto& swing = o.AddComponent<HammerSwing>();
                        swing.head = &head;
                        swing.sprite = &r;
                        return o;
                    }};
}

Template CubeHammerTemplate() {
    auto art = Art("fx_shock", 1.2f, 1.2f, ItemArt::DrawShock);
    return Template{"CubeHammer", [=](Scene& sc) -> GameObject& {
                        GameObject& o = sc.CreateObject("CubeHammer");
                        o.SetTag("bua");
                        // The collider and the tag sit on the parent, while the burst runs on the
                        // child ring with its own life of 0.5.
                        o.AddComponent<engine::SphereCollider>().radius = 0.34f;
                        GameObject& ring = sc.CreateObject("Shock", &o.transform());
                        ring.transform().SetLocalPosition({0, 0, -1});
                        AddSprite(ring, art, 1.2f, 1.2f, FX_ORDER + 1);
                        auto& b = ring.AddComponent<EffectBurst>();
                        b.life = 0.5f;
                        b.grow = 1.7f;
                        return o;
                    }};
}

Template CoinTemplate(float size) {
    auto art = Art("fx_coin", size, size, [](cairo_t* cr, double w, double h) {
        EmblemArt::Draw(cr, w / 2, h / 2, std::fmin(w, h) * 0.55, Emblem::Coin);
    });
    return Template{"Coin", [=](Scene& sc) -> GameObject& {
                        GameObject& o = sc.CreateObject("Coin");
                        AddSprite(o, art, size, size, 57);
                        o.AddComponent<Coin>();
                        return o;
                    }};
}

}  // namespace

const std::vector<std::string>& ItemKindNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // Derived from Kinds, so the list of names cannot drift from the kinds that can be built.
        for (const Kind& k : Kinds()) n.push_back(k.name);
        return n;
    }();
    return names;
}

// Call it once for a given flow: the template slots are overwritten and the items rebuilt, but the
// coin stream is a component added anew with each call.
void RegisterItemTemplates(Scene& scene, PlayUtils& u, MainController& flow, const PlaySceneData& d) {
    const Template burst = BurstTemplate("ItemBurst", Art("fx_item_burst", 1.3f, 1.3f, ItemArt::DrawHitBurst), 1.3f, 0.5f, 1.6f);
    u.items.clear();
    // One template per listed name, in the same order, so an index into u.items matches the index
    // into itemKinds; a name listed twice gives two templates.
    for (const std::string& name : d.itemKinds) {
        const Kind* kind = nullptr;
        for (const Kind& k : Kinds())
            if (name == k.name) kind = &k;
        // An unknown name stops registration here, with the kinds before it already in u.items.
        if (!kind) throw std::logic_error("the scene data's reader lets only known item kinds through");
        u.items.push_back(ItemTemplate(*kind, d.itemSize, d.itemLife, burst));
    }
    u.rainBomb = RainBombTemplate(u.bomb, BurstTemplate("RainSmoke", Art("fx_smoke", 1.1f, 1.1f, ItemArt::DrawSmoke), 1.1f, 1.2f, 1.5f));
    u.hammer = HammerTemplate();
    u.cubehammer = CubeHammerTemplate();
    u.rubyPickup = RubyIncrease::MakeTemplate(d.rubySize);

    auto& stream = flow.gameObject().AddComponent<SpawnAndMoveObjects>();
    stream.templ = CoinTemplate(d.coinSize);
    stream.quality = d.coinQuality;
    stream.gapTime = d.coinGap;
    stream.tweenArgs.speed = d.coinSpeed;
    u.coinStream = &stream;
    (void)scene;
}
