// The auto-player's use of items, footer boosters and the charge meter. It taps what a player
// taps (the footer's buttons, the meter) and shoots at items as at balls.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/chain/Sphere.h"
#include "game/items/Item.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/FooterBooster.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/QuillonUtils.h"
#include "game/shooter/UltiMate.h"
#include "tools/AutoPlayer.h"
#include "ui/screens/Widgets.h"

using engine::Vector3;
using Type = SphereKinds::Type;

namespace {

constexpr float kItemReach = 0.56f;  // a shot's ball and an item's volume touch this close
constexpr float kShotTier = 1000;   // the value of a shot that completes a group
/// Frames between two aids, so one crisis does not spend the whole footer.
constexpr long long kAidGap = 90;
/// The meter is spent when the nearest chain front is this close to its hole.
constexpr float kUltimateWithin = 4;

/// Distance of the nearest chain front to its hole; large when every chain is empty.
float Danger() {
    float d = 1e9f;
    if (MainController* mc = MainController::instance)
        for (auto& c : mc->sphereControllers)
            if (c && c->Count() > 0) d = std::min(d, c->KhoangCachLo());
    return d;
}

float ItemValue(const Item& item, float danger) {
    const bool near = danger < 8;
    if (dynamic_cast<const ItemCoin*>(&item)) return -1;  // a show, not a help
    if (dynamic_cast<const ItemRainBomb*>(&item)) return kShotTier + 400;
    if (dynamic_cast<const ItemLaser*>(&item) || dynamic_cast<const ItemMultiColor*>(&item)) return kShotTier + 300;
    if (dynamic_cast<const ItemBackward*>(&item) || dynamic_cast<const ItemPause*>(&item))
        return near ? kShotTier + 500 : kShotTier + 50;
    return kShotTier + 200;  // bomb, arrow, colour
}

}  // namespace

bool AutoPlayer::ItemOnLine(Vector3 from, Vector3 dir, float distance) const {
    for (Item* item : scene().FindObjectsOfType<Item>()) {
        if (item->taken()) continue;
        Vector3 d = item->transform().position() - from;
        d.z = 0;
        const float t = Vector3::Dot(d, dir);
        if (t <= 0 || t >= distance) continue;
        if ((d - dir * t).SqrMagnitude() < kItemReach * kItemReach) return true;
    }
    return false;
}

void AutoPlayer::ConsiderItems(Aim& a, int ballType) const {
    const Type t = static_cast<Type>(ballType);
    // A special ball is worth more on the chain than on a pickup.
    if (!SphereKinds::IsColor(t)) return;
    BallShooter* sh = BallShooter::instance;
    const Vector3 from = sh->BasePosition();
    const bool slides = sh->type != BallShooter::Type::Rotate;
    const float danger = Danger();
    for (Item* item : scene().FindObjectsOfType<Item>()) {
        if (item->taken()) continue;
        Vector3 p = item->transform().position();
        p.z = 0;
        const Vector3 origin = slides ? Vector3(p.x, from.y, 0) : from;
        const Vector3 dir = (p - origin).Normalized();
        if (slides && dir.y < 0.99f) continue;  // a sliding cannon fires straight up only
        const float reach = Vector3::Distance(p, origin);
        Sphere* first = FirstHit(origin, dir).ball;
        if (first && Vector3::Dot(first->position() - origin, dir) < reach) continue;  // a ball stands in the way
        const float v = ItemValue(*item, danger);
        if (v > a.value) {
            a.value = v;
            a.point = p;
            a.match = true;
            a.target = {};  // a pickup, not a chain ball
        }
    }
}

bool AutoPlayer::UseAids() {
    if (engine::Time::frameCount() - lastAidFrame_ < kAidGap) return false;
    BallShooter* sh = BallShooter::instance;
    const Sphere* cur = sh ? sh->slots[0].sphere.get() : nullptr;
    const bool colourBall = cur && SphereKinds::IsColor(cur->type);
    auto tap = [this](const engine::GameObject& o) {
        lastAidFrame_ = engine::Time::frameCount();
        PressScreen(Widgets::ScreenPointOf(o));
        return true;
    };
    // The ultimate ball tears through every ball it passes; kept for a chain at the hole, where
    // that is worth the disorder it leaves behind it.
    if (UltiMate* meter = UltiMate::instance; meter && meter->IsFull() && colourBall && Danger() < kUltimateWithin)
        return tap(meter->gameObject());

    const float danger = Danger();
    // Nearest the hole first: pull back, then blast, then the ball boosters.
    struct Choice {
        int id;
        float within;
    };
    static const Choice order[] = {{4, 3.5f}, {0, 5.5f}, {1, 7.0f}, {2, 8.0f}, {3, 8.0f}};
    for (const Choice& c : order) {
        if (danger >= c.within) continue;
        if (Quillon::Utils::GetBoosterNumber(c.id) < 1 || FooterBooster::IsRefused(c.id)) continue;
        if (c.id >= 1 && c.id <= 3 && !colourBall) continue;
        for (FooterBooster* b : scene().FindObjectsOfType<FooterBooster>())
            if (b->boosterID == c.id) return tap(b->gameObject());
    }
    return false;
}
