/*
 * Puts the requested praise picture on the renderer and fires the animator's trigger, provided the
 * animator rests and that type has a picture.
 */
#include "game/shooter/Compliment.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

bool Compliment::IsAvailable2Show() const { return anim && anim->GetCurrentStateName(0) == "Idle"; }

void Compliment::DoTask(Type type) {
    if (!IsAvailable2Show()) return;
    int t = static_cast<int>(type);
    if (t < 0 || t >= static_cast<int>(sprites.size()) || !sprites[t]) return;
    if (sRenderer) sRenderer->sprite = sprites[t];
    anim->SetTrigger("show");
}
