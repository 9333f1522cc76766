/*
 * Shows and finishes tutorial panels, maps level numbers to guides, and finds where a panel hides
 * least of the board. Show may schedule Done, which hides the content and stores a preference
 * keyed by the guide's type name. Placement turns the level's paths, cannon and boss into weighted
 * discs, then scans a grid of panel centres for the lowest covered weight.
 */
#include "game/level/Guide.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/chain/PathGeometry.h"
#include "game/level/Attacks.h"
#include "game/level/PlaySceneData.h"
#include "services/CCamera.h"
#include "game/level/ChainServices.h"
#include "services/Timer.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"

void Guide::Show() {
    if (content) content->SetActive(true);
    // Only exactly -1 disables the timer; a time of 0 still schedules Done.
    if (autoHideAfterTime != -1) Timer::Schedule(*this, autoHideAfterTime, [this] { Done(); });
}

void Guide::Done() {
    if (content) content->SetActive(false);
    CPlayerPrefs::SetBool(DoneKey(type), true);
}

const char* Guide::TypeName(Type t) {
    // Indexed by the enum's value, so the order must follow Guide::Type and the bound 13 must grow
    // with it. DoneKey is built from these names, so renaming one changes where its seen mark is
    // looked up.
    static const char* const names[] = {"SwitchBalls", "TipSkipBall", "TipSwitchBalls", "boss",     "bossxanh",
                                        "ngaunhien",   "lua",         "khicau",         "bang",     "bossbang",
                                        "bossbien",    "banhno",      "bomtime"};
    int i = static_cast<int>(t);
    return i >= 0 && i < 13 ? names[i] : "unknown";
}

std::string Guide::DoneKey(Type t) { return PersistedKeys::IS_GUIDE_DONE.For(TypeName(t)); }

std::optional<Guide::Type> GuideForLevel(int level) {
    using T = Guide::Type;
    // Rows are searched from the top and the first match wins, so a level listed twice would get
    // the upper row's guide. Level 20 gives bossxanh.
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

engine::Vector2 GuidePanelAt(const Attacks& level, engine::Vector2 preferred, float width, float height) {
    const PlaySceneData& d = PlaySceneData::Default();
    const engine::Vector2 half = CCamera::VisibleHalfSize(CCamera::LoadSettings("MainCamera"), 900.f, 1600.f);
    // Left, right, bottom and top limits, in that order, each drawn in by a margin of 0.1.
    const float area[4] = {-half.x + 0.1f, half.x - 0.1f, -half.y + d.footerHeight + 0.1f, half.y - d.headerHeight - 0.1f};

    // What a panel must not hide: every path point (with a ball's radius around it) and its hole,
    // the cannon (a sliding cannon's whole row), and the boss.
    struct Disc {
        // The weight is the cost of covering the disc, and r widens the panel's reach on both
        // axes.
        float x, y, r, weight;
    };
    std::vector<Disc> keep;
    for (const auto& nodes : level.pathNodes) {
        const Waypoints path = GetSmoothPoints(nodes);
        for (const engine::Vector3& p : path) keep.push_back({p.x, p.y, 0.4f, 1});
        // The hole's disc comes on top of the ordinary one for the last path point, so covering
        // both costs 9.
        if (!path.empty()) keep.push_back({path.back().x, path.back().y, 0.45f, 8});
    }
    if (level.cannonPosition) {
        const engine::Vector3 c = *level.cannonPosition;
        // Discs 0.5 apart with radius 0.8 overlap, leaving no gap in the row. Their weights add up
        // under a wide panel.
        if (level.shooterType == ShooterKinds::Type::Up)
            for (float x = area[0]; x <= area[1]; x += 0.5f) keep.push_back({x, c.y, 0.8f, 20});
        else
            keep.push_back({c.x, c.y, 1.0f, 200});
    }
    const nlohmann::json& boss = level.boss;
    // The boss section is raw JSON here, so its shape is checked before the conversions, which
    // would throw on a non-number. A boss without a usable position adds no disc.
    if (boss.is_object() && boss.contains("position") && boss["position"].is_array() && boss["position"].size() >= 2 &&
        boss["position"][0].is_number() && boss["position"][1].is_number())
        keep.push_back({boss["position"][0].get<float>(), boss["position"][1].get<float>(), 1.1f, 200});

    auto cover = [&](float x, float y) {
        float sum = 0;
        // The axes are tested separately, so a disc counts as its bounding square.
        for (const Disc& k : keep)
            if (std::fabs(k.x - x) < width / 2 + k.r && std::fabs(k.y - y) < height / 2 + k.r) sum += k.weight;
        return sum;
    };
    engine::Vector2 best = preferred;
    float least = cover(preferred.x, preferred.y);
    if (least == 0) return preferred;
    // Centres are inset by half the panel's size to keep the whole panel inside. If it is too
    // large for the area, a loop has no steps and the preferred place stands.
    const float x0 = area[0] + width / 2, x1 = area[1] - width / 2, y0 = area[2] + height / 2, y1 = area[3] - height / 2;
    auto off = [&](engine::Vector2 p) { return std::fabs(p.x - preferred.x) + std::fabs(p.y - preferred.y); };
    for (float y = y0; y <= y1; y += 0.1f)
        for (float x = x0; x <= x1; x += 0.1f) {
            const float c = cover(x, y);
            // The search starts from the preferred place, whose offset is 0, so an equal cover
            // elsewhere cannot displace it.
            if (c < least || (c == least && off({x, y}) < off(best))) best = {x, y}, least = c;
        }
    return best;
}
