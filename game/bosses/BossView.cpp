/*
 * On each late update the poses playing on the skeleton are combined into one set of scale, turn,
 * tint and mood values, then applied to a small rig of sprites. Build creates that rig and links
 * it to the skeleton, which must already be on the host; without it LateUpdate does nothing. The
 * values start from neutral every frame, so an animation that stops leaves no trace, and only the
 * current mood is remembered between frames.
 */
#include "game/bosses/BossView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/bosses/art/BossArt.h"

using engine::Vector3;

namespace {
constexpr float PI = 3.14159265f;

std::shared_ptr<engine::Sprite> BodySprite(const std::string& look, int part, float size) {
    const float w = part == 0 ? size * 100 : size * 30, h = part == 0 ? size * 100 : size * 45;
    return engine::ArtBuilder::Get("boss_" + look + "_part" + std::to_string(part), w, h,
                                   [look, part](cairo_t* cr, double ww, double hh) { BossArt::DrawBody(cr, ww, hh, look, part); },
                                   part == 0 ? engine::Vector2{0.5f, 0.5f} : engine::Vector2{0.5f, 0.0f});
}

std::shared_ptr<engine::Sprite> FaceSprite(const std::string& look, int mood, float size) {
    return engine::ArtBuilder::Get("boss_" + look + "_face" + std::to_string(mood), size * 100, size * 100,
                                   [look, mood](cairo_t* cr, double w, double h) { BossArt::DrawFace(cr, w, h, look, mood); });
}

engine::SpriteRenderer& Part(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Sprite> s, Vector3 at,
                             engine::Vector2 size, int order) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(s);
    r.size = size;
    r.sortingOrder = order;
    return r;
}
}  // namespace

// These names must match the strings compared in LateUpdate. The lengths set how fast
// normalizedTime runs there.
void BossView::RegisterAnimations(engine::SkeletonAnimation& skel) {
    static const std::pair<const char*, float> anims[] = {
        {"idle", 1.6f},   {"hello", 0.9f},  {"trungdan", 0.45f}, {"die", 1.2f},  {"shoot", 0.5f}, {"shoott", 0.5f},
        {"shootp", 0.5f}, {"bienmat", 0.6f}, {"hienra", 0.6f},   {"caution", 0.5f},
    };
    for (auto& [name, d] : anims) skel.RegisterAnimation(name, d);
}

// Limbs, body and face get sorting orders 3, 4 and 5, so the limbs sit behind the body and the
// face in front. All four hang from the rig, so moving, scaling or turning it carries them
// together.
BossView& BossView::Build(engine::GameObject& host, const std::string& look, float size) {
    engine::GameObject& rig = host.scene().CreateObject("Rig", &host.transform());
    rig.transform().SetLocalPosition({0, 0, 0.05f});
    BossView& v = host.AddComponent<BossView>();
    v.look = look;
    v.size = size;
    v.rig = &rig;
    const float limbW = size * 0.3f, limbH = size * 0.45f;
    v.limbL = &Part(rig, "LimbL", BodySprite(look, 1, size), {-size * 0.42f, -size * 0.02f, 0.02f}, {limbW, limbH}, 3);
    v.limbR = &Part(rig, "LimbR", BodySprite(look, 2, size), {size * 0.42f, -size * 0.02f, 0.02f}, {limbW, limbH}, 3);
    v.body = &Part(rig, "Body", BodySprite(look, 0, size), {0, 0, 0.01f}, {size, size}, 4);
    v.face = &Part(rig, "Face", FaceSprite(look, 0, size), {0, 0, 0}, {size, size}, 5);
    v.skeleton = host.GetComponent<engine::SkeletonAnimation>();
    return v;
}

// The sprite is fetched only when the mood changes, as this is called every frame. With no face
// the new mood is not recorded, so the change is tried again later.
void BossView::SetMood(int mood) {
    if (mood == mood_ || !face) return;
    mood_ = mood;
    face->sprite = FaceSprite(look, mood, size);
}

