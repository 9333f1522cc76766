#include "game/shooter/BonusText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "services/UICamera.h"

#include <algorithm>

void BonusText::Start() {
    textMeshs.clear();
    for (engine::Text* t : gameObject().GetComponentsInChildren<engine::Text>(true))
        if (&t->gameObject() != &gameObject()) textMeshs.emplace_back(t);
    engine::Text* label = !textMeshs.empty() ? textMeshs[0].get() : nullptr;
    if (!label) return;
    label->SetText(text);
    // A pop-up at the screen's edge (the end of a path, a ball by the border) moves in far
    // enough to be read whole.
    const engine::Vector3 scale = label->transform().lossyScale() * 0.01f;  // interface pixels to world units
    // The outline and a hair of room are added; the view is the play camera's at rest, centred
    // on the origin (a camera shake does not push the text out).
    const float pad = (label->outlineWidth + 6) * scale.x;
    const engine::Vector2 half{label->preferredWidth() * scale.x / 2 + pad, label->fontSize * 1.2f * scale.y / 2 + pad};
    const engine::Vector3 at = InsideView(transform().position(), half, rise, {0, 0},
                                          {UICamera::VisibleHalfWidth(), UICamera::VisibleHalfHeight()});
    transform().SetPosition(at);
    // The rise starts from the place inside the view, so it is tweened here, after the move.
    if (rise > 0) engine::Tweens::Move(gameObject(), at + engine::Vector3{0, rise, 0}, 1.0f).SetEase(engine::Ease::OutQuad);
}

engine::Vector3 BonusText::InsideView(engine::Vector3 at, engine::Vector2 half, float rise, engine::Vector2 centre,
                                      engine::Vector2 view) {
    auto keep = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2; };
    return {keep(at.x, centre.x - view.x + half.x, centre.x + view.x - half.x),
            keep(at.y, centre.y - view.y + half.y, centre.y + view.y - half.y - rise), at.z};
}

void BonusText::OnUpdate(float alpha) {
    for (size_t i = 0; i < textMeshs.size() && i < 2; ++i)
        if (textMeshs[i]) textMeshs[i]->color.a = alpha;
}

void BonusText::OnAnimationComplete() { scene().Destroy(gameObject()); }
