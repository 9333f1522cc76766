/*
 * Picks points on the ball chains and runs two timed strikes on them, a rain of bombs and a hammer
 * blow. Both routines pass the live positions from GetPositions to ChooseTarget and keep only the
 * chosen point, not the ball, so a chain may roll on before the strike lands. The rain reads the
 * board afresh for each bomb, while the hammer reads it once.
 */
#include "game/shooter/PlayUtils.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/chain/Sphere.h"
#include "game/items/FallingBomb.h"
#include "game/level/ChainServices.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"

using engine::Vector3;

PlayUtils* PlayUtils::instance = nullptr;

const engine::Template* PlayUtils::Effect(const std::string& name) const {
    const std::pair<const char*, const engine::Template*> table[] = {
        {"sphereExplosion", &sphereExplosion}, {"bombExplosion", &bombExplosion}, {"hiddenExplosion", &hiddenExplosion},
        {"colorExplosion", &colorExplosion},   {"GhostExplosion", &GhostExplosion}, {"Bomtime", &Bomtime},
    };
    // An unset template gives null just as an unknown name does. The returned pointer leads into
    // this object, so it must not outlive it.
    for (auto& [n, t] : table)
        if (name == n) return *t ? t : nullptr;
    return nullptr;
}

namespace {
// Borrowed pointers, gathered anew on each call: use them at once and don't keep them across a
// wait. Without a MainController the list is empty and the board counts as having no balls.
std::vector<SphereController*> Controllers() {
    std::vector<SphereController*> out;
    if (MainController* mc = MainController::instance)
        for (auto& c : mc->sphereControllers)
            if (c) out.push_back(c.get());
    return out;
}
}  // namespace

int PlayUtils::GetTotalBalls() const {
    int n = 0;
    for (SphereController* c : Controllers()) n += c->Count();
    return n;
}

std::vector<Vector3> PlayUtils::GetPositions() const {
    const std::vector<SphereController*> cs = Controllers();
    std::vector<Vector3> out;
    if (cs.empty()) return out;
    int n = cs[0]->Count();
    // The longer of the first two chains sets how far the walk goes, and At's null skips the
    // shorter one's missing balls: with 3 and 1 balls the order is A0, B0, A1, A2.
    if (cs.size() >= 2) n = std::max(n, cs[1]->Count());
    for (int i = 0; i < n; ++i)
        for (SphereController* c : cs)
            if (Sphere* s = c->At(i)) out.push_back(s->position());
    return out;
}

std::optional<Vector3> PlayUtils::ChooseTarget(const std::vector<Vector3>& p) {
    if (p.empty()) return std::nullopt;
    const int r = engine::Random::Range(0, 10);
    // Range leaves out its upper bound, so r is 0 to 9 and six draws in ten take index 4 or 5. The
    // size test keeps index 5 in range.
    if (r <= 5 && p.size() >= 6) return p[engine::Random::Range(4, 6)];
    if (p.size() == 2) return p[0];
    if (p.size() == 1) return p[0];  // nothing to drop: the only ball it is
    return p[engine::Random::Range(0, static_cast<int>(p.size()) - 1)];
}

engine::Routine PlayUtils::RainBomb() {
    // Each way out of the loop is a break, so the count raised here is lowered again at the end.
    ++numDroppingBomb;
    int dropped = 0;
    float lastDrop = 0;
    for (;;) {
        if (GetTotalBalls() == 0) {
            co_await engine::Wait(0.6f);
            break;
        }
        // A dialog that pauses play holds the rain as it holds the chains.
        if (GameState::IsNormal() && !GameState::pauseGame && engine::Time::now() - lastDrop >= 0.6f) {
            std::optional<Vector3> target = ChooseTarget(GetPositions());
            if (!target) {  // only chains past the second hold balls: nothing to aim at
                co_await engine::Wait(0.6f);
                break;
            }
            if (rainBomb) FallingBomb::Drop(scene(), rainBomb, *target);
            PlaySound(Sound::Others::FireBall, 0.5f);
            lastDrop = engine::Time::now();
            if (++dropped == 6) {
                co_await engine::Wait(0.6f);
                break;
            }
            co_await engine::Wait(0.1f);
        } else {
            co_await engine::Wait(0.1f);
        }
    }
    --numDroppingBomb;
}

engine::Routine PlayUtils::Hammer() {
    std::optional<Vector3> target = ChooseTarget(GetPositions());
    if (!target) co_return;
    if (hammer) scene().Destroy(scene().Instantiate(hammer, *target), 2);
    co_await engine::Wait(0.4f);
    if (cubehammer) scene().Destroy(scene().Instantiate(cubehammer, *target), 0.5f);
    PlaySound(Sound::Others::FireBall, 0.5f);
    co_await engine::Wait(0.1f);
}
