/*
 * Walks one sequence of pushes and pops through the static GameState and checks at which points
 * play counts as normal.
 */
#include <gtest/gtest.h>

#include "game/level/GameState.h"

TEST(GameState, IsAMultisetWithNormalAtTheBottom) {
    GameState::Init();
    EXPECT_TRUE(GameState::IsNormal());
    GameState::BeginReversing();
    GameState::BeginReversing();
    GameState::BeginFlying();
    EXPECT_FALSE(GameState::IsNormal());
    GameState::EndFlying();
    GameState::EndReversing();
    EXPECT_TRUE(GameState::IsReversing());  // pushed twice, ended once
    GameState::EndReversing();
    GameState::EndBackwarding();            // not on the stack: nothing
    EXPECT_TRUE(GameState::IsNormal());
    GameState::BeginJoining();
    // Init also drops whatever is still pushed, here a joining state never ended.
    GameState::Init();
    EXPECT_TRUE(GameState::IsNormal());
}
