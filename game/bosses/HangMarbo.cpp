/*
 * Each frame the chain front's distance is turned into a picture, then smoke is started or
 * cleared. Both steps act on changes only: shown remembers the picture, and a set smokeHole means
 * smoke is already out.
 */
#include "game/bosses/HangMarbo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ChainServices.h"
#include "game/level/SphereController.h"
#include "game/shooter/PlayUtils.h"

// Tests run from far to near, so a lower bound is enough for each: 6.2 fails 7.5, 7 and 6.5, then
// passes 6 at k = 8.
int hangMarbo::SpriteFor(float d) {
    if (d >= 10) return 0;
    if (d > 9.5f) return 1;
    if (d > 9) return 2;
    if (d > 8) return 3;
    // From 8 down the bands are half a unit wide: (7.5, 8] is 5 ... (1, 1.5] is 18.
    for (int k = 5; k <= 18; ++k)
        if (d > 8 - 0.5f * (k - 4)) return k;
    return 20;
}

void hangMarbo::Update() {
    SphereController* chain = SphereController::instance;
    if (!chain) return;
    const float d = chain->KhoangCachLo();
    Khoangcach = d;
    if (!render) render = gameObject().GetComponent<engine::SpriteRenderer>();
    PlayUtils* pu = PlayUtils::instance;
    const int k = SpriteFor(d);
    // With too short a picture list the old sprite stays and shown is not advanced.
    if (pu && render && k < static_cast<int>(pu->HangMarbo.size()) && k != shown) {
        render->sprite = pu->HangMarbo[k];
        shown = k;
    }
    if (d < 9 && !smokeHole && pu && pu->smokeHoleTemplate) {
        PlaySound(Sound::Others::Ganchet, 0.5f);
        const engine::Vector3 at = transform().position() + engine::Vector3{-0.05f, -0.05f, -0.5f};
        smokeHole = &scene().Instantiate(pu->smokeHoleTemplate, at);
        // Decided only when smoke starts: a front first seen at 2 gets two puffs, one that creeps
        // in from 8.9 keeps one.
        if (d < 2.5f) {
            extraSmoke_ = smokeHole;  // kept, so it goes with the tracked one
            smokeHole = &scene().Instantiate(pu->smokeHoleTemplate, at);
        }
    } else if (d >= 9 && smokeHole) {
        engine::Destroy(*smokeHole);
        smokeHole.reset();
        if (extraSmoke_) engine::Destroy(*extraSmoke_);
        extraSmoke_.reset();
    }
}
