#include <gtest/gtest.h>

#include <cmath>

#include "tools/LevelGeometry.h"
#include "tools/PathShapes.h"

namespace {

Attacks OnePath(std::vector<engine::Vector3> nodes, engine::Vector3 cannon = {0, -3.6f, 0}) {
    Attacks a;
    a.pathNodes = {std::move(nodes)};
    a.cannonPosition = cannon;
    return a;
}

bool Says(const std::vector<std::string>& faults, const std::string& words) {
    for (const std::string& f : faults)
        if (f.find(words) != std::string::npos) return true;
    return false;
}

}  // namespace

// Each fault the checker names, shown by one small path; a sound serpentine has none.
TEST(LevelGeometry, NamesEachFault) {
    using PathShapes::Pen;
    const auto rows = Pen(-4.2f, 4, 0).To(2.6f, 4).Turn(0.6f, -180).To(-2.6f, 2.8f).Turn(0.6f, 180).To(0.5f, 1.6f).Sample();
    EXPECT_TRUE(LevelGeometry::Check(OnePath(rows)).empty());

    struct Case {
        std::vector<engine::Vector3> nodes;
        const char* fault;
    } cases[] = {
        // A hairpin: the way back runs a third of a ball from the way out.
        {Pen(-4.2f, 4, 0).To(2, 4).Turn(0.17f, -180).To(-1, 3.66f).Sample(), "comes back on itself"},
        {Pen(-4.2f, 4, 0).To(2, 4).Turn(0.6f, -180).To(-2, 2.8f).To(-2, 6.5f).Sample(), "leaves the play area"},
        {Pen(-1, 4, 0).To(2, 4).Sample(), "begins in sight"},
        {Pen(-4.2f, 4, 0).To(0, 4).To(0, -3).Sample(), "runs over the cannon"},
        {Pen(-4.2f, 4, 0).To(0, 4).To(0, 5.5f).Sample(), "end hole"},
    };
    for (const Case& c : cases) EXPECT_TRUE(Says(LevelGeometry::Check(OnePath(c.nodes)), c.fault)) << c.fault;
}

TEST(LevelGeometry, SamePathsAreFoundAndDifferentOnesKept) {
    const Attacks a = OnePath(PathShapes::Make(PathShapes::Family::Rows, 1).paths[0]);
    Attacks nudged = a;
    for (auto& p : nudged.pathNodes[0]) p.x += 0.05f;
    EXPECT_TRUE(LevelGeometry::SamePaths(a, nudged));
    EXPECT_FALSE(LevelGeometry::SamePaths(a, OnePath(PathShapes::Make(PathShapes::Family::Spiral, 1).paths[0])));
}

// The shortest screen is the tightest: taller ones show more above and below.
TEST(LevelGeometry, PlayAreaGrowsWithTheScreen) {
    const LevelGeometry::PlayArea shortest = LevelGeometry::PlayAreaAt(16.f / 9), tallest = LevelGeometry::PlayAreaAt(21.f / 9);
    EXPECT_NEAR(shortest.right, 3.6f, 1e-4f);
    EXPECT_NEAR(tallest.right, 3.6f, 1e-4f);
    EXPECT_NEAR(shortest.top, 6.4f - 1.25f, 1e-3f);
    EXPECT_GT(tallest.top, shortest.top);
    EXPECT_LT(tallest.bottom, shortest.bottom);
}

// A square spiral winds: its sides turn through at least a full lap around the cannon, for
// every variant (a shape that gave up after one bend came out nearly straight).
TEST(PathShapes, SquareSpiralsWindAroundTheCannon) {
    for (int v = 0; v < 40; ++v) {
        const PathShapes::Layout l = PathShapes::Make(PathShapes::Family::Horseshoe, v);
        ASSERT_EQ(l.paths.size(), 1u);
        const auto& p = l.paths[0];
        float turned = 0;
        for (size_t i = 2; i < p.size(); ++i) {
            const float a = std::atan2(p[i - 1].y - p[i - 2].y, p[i - 1].x - p[i - 2].x);
            const float b = std::atan2(p[i].y - p[i - 1].y, p[i].x - p[i - 1].x);
            turned += std::remainder(b - a, 2 * 3.14159265f);
        }
        EXPECT_GT(std::abs(turned), 2 * 3.14159265f - 0.05f) << "variant " << v;
    }
}
