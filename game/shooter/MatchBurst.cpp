/*
 * Shows a match as a burst of sparks and, when big, a ring and a camera shake. Spawn settles
 * everything up front: size, lifetime, and each spark's direction and speed. Update then only
 * moves and fades the pieces by age and destroys the burst's object at the end of its life. The
 * shake is separate: it lives on the main camera's object, outlasts no longer than its own timer,
 * and is shared by successive bursts.
 */
#include "game/shooter/MatchBurst.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <cairo.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/chain/art/ChainArt.h"

namespace {

constexpr float PI = 3.14159265f;

// Hashes the index and salt to a value from 0 up to 0.9999. Equal inputs give equal results, so
// separate salts keep angle, speed and size unrelated; the unsigned arithmetic wraps by
// definition.
float Scatter(int i, int salt) {
    unsigned x = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(salt) * 97531u + 777u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return static_cast<float>(x % 10000u) / 10000.0f;
}

std::shared_ptr<engine::Sprite> SparkArt(int colorIndex) {
    // The remainder is taken twice because it can be negative in C++: -1 becomes 5, and 7 becomes
    // 1.
    const int c = ((colorIndex % 6) + 6) % 6;
    return engine::ArtBuilder::Get("fx_spark_" + std::to_string(c), 32, 32, [c](cairo_t* cr, double w, double h) {
        const Rgb k = ChainArt::ColorOf(c);
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.35, k.r, k.g, k.b, 1);
        // The edge keeps the colour and drops only its alpha, so the glow fades out without a dark
        // rim.
        cairo_pattern_add_color_stop_rgba(g, 1, k.r, k.g, k.b, 0);
        cairo_arc(cr, w / 2, h / 2, w / 2, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
}

std::shared_ptr<engine::Sprite> RingArt() {
    return engine::ArtBuilder::Get("fx_shock_ring", 128, 128, [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.9);
        cairo_set_line_width(cr, w * 0.06);
        cairo_stroke(cr);
        cairo_arc(cr, w / 2, h / 2, w * 0.38, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, w * 0.03);
        cairo_stroke(cr);
    });
}

}  // namespace

// 3 balls give 13 sparks and 12 reach the cap of 40; the floor of 6 covers a count of zero.
int MatchBurst::SparksFor(int balls) { return std::clamp(4 + 3 * balls, 6, 40); }

MatchBurst& MatchBurst::Spawn(engine::Scene& scene, engine::Vector3 at, int colorIndex, int balls, int combo) {
    auto& o = scene.CreateObject("MatchBurst");
    o.transform().SetPosition({at.x, at.y, -2});
    auto& b = o.AddComponent<MatchBurst>();
    b.big_ = combo >= BIG_COMBO || balls >= BIG_MATCH;
    // The extra dozen comes after the clamp: a match of 6 gives 22 + 12 = 34, and a big burst can
    // pass 40.
    const int n = SparksFor(balls) + (b.big_ ? 12 : 0);
    const float reach = 1.2f + 0.18f * static_cast<float>(std::min(balls, 12)) + (b.big_ ? 0.8f : 0);
    b.life_ = b.big_ ? 0.9f : 0.65f;
    auto art = SparkArt(colorIndex), gold = SparkArt(1);
    for (int i = 0; i < n; ++i) {
        auto& s = scene.CreateObject("spark", &o.transform());
        s.transform().SetLocalPosition({0, 0, -0.01f * static_cast<float>(i % 5)});
        auto& r = s.AddComponent<engine::SpriteRenderer>();
        // Big bursts mix gold sparks into the colour.
        r.sprite = b.big_ && i % 3 == 0 ? gold : art;
        const float size = 0.16f + 0.16f * Scatter(i, colorIndex + 7);
        r.size = {size, size};
        r.sortingOrder = 40;
        // Each spark gets its own slice of the circle and a random place within it, so the ring of
        // directions has no large gaps yet looks uneven.
        const float angle = 2 * PI * (static_cast<float>(i) + Scatter(i, 1)) / static_cast<float>(n);
        // Speeds spread from 55% to nearly 100% of the top speed, so the sparks form a cloud
        // instead of a single circle.
        const float speed = reach * (0.55f + 0.45f * Scatter(i, 2)) * 2.2f;
        b.sparks_.push_back({r, {std::cos(angle) * speed, std::sin(angle) * speed, 0}, size});
    }
    if (b.big_) {
        auto& ring = scene.CreateObject("ring", &o.transform());
        auto& r = ring.AddComponent<engine::SpriteRenderer>();
        r.sprite = RingArt();
        r.size = {1, 1};
        r.sortingOrder = 39;
        b.ring_ = r;
        // Combo 2 shakes by 0.10 and combo 6 or more by 0.16.
        CameraShake::Shake(0.07f + 0.015f * static_cast<float>(std::min(combo, 6)), 0.32f);
    }
    return b;
}

void MatchBurst::Update() {
    const float dt = engine::Time::deltaTime();
    age_ += dt;
    const float t = std::min(1.0f, age_ / life_);
    for (Spark& s : sparks_) {
        if (!s.sprite) continue;
        engine::Transform& tr = s.sprite->transform();
        // Fast out, slowing down, fading and shrinking toward the end.
        const float drag = std::exp(-3.2f * age_);
        // The decaying speed bounds the flight: a spark travels less than its starting speed
        // divided by 3.2, however long it lives.
        tr.SetLocalPosition(tr.localPosition() + s.velocity * (drag * dt));
        s.sprite->color.a = 1 - t * t;
        const float k = 1 - 0.6f * t;
        s.sprite->size = {s.size * k, s.size * k};
    }
    if (ring_) {
        // The ring widens from 0.6 to 4.0, fastest at first: halfway through it already measures
        // 3.15.
        const float d = 0.6f + 3.4f * (1 - (1 - t) * (1 - t));
        ring_->size = {d, d};
        ring_->color.a = 1 - t;
    }
    if (age_ >= life_) scene().Destroy(gameObject());
}

void CameraShake::Shake(float amplitude, float seconds) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    auto* shake = cam->gameObject().GetComponent<CameraShake>();
    if (!shake) shake = &cam->gameObject().AddComponent<CameraShake>();
    // A new shake never weakens one under way.
    shake->amplitude_ = std::max(amplitude, shake->left_ > 0 ? shake->amplitude_ * shake->left_ / shake->length_ : 0);
    shake->left_ = shake->length_ = seconds;
    // Starting from zero makes the first step of a shake apply an offset at once.
    shake->held_ = 0;
}

void CameraShake::LateUpdate() {
    auto* cam = gameObject().GetComponent<engine::Camera>();
    if (left_ <= 0 || !cam) return;
    left_ = std::max(0.0f, left_ - engine::Time::deltaTime());
    if (left_ <= 0) {
        // The last offset has to be cleared, or the picture would stay shifted after the shake.
        cam->drawShift = {};
        return;
    }
    // Each offset is held for two steps: the shake reads the same, and a software target redraws
    // the moved board whole only every other frame.
    if (held_++ % 2 != 0) return;
    const float fade = left_ / length_, t = length_ - left_;
    const float a = amplitude_ * fade;
    // Two unrelated frequencies keep the path from repeating as a plain line, and the vertical
    // swing is 70% of the horizontal one.
    cam->drawShift = {a * std::sin(t * 71.0f), a * 0.7f * std::sin(t * 53.0f + 1.3f), 0};
}
