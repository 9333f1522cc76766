#pragma once
// Where a panel shown over the board (a tip, a ball's card) goes so that the chain stays in sight.
#include "game/level/Attacks.h"

/// The band a panel's centre may take: under the header and above the footer of the shortest screen.
constexpr float PANEL_LOW = -4.0f, PANEL_HIGH = 3.9f;

/// The height, in world units, for the centre of a panel `width` x `height` centred on x = 0
/// that covers the least of the level's paths (then of the cannon and the boss), between `low`
/// and `high`; among equally clear heights the one nearest `preferred`. A level without path
/// nodes keeps `preferred`.
float ClearPanelY(const Attacks& level, float width, float height, float preferred, float low, float high);
