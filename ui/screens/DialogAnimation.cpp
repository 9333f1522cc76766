/*
 * Builds an animator whose three states do nothing but set the panel's scale, then hands it to the
 * dialog.
 */
#include "ui/screens/DialogAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "ui/screens/Dialog.h"

namespace {
float OutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    float u = t - 1;
    // Starts at 0, ends at 1 and overshoots to about 1.1 on the way, so the panel swells to about
    // 1.05 before it settles.
    return 1 + c3 * u * u * u + c1 * u * u;
}
}  // namespace

void AddDialogAnimation(engine::GameObject& obj, Dialog& dialog, engine::GameObject& panel) {
    using engine::Animator;
    auto& a = obj.AddComponent<Animator>();
    engine::Ref<engine::GameObject> p(panel);
    auto scale = [p](float s) {
        if (p) p->transform().SetLocalScale({s, s, 1});
    };
    a.AddState("Idle", 0, [scale](float) { scale(1); });
    a.AddState("Show", DIALOG_SHOW_TIME, [scale](float t) { scale(0.5f + 0.5f * OutBack(t)); });
    // The floor keeps the scale from reaching zero at the end.
    a.AddState("Hide", DIALOG_HIDE_TIME, [scale](float t) { scale(std::max(0.01f, 1 - t * t)); });
    a.AddTransition(Animator::OnTrigger("Idle", "show", "Show"));
    // The opening must lead back to "Idle", because "hide" is accepted only there; "Hide" itself
    // has no way out.
    a.AddTransition(Animator::AfterExit("Show", "Idle"));
    a.AddTransition(Animator::OnTrigger("Idle", "hide", "Hide"));
    dialog.anim = &a;
    dialog.hidingAnimation = "Hide";
}
