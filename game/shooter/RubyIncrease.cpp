/*
 * Builds the ruby pickup and plays it from idling to its burst and payout. MakeTemplate wires the
 * collider, the animation clock, the drawing view and the RubyIncrease component into one object.
 * The first ball to touch it makes OnTriggerEnter draw an amount, credit it and start the burst of
 * that number. RubyView reads the running animation's name and time to move the gem and shards,
 * and a separate object carries the "+N" so that it outlasts the pickup.
 */
#include "game/shooter/RubyIncrease.h"

#include <cmath>
#include <memory>

#include "engine/render/CairoFont.h"
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/chain/EffectBurst.h"
#include "game/items/art/ItemArt.h"
#include "game/level/ChainServices.h"
#include "game/shooter/PlayUtils.h"
#include "meta/progress/CurrencyBallance.h"
#include "meta/progress/CurrencyController.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The gem's sorting order; shards use one more and the "+N" two more, so they draw over it.
constexpr int ORDER = 32;

// Draws the pickup from its animation: the gem bobs and glints on "idle"; on "bombN" it swells
// and fades while N shards fly out.
class RubyView : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<GameObject> gem;
    engine::Ref<engine::SpriteRenderer> gemSprite;
    std::vector<engine::Ref<GameObject>> shards;

    // The skeleton supplies only names and normalized times; the movement itself is computed here
    // from t, which runs from 0 to 1.
    void LateUpdate() override {
        if (!skeleton) return;
        for (const auto& pose : skeleton->Pose()) {
            if (pose.track != 0) continue;
            const float t = pose.normalizedTime;
            if (pose.name == "idle") {
                // A full sine turn per loop starts and ends at 0, so the repeat shows no jump. At
                // t = 0.25 the gem is at its highest, 0.06 up and at scale 1.05.
                const float s = 1 + 0.05f * std::sin(t * 6.2831853f);
                if (gem) {
                    gem->transform().SetLocalPosition({0, 0.06f * std::sin(t * 6.2831853f), 0});
                    gem->transform().SetLocalScale({s, s, 1});
                }
                for (auto& sh : shards)
                    if (sh) sh->SetActive(false);
            } else if (pose.name.rfind("bomb", 0) == 0) {
                // The digit after "bomb" is the shard count: "bomb3" shows three shards, and a
                // bare "bomb" shows one. Only one digit is read, which is enough for the amounts 1
                // to 4.
                const int n = pose.name.size() > 4 ? pose.name[4] - '0' : 1;
                const float s = 1 + 0.6f * t;
                if (gem) gem->transform().SetLocalScale({s, s, 1});
                // Halfway through, the gem is at scale 1.3 and half transparent, and the shards
                // are 0.35 out; at t = 1 it has faded out completely.
                if (gemSprite) gemSprite->color.a = 1 - t;
                for (size_t i = 0; i < shards.size(); ++i) {
                    GameObject* sh = shards[i].get();
                    if (!sh) continue;
                    sh->SetActive(static_cast<int>(i) < n);
                    // 1.57 is about a quarter turn, so four shards spread evenly around the gem.
                    const float a = 0.8f + static_cast<float>(i) * 1.57f;
                    sh->transform().SetLocalPosition({std::cos(a) * 0.7f * t, std::sin(a) * 0.7f * t, -0.1f});
                }
            }
        }
    }
};

// "+N" drifting up from a taken pickup.
class RubyGain : public engine::Component {
public:
    // The start point is kept because Update sets the height from the total age instead of adding
    // to the last position.
    void Start() override { start_ = transform().position(); }
    void Update() override {
        age_ += engine::Time::deltaTime();
        transform().SetPosition(start_ + Vector3{0, 0.6f * age_, 0});
        // Alpha reaches 0 at 1.1 s, the same delay after which the object is destroyed, having
        // risen about 0.66. The fmax keeps a late frame from giving a negative alpha.
        if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>()) r->color.a = std::fmax(0.f, 1 - age_ / 1.1f);
    }

private:
    Vector3 start_;
    float age_ = 0;
};

std::shared_ptr<engine::Sprite> GainArt(int n) {
    // The amount is part of the picture's name, so each amount has a picture of its own. The 90 by
    // 50 shape matches the 0.9 by 0.5 sprite that shows it.
    return engine::ArtBuilder::Get("ruby_gain_" + std::to_string(n), 90, 50, [n](cairo_t* cr, double w, double h) {
        const std::string text = "+" + std::to_string(n);
        engine::UseBoldArtFont(cr);
        cairo_set_font_size(cr, h * 0.8);
        cairo_text_extents_t e;
        cairo_text_extents(cr, text.c_str(), &e);
        cairo_move_to(cr, (w - e.x_advance) / 2, h * 0.78);
        cairo_text_path(cr, text.c_str());
        cairo_set_source_rgb(cr, 0.35, 0.0, 0.08);
        cairo_set_line_width(cr, h * 0.14);
        // The path is kept for the fill, which then covers the inner half of the outline and
        // leaves the letters their full weight.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 1, 0.55, 0.65);
        cairo_fill(cr);
    });
}

}  // namespace