void BossView::LateUpdate() {
    if (!skeleton || !rig) return;
    // When several poses play at once, scale and squash multiply, and arm and spin add up, whereas
    // for tint and lean the last pose that sets them wins.
    float scale = 1, squashX = 1, squashY = 1, lean = 0, bob = 0, arm = 0, spin = 0;
    engine::Color tint = engine::Color::white();
    int mood = 0;
    bool vanished = false;
    for (const auto& p : skeleton->Pose()) {
        const float t = p.normalizedTime;
        if (p.name == "idle") {
            bob = std::sin(t * 2 * PI) * 0.05f;
            squashY *= 1 + std::sin(t * 2 * PI) * 0.025f;
            arm += std::sin(t * 2 * PI) * 8;
        } else if (p.name == "hello") {
            // Grows from 0.6 to 1 by t = 0.4, then swells to 1.15 at t = 0.7 and settles at 1. The
            // two halves meet at 1, so there is no jump.
            scale *= t < 0.4f ? 0.6f + t : 1 + 0.15f * std::sin((t - 0.4f) / 0.6f * PI);
            arm += std::sin(t * 4 * PI) * 35;
        } else if (p.name == "trungdan" && t < 1) {
            // k rises from 0 to 1 at the middle and falls back to 0, where the body is 1.18 wide
            // and 0.82 high at the peak. The t < 1 test ends the hurt face and tint even if the
            // finished pose is still reported.
            const float k = std::sin(t * PI);
            squashX *= 1 + 0.18f * k;
            squashY *= 1 - 0.18f * k;
            tint = {1, 0.45f + 0.55f * (1 - k), 0.45f + 0.55f * (1 - k), 1};
            mood = 2;
        } else if (p.name == "die") {
            // Unlike the hit, this has no t < 1 test, so a finished pose that is still reported
            // holds its end state: scale 0.2 and alpha 0.4.
            spin += t * 360;
            scale *= std::max(0.0f, 1 - t * 0.8f);
            tint = {1, 0.6f, 0.6f, std::max(0.0f, 1 - t * 0.6f)};
            mood = 3;
        } else if ((p.name == "shoot" || p.name == "shoott" || p.name == "shootp") && t < 1) {
            const float k = std::sin(t * PI);
            lean = p.name == "shoott" ? 12 * k : p.name == "shootp" ? -12 * k : 0;
            squashY *= 1 + 0.12f * k;
            arm += 60 * k;
            // Taking the larger value keeps a hurt or dying face set by an earlier pose from being
            // replaced by the shooting one.
            mood = std::max(mood, 1);
        } else if (p.name == "bienmat") {
            // The volume test below needs a scale above 0.35, so on its own this animation turns
            // the volume off from t = 0.65, before the boss is fully gone. "hienra" turns it on
            // again once t passes 0.35.
            scale *= 1 - t;
            spin += t * 180;
            vanished = t >= 1;
        } else if (p.name == "hienra") {
            scale *= t;
            spin += (1 - t) * 180;
        } else if (p.name == "caution") {
            // Starts half tinted at k = 0.5, peaks at t = 0.25 with green and blue down to 0.4,
            // and is back to white at t = 0.75.
            const float k = 0.5f + 0.5f * std::sin(t * 2 * PI);
            tint = {1, 1 - 0.6f * k, 1 - 0.6f * k, 1};
            mood = std::max(mood, 1);
            arm += 20 * k;
        }
    }
    SetMood(mood);
    // Away between vanishing and reappearing, the boss cannot be hit where it stood.
    if (auto* volume = gameObject().GetComponent<engine::Collider>()) volume->enabled = !vanished && scale > 0.35f;
    // The whole position is replaced, so the depth of 0.05 given in Build has to be repeated here.
    // The bob scales with size, so large and small bosses move in proportion.
    rig->transform().SetLocalPosition({0, bob * size, 0.05f});
    rig->transform().SetLocalScale({scale * squashX, scale * squashY, 1});
    rig->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, lean + spin));
    for (engine::SpriteRenderer* r : {body.get(), face.get(), limbL.get(), limbR.get()})
        if (r) r->color = vanished ? engine::Color::clear() : tint;
    // The limbs rest 20 degrees out and mirror each other: arm = 60 gives -80 on the left and 80
    // on the right, on top of the rig's own turn.
    if (limbL) limbL->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, -20 - arm));
    if (limbR) limbR->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 20 + arm));
}
