#include "game/shooter/CannonView.h"

#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shooter/GetCanonData.h"
#include "game/shooter/art/HudArt.h"

void CannonView::RegisterAnimations(engine::SkeletonAnimation& skel) {
    for (int i = 1; i <= HudArt::LOOKS; ++i) {
        std::string n = std::to_string(i);
        skel.RegisterAnimation("ban" + n, FIRE_TIME);
        skel.RegisterAnimation("idle" + n, IDLE_TIME);
        skel.RegisterAnimation("dongbang" + n, 1.0f);
        skel.RegisterAnimation("cantshoot" + n, 0.6f);
    }
}

void CannonView::Start() {
    if (skeleton && skeleton->CurrentName(1).empty())
        skeleton->SetAnimation(1, GetCanonData::Animation("idle"), true);
    ApplyLook(GetCanonData::i);
}

void CannonView::ApplyLook(int look) {
    look_ = look;
    const float barrelW = barrelLength * 0.72f;
    if (barrel)
        barrel->sprite = engine::ArtBuilder::Get("cannon_barrel_" + std::to_string(look), barrelW * 100, barrelLength * 100,
                                                 [look](cairo_t* cr, double w, double h) { HudArt::DrawCannonBarrel(cr, w, h, look); },
                                                 {0.5f, 1.0f});
    if (base)
        base->sprite = engine::ArtBuilder::Get("cannon_base_" + std::to_string(look), baseSize * 100, baseSize * 100,
                                               [look](cairo_t* cr, double w, double h) { HudArt::DrawCannonBase(cr, w, h, look); });
}

void CannonView::LateUpdate() {
    if (GetCanonData::i != look_) ApplyLook(GetCanonData::i);
    if (!skeleton || !barrel) return;
    float kick = 0, glow = 0;
    for (const auto& pose : skeleton->Pose()) {
        if (pose.name.rfind("ban", 0) == 0) kick = std::sin(pose.normalizedTime * 3.14159265f) * (1 - pose.normalizedTime * 0.5f);
        if (pose.name.rfind("idle", 0) == 0) glow = std::sin(pose.normalizedTime * 6.2831853f);
        if (pose.name.rfind("dongbang", 0) == 0) barrel->color = {0.7f, 0.85f, 1.0f, 1};
    }
    barrel->transform().SetLocalPosition({0, -0.16f * kick, 0.04f});
    barrel->transform().SetLocalScale({1 + 0.06f * kick, 1 - 0.05f * kick, 1});
    // The base breathes in eighths of its swing (under half a pixel each on a phone): a software
    // renderer then draws it again a few times a breath instead of every frame.
    glow = std::round(glow * 4) / 4;
    if (base) {
        base->transform().SetLocalScale({1 + 0.012f * glow, 1 + 0.012f * glow, 1});
        // The base stays upright while the barrel turns: its light and drop shadow come from
        // above, and an unturned picture is not resampled every frame the cannon aims.
        base->transform().SetRotation(engine::Quaternion::identity());
    }
}
