#include "game/level/PanelPlacement.h"

#include <cmath>

#include "game/chain/PathGeometry.h"

namespace {

// A ball's radius and a little air: a path this near the panel's edge is covered.
constexpr float MARGIN = 0.45f;
constexpr float STEP = 0.1f;

}  // namespace

float ClearPanelY(const Attacks& level, float width, float height, float preferred, float low, float high) {
    if (level.pathNodes.empty() || high < low) return preferred;
    // The paths as points a tenth of a unit apart.
    std::vector<engine::Vector3> points;
    for (int p = 0; p < level.numPaths && p < static_cast<int>(level.pathNodes.size()); ++p) {
        const Waypoints wp = GetSmoothPoints(level.pathNodes[p]);
        for (size_t i = 1; i < wp.size(); ++i) {
            const engine::Vector3 a = wp[i - 1], b = wp[i];
            const int n = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / STEP));
            for (int k = 0; k < n; ++k) points.push_back(a + (b - a) * (static_cast<float>(k) / n));
        }
    }
    const float halfW = width / 2 + MARGIN, halfH = height / 2 + MARGIN;
    auto covers = [&](engine::Vector3 p, float y, float extra) {
        return std::abs(p.x) < halfW + extra && std::abs(p.y - y) < halfH + extra;
    };
    float best = preferred, bestCost = 1e30f;
    for (float y = low; y <= high + 1e-4f; y += STEP) {
        float cost = 0;
        for (const engine::Vector3& p : points) cost += covers(p, y, 0) ? 1.f : 0.f;
        // The cannon and the boss weigh less than the chain, but count.
        if (level.cannonPosition && covers(*level.cannonPosition, y, 0.3f)) cost += 30;
        if (level.boss.is_object() && level.boss.contains("position") && level.boss["position"].is_array() &&
            level.boss["position"].size() >= 2) {
            const engine::Vector3 b{level.boss["position"][0].get<float>(), level.boss["position"][1].get<float>(), 0};
            if (covers(b, y, 0.4f)) cost += 10;
        }
        const bool better = cost < bestCost - 0.5f ||
                            (std::abs(cost - bestCost) <= 0.5f && std::abs(y - preferred) < std::abs(best - preferred));
        if (better) best = y, bestCost = cost;
    }
    return best;
}