engine::Template RubyIncrease::MakeTemplate(float size) {
    auto gemArt = engine::ArtBuilder::Get("ruby_gem", size * 100, size * 100,
                                          [](cairo_t* cr, double w, double h) { ItemArt::DrawRuby(cr, w, h, 1); });
    auto shardArt = engine::ArtBuilder::Get("ruby_shard", 24, 24, ItemArt::DrawShard);
    // The art is captured by value, so the builder can run long after MakeTemplate has returned,
    // and its copies share the same pictures.
    return engine::Template{"RubyIncrease", [=](engine::Scene& sc) -> GameObject& {
                                GameObject& o = sc.CreateObject("RubyIncrease");
                                o.SetTag("Ruby");
                                // The collider is a little smaller than the picture: at size 1 it
                                // is 0.8 across, so a ball must overlap the gem's square slightly
                                // before it counts.
                                o.AddComponent<engine::SphereCollider>().radius = size * 0.4f;
                                auto& skel = o.AddComponent<engine::SkeletonAnimation>();
                                skel.RegisterAnimation("idle", IDLE_TIME);
                                // One burst for each amount OnTriggerEnter can draw. A wider draw
                                // there needs more animations here and more shards below.
                                for (int n = 1; n <= 4; ++n) skel.RegisterAnimation(BurstName(n), BURST_TIME);
                                auto& view = o.AddComponent<RubyView>();
                                view.skeleton = &skel;
                                GameObject& gem = sc.CreateObject("Gem", &o.transform());
                                auto& r = gem.AddComponent<engine::SpriteRenderer>();
                                r.sprite = gemArt;
                                r.size = {size, size};
                                r.sortingOrder = ORDER;
                                view.gem = &gem;
                                view.gemSprite = &r;
                                for (int i = 0; i < 4; ++i) {
                                    GameObject& sh = sc.CreateObject("Shard", &o.transform());
                                    auto& sr = sh.AddComponent<engine::SpriteRenderer>();
                                    sr.sprite = shardArt;
                                    sr.size = {0.24f, 0.24f};
                                    sr.sortingOrder = ORDER + 1;
                                    // Shards start hidden and are shown by the view once a burst
                                    // plays.
                                    sh.SetActive(false);
                                    view.shards.emplace_back(&sh);
                                }
                                auto& ruby = o.AddComponent<RubyIncrease>();
                                ruby.skeletoAnimation = &skel;
                                return o;
                            }};
}

RubyIncrease* RubyIncrease::Create(engine::Scene& scene, Vector3 at) {
    PlayUtils* pu = PlayUtils::instance;
    // Null also comes back when PlayUtils isn't awake yet or is already gone, so callers must
    // check the result.
    if (!pu || !pu->rubyPickup) return nullptr;
    return scene.Instantiate(pu->rubyPickup, at).GetComponent<RubyIncrease>();
}

void RubyIncrease::Start() {
    // Track 0 is the one RubyView draws; an animation on another track would not be seen.
    if (skeletoAnimation) skeletoAnimation->SetAnimation(0, "idle", true);
}

void RubyIncrease::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Sphere")) return;
    // One pickup pays once: the balls touching it in the 0.2 s before it goes find it spent.
    if (!taken_) {
        taken_ = true;
        flag = !flag;
        // The upper bound is left out, so this gives 1 to 4. The same x picks the credit, the
        // burst and the "+N", so the three agree.
        x = engine::Random::Range(1, 5);
        CurrencyController::CreditBalance(x);
        if (skeletoAnimation) skeletoAnimation->SetAnimation(0, BurstName(x), false);
        PlaySound(Sound::Others::booter, 0.5f);
        // Not a child of the pickup, which goes after 0.2 s while this drifts on for 1.1 s.
        GameObject& gain = scene().CreateObject("RubyGain");
        gain.transform().SetPosition(transform().position() + Vector3{0, 0.35f, -1});
        auto& r = gain.AddComponent<engine::SpriteRenderer>();
        r.sprite = GainArt(x);
        r.size = {0.9f, 0.5f};
        r.sortingOrder = ORDER + 2;
        gain.AddComponent<RubyGain>();
        scene().Destroy(gain, 1.1f);
        // The delay equals BURST_TIME, so the burst can play out before the object goes.
        scene().Destroy(gameObject(), 0.2f);
    }
    // Stands outside the test, so a ball touching a spent pickup also refreshes the balance
    // display, without a new credit.
    if (CurrencyBallance::instance) CurrencyBallance::instance->OnBalanceChanged();
}
