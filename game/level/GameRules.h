#pragma once
// The version of the game's rules. Raise it whenever a change makes the same input play
// differently (a rule, a speed, a level-flow step, the order randomness is drawn in): journals
// recorded under another version are refused instead of being played wrongly.
inline constexpr int kGameRulesVersion = 2;
