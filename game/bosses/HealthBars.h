#pragma once
// Health bars over the bosses: each shows its controller's lives left as the fill of a bar.
// HealthBossManager is the other life display, by pictures.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}
class BossManager;
class BossManagerDacBiet;
class BossManager2;
class BossManager3;
class BossManager4;

/// The bar of the one controller of class Boss: fill = lives / maxlife, every frame.
template <class Boss>
class HealthBarOf : public engine::Component {
public:
    static inline engine::Ref<engine::SpriteRenderer> HealthBar;
    static inline float hearth = 0;
    float maxHearth = 1;

    /// The fill the bar shows for `lives` of `maxlife`: empty at 0, full at the start.
    static float Fill(float lives, float maxlife) { return maxlife > 0 ? std::max(0.0f, lives / maxlife) : 0.0f; }

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

using HealthBoss = HealthBarOf<BossManager>;
using HealthBoss2 = HealthBarOf<BossManager2>;
using HearthBoss3 = HealthBarOf<BossManager3>;
using HearthBoss4 = HealthBarOf<BossManager4>;
using HearthBossDacBiet = HealthBarOf<BossManagerDacBiet>;

/// Life shown by one of six pictures.
class HealthBossManager : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> lives;  // six pictures
    engine::Ref<engine::SpriteRenderer> liveImageDisplay;
    /// Index of the picture shown last, -1 before any.
    int shown = -1;

    /// n > 10: picture 5; 6..9: n / 2; up to 4: n; 5 and 10 leave the picture as it is.
    void LifeUpdate(int n);
    /// The picture `LifeUpdate(n)` shows, or -1 where it leaves the picture unchanged.
    static int PictureFor(int n);
};
