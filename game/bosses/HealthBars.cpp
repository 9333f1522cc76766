/*
 * Copies a boss controller's lives into a bar's fill, and maps a life number to a picture index.
 * The two displays are independent: the bar polls its controller, while the pictures change when
 * LifeUpdate is called.
 */
#include "game/bosses/HealthBars.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/BossControllers.h"

template <class Boss>
void HealthBarOf<Boss>::Refresh() {
    HealthBar = gameObject().template GetComponent<engine::SpriteRenderer>();
    Boss* boss = Boss::instance;
    // Without a controller the bar keeps its last fill.
    if (!boss) return;
    hearth = static_cast<float>(boss->lives);
    maxHearth = static_cast<float>(boss->maxlife);
    if (HealthBar) HealthBar->fillAmount = Fill(hearth, maxHearth);
}

// Refresh is defined in this source file, so a new boss type needs its own line here to link.
template class HealthBarOf<BossManager>;
template class HealthBarOf<BossManager2>;
template class HealthBarOf<BossManager3>;
template class HealthBarOf<BossManager4>;
template class HealthBarOf<BossManagerDacBiet>;

int HealthBossManager::PictureFor(int n) {
    if (n > 10) return 5;
    if (n >= 6 && n <= 9) return n / 2;
    if (n <= 4) return std::max(n, 0);
    return -1;
}

void HealthBossManager::LifeUpdate(int n) {
    int k = PictureFor(n);
    if (k < 0) return;
    shown = k;
    if (liveImageDisplay && k < static_cast<int>(lives.size())) liveImageDisplay->sprite = lives[k];
}
