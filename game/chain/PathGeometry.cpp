/*
 * Samples a curve into waypoints and answers distance questions on the resulting polyline. A place
 * on the path is a point plus the index of the waypoint behind it, and the walks start from that
 * index, so a stale index gives a wrong distance. Nothing here holds state; callers keep both
 * values together.
 */
#include "game/chain/PathGeometry.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace {

Vector3 CatmullRom(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float u) {
    float u2 = u * u, u3 = u2 * u;
    return ((-a + b * 3 - c * 3 + d) * u3 + (a * 2 - b * 5 + c * 4 - d) * u2 + (-a + c) * u + b * 2) * 0.5f;
}

}  // namespace

Waypoints GetSmoothPoints(const std::vector<Vector3>& nodes, int smoothing) {
    const int n = static_cast<int>(nodes.size());
    if (n == 0) return {};
    if (n == 1) return {nodes[0]};

    // One extra control point at each end gives the first and last node a neighbour, so the curve
    // reaches both.
    std::vector<Vector3> c(n + 2);
    for (int i = 0; i < n; ++i) c[i + 1] = nodes[i];
    c[0] = nodes[0] + (nodes[0] - nodes[1]);
    c[n + 1] = nodes[n - 1] + (nodes[n - 1] - nodes[n - 2]);
    // On a closed loop the extras are the real neighbours across the seam: with nodes P0 P1 P2 P0,
    // c[0] is P2 and the last one is P1.
    if ((nodes[0] - nodes[n - 1]).SqrMagnitude() < 1e-10f) {
        c[0] = c[n - 1];
        c[n + 1] = c[2];
    }

    const int sections = (n + 2) - 3;
    const int m = (n + 2) * smoothing;
    Waypoints out;
    out.reserve(m);
    for (int i = 1; i <= m; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(m);
        // At t = 1 the floor equals `sections`; the cap keeps k on the last section with u = 1.
        int k = std::min(static_cast<int>(std::floor(t * sections)), sections - 1);
        float u = t * sections - k;
        out.push_back(CatmullRom(c[k], c[k + 1], c[k + 2], c[k + 3], u));
    }
    return out;
}

std::optional<Vector3> GetPosition(const Waypoints& wp, Vector3 marker, int pathMarker, int side, float distance,
                                   int& pathIndex) {
    const int count = static_cast<int>(wp.size());
    float total = 0;
    if (side == -1) {
        if (pathMarker < 0 || pathMarker >= count) return std::nullopt;
        for (int i = pathMarker; i >= 0; --i) {
            // The first leg starts at the marker itself, later ones are whole segments.
            total += i == pathMarker ? Vector3::Distance(wp[i], marker) : Vector3::Distance(wp[i], wp[i + 1]);
            if (total >= distance) {
                pathIndex = i;
                if (i + 1 >= count) return wp[i];
                // Going back 8 from a marker 3 past its waypoint, on segments of 10, makes total
                // 13, so the point lies 5 ahead of the waypoint reached.
                return wp[i] + (wp[i + 1] - wp[i]).Normalized() * (total - distance);
            }
        }
        return std::nullopt;
    }
    if (pathMarker < 0) return std::nullopt;
    for (int i = pathMarker;; ++i) {
        if (i + 1 >= count) return std::nullopt;
        total += i == pathMarker ? Vector3::Distance(wp[i + 1], marker) : Vector3::Distance(wp[i + 1], wp[i]);
        if (total >= distance) {
            pathIndex = i;
            return wp[i + 1] + (wp[i] - wp[i + 1]).Normalized() * (total - distance);
        }
    }
}

float DistanceToIndex(const Waypoints& wp, Vector3 position, int pathIndex) {
    if (pathIndex < 0 || pathIndex >= static_cast<int>(wp.size())) return 0;
    return Vector3::Distance(position, wp[pathIndex]);
}

float GetDistance(const Waypoints& wp, Vector3 a, int aIndex, Vector3 b, int bIndex) {
    const int count = static_cast<int>(wp.size());
    float total = 0;
    for (int i = aIndex;; ++i) {
        // The sum began at a's rear waypoint, so a's own offset comes off.
        if (bIndex < i) return total - DistanceToIndex(wp, a, aIndex);
        if (i == bIndex) {
            total += DistanceToIndex(wp, b, bIndex);
        } else {
            if (i < 0 || i + 1 >= count) return total - DistanceToIndex(wp, a, aIndex);
            total += Vector3::Distance(wp[i + 1], wp[i]);
        }
    }
}

float GetDistanceToEnd(const Waypoints& wp, int pathIndex) {
    float total = 0;
    for (int i = std::max(pathIndex, 0); i + 1 < static_cast<int>(wp.size()); ++i) total += Vector3::Distance(wp[i + 1], wp[i]);
    return total;
}

float DistanceFromStart(const Waypoints& wp, Vector3 position, int pathIndex) {
    const int count = static_cast<int>(wp.size());
    if (count == 0) return 0;
    const int i = std::clamp(pathIndex, 0, count - 1);
    float total = 0;
    for (int k = 0; k < i; ++k) total += Vector3::Distance(wp[k + 1], wp[k]);
    if (i + 1 >= count) return total;
    const Vector3 seg = wp[i + 1] - wp[i];
    const float len = seg.Magnitude();
    if (len <= 0) return total;
    // The clamp keeps a position before or beyond the segment within its length.
    return total + std::clamp(Vector3::Dot(position - wp[i], seg / len), 0.f, len);
}
