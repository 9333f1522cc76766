/*
 * Each frame, turns the distance between a path's front and its hole into a danger from 0 to 1,
 * and drives that path's glow from it. The highest danger over the paths then sets the pace of one
 * shared warning sound. Glows are created on first use and matched to controllers by index, so a
 * glow's phase carries over between frames only while its controller keeps its place in the list.
 */
#include "game/level/DangerWarning.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/chain/Sphere.h"
#include "game/level/ChainServices.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"

namespace {

std::shared_ptr<engine::Sprite> RedGlow() {
    return engine::ArtBuilder::Get("fx_danger_glow", 200, 200, [](cairo_t* cr, double w, double h) {
        const double c = w / 2;
        cairo_pattern_t* g = cairo_pattern_create_radial(c, h / 2, w * 0.16, c, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.15, 0.1, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.1, 0.05, 0.55);
        // Alpha reaches 0 at the radius of the filled arc, so the halo fades out without a visible
        // edge.
        cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0, 0, 0);
        cairo_arc(cr, c, h / 2, w / 2, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to its source, so this drops only the one returned
        // by the create call.
        cairo_pattern_destroy(g);
        // a bright ring at the hole's rim
        cairo_arc(cr, c, h / 2, w * 0.235, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 0.35, 0.25, 0.9);
        cairo_set_line_width(cr, w * 0.035);
        cairo_stroke(cr);
    });
}

}  // namespace

float DangerWarning::Level(float distance) {
    if (distance <= 0) return 1;
    // A front 2.25 units away gives 1 - 2.25 / 4.5 = 0.5. Beyond 4.5 units the result would be
    // negative, so it is clamped to 0.
    return std::clamp(1 - distance / NEAR_DISTANCE, 0.0f, 1.0f);
}

DangerWarning::Glow* DangerWarning::GlowAt(engine::Vector3 hole, size_t index) {
    while (glows_.size() <= index) glows_.emplace_back();
    // Taken after the vector has grown, because growth can move the elements. The returned pointer
    // has the same limit: use it before the next call.
    Glow& g = glows_[index];
    if (!g.sprite) {
        auto& o = scene().CreateObject("DangerGlow");
        // Behind the hole, over the groove: the hole stays dark in a red halo.
        o.transform().SetPosition({hole.x, hole.y, 4.5f});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = RedGlow();
        r.size = {2.0f, 2.0f};
        r.color.a = 0;
        g.sprite = r;
    }
    return &g;
}

void DangerWarning::Update() {
    MainController* flow = MainController::instance;
    // When play is paused or not running, danger counts as 0, which darkens the glows and rearms
    // the first beat.
    const bool live = flow && flow->status == MainController::Status::Playing && !GameState::pauseGame;
    level_ = 0;
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; flow && i < flow->sphereControllers.size(); ++i) {
        SphereController* c = flow->sphereControllers[i].get();
        if (!c || c->waypoints().empty()) continue;
        const float danger = live && c->At(0) ? Level(c->KhoangCachLo()) : 0;
        level_ = std::max(level_, danger);
        Glow* g = GlowAt(c->waypoints().back(), i);
        if (!g || !g->sprite) continue;
        // The pulse quickens with the danger: once a beat.
        const float beat = SLOW_BEAT + (FAST_BEAT - SLOW_BEAT) * danger;
        // Phase advances by a fraction of the current beat, so a change of pace alters the speed
        // without making the pulse jump.
        g->phase = std::fmod(g->phase + dt / beat, 1.0f);
        const float swell = 0.5f + 0.5f * std::cos(g->phase * 6.2832f);
        // At danger 0.5 the peak is 0.675, and the pulse swings alpha between about 0.37 and that
        // peak.
        g->sprite->color.a = danger > 0 ? std::min(1.0f, 0.35f + 0.65f * danger) * (0.55f + 0.45f * swell) : 0;
        const float s = 1 + 0.25f * danger * swell;
        g->sprite->transform().SetLocalScale({s, s, 1});
    }
    if (level_ <= 0) {
        sinceBeat_ = SLOW_BEAT;  // the first beat comes as soon as danger starts
        return;
    }
    sinceBeat_ += dt;
    const float beat = SLOW_BEAT + (FAST_BEAT - SLOW_BEAT) * level_;
    if (sinceBeat_ >= beat) {
        sinceBeat_ = 0;
        ++beats_;
        PlaySound(Sound::Others::Danger, 0.35f + 0.35f * level_);
    }
}
