#include <gtest/gtest.h>

#include <cmath>

#include "game/chain/PathGeometry.h"

using engine::Vector3;

namespace {

// Reference curve in Hermite form (tangents (next - previous) / 2), written apart from the code.
Vector3 Hermite(Vector3 prev, Vector3 p0, Vector3 p1, Vector3 next, float u) {
    Vector3 m0 = (p1 - prev) * 0.5f, m1 = (next - p0) * 0.5f;
    float u2 = u * u, u3 = u2 * u;
    return p0 * (2 * u3 - 3 * u2 + 1) + m0 * (u3 - 2 * u2 + u) + p1 * (-2 * u3 + 3 * u2) + m1 * (u3 - u2);
}

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(SmoothPoints, CountsAndEnds) {
    EXPECT_EQ(GetSmoothPoints({{3, 4, 0}}), (Waypoints{{3, 4, 0}}));
    for (int n : {2, 3, 7}) {
        std::vector<Vector3> nodes;
        for (int i = 0; i < n; ++i) nodes.push_back({float(i), float(i * i) * 0.1f, 0});
        Waypoints wp = GetSmoothPoints(nodes);
        ASSERT_EQ(wp.size(), size_t(5 * (n + 2))) << n;
        EXPECT_EQ(wp.back(), nodes.back());
        EXPECT_NE(wp.front(), nodes.front());
        EXPECT_LT(Vector3::Distance(wp.front(), nodes.front()), 0.5f);
    }
}

TEST(SmoothPoints, EvenNodesOnALineGiveEvenSamples) {
    // Three nodes 1 apart: the curve is the line itself, sampled 25 times up to x = 2.
    Waypoints wp = GetSmoothPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    ASSERT_EQ(wp.size(), 25u);
    for (int i = 0; i < 25; ++i) ExpectNear(wp[i], {2.f * (i + 1) / 25.f, 0, 0});
}

TEST(SmoothPoints, MatchesAnIndependentCurveOnACurvedPath) {
    std::vector<Vector3> nodes{{0, 0, 0}, {2, 1, 0}, {3, 3, 0}, {1, 4, 0}};
    std::vector<Vector3> c{nodes[0] * 2 - nodes[1], nodes[0], nodes[1], nodes[2], nodes[3], nodes[3] * 2 - nodes[2]};
    Waypoints wp = GetSmoothPoints(nodes);
    const int m = 30, sections = 3;
    ASSERT_EQ(wp.size(), size_t(m));
    for (int i = 1; i <= m; ++i) {
        float t = float(i) / m;
        int k = std::min(int(t * sections), sections - 1);
        ExpectNear(wp[i - 1], Hermite(c[k], c[k + 1], c[k + 2], c[k + 3], t * sections - k));
    }
}

TEST(SmoothPoints, ClosedLoopWrapsItsEnds) {
    std::vector<Vector3> square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    Waypoints wp = GetSmoothPoints(square);
    ASSERT_EQ(wp.size(), 35u);
    // Both ends leave node 0 along (next - previous) / 2 = (1, -1): the loop meets itself smoothly.
    float u = 4.f / 35.f;
    ExpectNear(wp.front(), Hermite(square[3], square[0], square[1], square[2], u));
    // The last section's far control point is the second node, not a point beyond the end.
    ExpectNear(wp[33], Hermite(square[2], square[3], square[4], square[1], 4.f * 34.f / 35.f - 3.f));
}

// An L-shaped polyline: 1 along x, then 1 and 2 up.
const Waypoints kL{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 3, 0}};

struct PositionCase {
    Vector3 marker;
    int pathMarker;
    int side;
    float distance;
    std::optional<Vector3> point;
    int pathIndex;  // expected out index (99 = untouched)
};

class GetPositionTable : public ::testing::TestWithParam<PositionCase> {};

TEST_P(GetPositionTable, WalksThePolyline) {
    const auto& c = GetParam();
    int idx = 99;
    auto p = GetPosition(kL, c.marker, c.pathMarker, c.side, c.distance, idx);
    ASSERT_EQ(p.has_value(), c.point.has_value());
    if (p) ExpectNear(*p, *c.point);
    EXPECT_EQ(idx, c.pathIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GetPositionTable,
    ::testing::Values(
        PositionCase{{1, 0.5f, 0}, 1, -1, 1.0f, Vector3{0.5f, 0, 0}, 0},   // back round the corner
        PositionCase{{0.5f, 0, 0}, 0, 1, 1.0f, Vector3{1, 0.5f, 0}, 1},    // ahead round the corner
        PositionCase{{0.5f, 0, 0}, 0, 1, 0.0f, Vector3{0.5f, 0, 0}, 0},    // distance 0, ahead
        PositionCase{{0.5f, 0, 0}, 0, -1, 0.0f, Vector3{0.5f, 0, 0}, 0},   // distance 0, behind
        PositionCase{{0.5f, 0, 0}, 0, -1, 0.6f, std::nullopt, 99},         // past the entry
        PositionCase{{1, 2, 0}, 2, 1, 1.5f, std::nullopt, 99},             // past the hole
        PositionCase{{1, 2, 0}, 2, 1, 1.0f, Vector3{1, 3, 0}, 2},          // exactly at the hole
        PositionCase{{1, 0, 0}, 1, -1, 1.0f, Vector3{0, 0, 0}, 0},         // exactly one segment: stays on it
        PositionCase{{0.5f, 0, 0}, -1, -1, 0.1f, std::nullopt, 99}));

TEST(PathMeasures, DistancesAlongThePolyline) {
    EXPECT_NEAR(DistanceToIndex(kL, {1, 2.5f, 0}, 2), 1.5f, 1e-6f);
    EXPECT_NEAR(GetDistance(kL, {0.2f, 0, 0}, 0, {0.7f, 0, 0}, 0), 0.5f, 1e-6f);  // same segment
    EXPECT_NEAR(GetDistance(kL, {0.5f, 0, 0}, 0, {1, 2, 0}, 2), 2.5f, 1e-6f);
    EXPECT_NEAR(GetDistance(kL, {1, 2, 0}, 2, {0.5f, 0, 0}, 0), -1.0f, 1e-6f);    // a ahead of b
    EXPECT_NEAR(GetDistanceToEnd(kL, 2), 2.0f, 1e-6f);                             // the whole last segment
    EXPECT_NEAR(GetDistanceToEnd(kL, 0), 4.0f, 1e-6f);
}

}  // namespace
