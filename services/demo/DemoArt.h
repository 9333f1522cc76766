#pragma once
// Recipes of the demo scene's art (design pixels, origin top-left). The game's own ball and
// cannon art lives with the chain and shooter code; these only show the engine at work.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"

namespace DemoArt {

constexpr int COLOR_COUNT = 6;

/// The glossy ball of colour 0..5 (red, yellow, blue, green, purple, orange) without its
/// highlight, and that colour's symbol (circle, triangle, square, diamond, star, heart).
engine::ArtRecipe BallBody(int color);
engine::ArtRecipe BallSymbol(int color);
/// The specular highlight laid over a ball; it does not turn with the ball.
engine::ArtRecipe BallGloss();
engine::ArtRecipe Shadow();
/// The whole ball in one picture (the window icon).
engine::ArtRecipe Icon();
engine::ArtRecipe CannonBase();
engine::ArtRecipe CannonBarrel();
engine::ArtRecipe Hole();
/// The background with the groove along `path` (design pixels), w × h.
engine::ArtRecipe Board(std::vector<engine::Vector2> path);
/// A rounded panel for nine-slicing; `border` is its corner radius.
engine::ArtRecipe Panel(engine::Color fill, engine::Color edge, double border);

}  // namespace DemoArt
