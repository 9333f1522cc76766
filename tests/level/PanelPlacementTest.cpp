#include <gtest/gtest.h>

#include <cmath>

#include "game/level/PanelPlacement.h"

namespace {

// A straight path across the screen at height `y`, nodes every half unit.
std::vector<engine::Vector3> Across(float y) {
    std::vector<engine::Vector3> nodes;
    for (float x = -4.2f; x <= 4.2f; x += 0.5f) nodes.push_back({x, y, 0});
    return nodes;
}

}  // namespace

// A panel keeps off the chain's rows, then off the cannon; with nothing in the way it stays
// where it was asked to be, and a level without path nodes keeps it there too.
TEST(PanelPlacement, KeepsTheChainInSight) {
    Attacks a;
    a.numPaths = 2;
    a.pathNodes = {Across(-1.9f), Across(2.5f)};
    a.cannonPosition = engine::Vector3{0, 0.5f, 0};
    const float w = 5.6f, h = 1.1f;
    const float y = ClearPanelY(a, w, h, -1.9f, PANEL_LOW, PANEL_HIGH);
    for (float row : {-1.9f, 2.5f}) EXPECT_GE(std::abs(y - row), h / 2 + 0.4f) << y;
    EXPECT_GE(std::abs(y - 0.5f), h / 2) << "over the cannon: " << y;

    Attacks clear;
    clear.pathNodes = {Across(4.5f)};
    EXPECT_NEAR(ClearPanelY(clear, w, h, -1.9f, PANEL_LOW, PANEL_HIGH), -1.9f, 1e-4f);
    EXPECT_FLOAT_EQ(ClearPanelY(Attacks{}, w, h, 0.7f, PANEL_LOW, PANEL_HIGH), 0.7f);
}
