#pragma once
// The program's icon, one drawing for the window and the desktop menu: a glossy blue ball with
// its symbol.
#include <string>

#include "engine/render/Sprite.h"

engine::ArtRecipe AppIconRecipe();
/// Draws the icon as a square PNG of `size` pixels; false (and a message in `error`) on failure.
bool WriteAppIconPng(const std::string& file, int size, std::string* error = nullptr);
