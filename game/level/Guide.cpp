#include "game/level/Guide.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/chain/PathGeometry.h"
#include "game/level/Attacks.h"
#include "game/level/ChainServices.h"
#include "services/Timer.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"

void Guide::Show() {
    if (content) content->SetActive(true);
    if (autoHideAfterTime != -1) Timer::Schedule(*this, autoHideAfterTime, [this] { Done(); });
}

void Guide::Done() {
    if (content) content->SetActive(false);
    CPlayerPrefs::SetBool(DoneKey(type), true);
}

const char* Guide::TypeName(Type t) {
    static const char* const names[] = {"SwitchBalls", "TipSkipBall", "TipSwitchBalls", "boss",     "bossxanh",
                                        "ngaunhien",   "lua",         "khicau",         "bang",     "bossbang",
                                        "bossbien",    "banhno",      "bomtime"};
    int i = static_cast<int>(t);
    return i >= 0 && i < 13 ? names[i] : "unknown";
}

std::string Guide::DoneKey(Type t) { return PersistedKeys::IS_GUIDE_DONE.For(TypeName(t)); }

std::optional<Guide::Type> GuideForLevel(int level) {
    using T = Guide::Type;
    static const std::pair<T, std::vector<int>> table[] = {
        {T::TipSkipBall, {2, 4}},
        {T::TipSwitchBalls, {5, 7, 34444}},
        {T::boss, {110, 120, 130, 140, 150, 160, 170}},
        {T::bossxanh, {10, 20, 30, 40, 50, 60, 70}},
        {T::khicau, {2300, 8000, 30000}},
        {T::bang, {2500, 3500, 7000}},
        {T::bossbang, {210, 220, 230, 240, 250, 260}},
        {T::bossbien, {6, 19}},
        {T::banhno, {1200, 1400, 1600, 1800, 2000}},
        {T::bomtime, {35, 1340, 2190, 3130, 6900, 10000, 83000, 85100}},
    };
    for (const auto& [type, levels] : table)
        for (int l : levels)
            if (l == level) return type;
    return std::nullopt;
}

float GuidePanelY(const Attacks& level, float preferred, float width, float height, float bottom, float top) {
    // What a panel must not hide: every path point (with a ball's radius around it), the cannon
    // and, worse, a sliding cannon's whole row, and the boss.
    struct Disc {
        float x, y, r, weight;
    };
    std::vector<Disc> keep;
    for (const auto& nodes : level.pathNodes)
        for (const engine::Vector3& p : GetSmoothPoints(nodes)) keep.push_back({p.x, p.y, 0.4f, 1});
    if (level.cannonPosition) {
        const engine::Vector3 c = *level.cannonPosition;
        if (level.shooterType == ShooterKinds::Type::Up)
            for (float x = -width / 2; x <= width / 2; x += 0.5f) keep.push_back({x, c.y, 0.8f, 4});
        else
            keep.push_back({c.x, c.y, 0.9f, 20});
    }
    if (level.boss.is_object() && level.boss.contains("position") && level.boss["position"].is_array() &&
        level.boss["position"].size() >= 2)
        keep.push_back({level.boss["position"][0].get<float>(), level.boss["position"][1].get<float>(), 1.0f, 20});

    auto cover = [&](float y) {
        float sum = 0;
        for (const Disc& d : keep)
            if (std::fabs(d.x) < width / 2 + d.r && std::fabs(d.y - y) < height / 2 + d.r) sum += d.weight;
        return sum;
    };
    float best = preferred, least = cover(preferred);
    const float lo = bottom + height / 2, hi = top - height / 2;
    for (int i = 0; least > 0 && lo + 0.1f * i <= hi; ++i) {
        const float y = lo + 0.1f * i, c = cover(y);
        if (c < least || (c == least && std::fabs(y - preferred) < std::fabs(best - preferred))) best = y, least = c;
    }
    return best;
}
