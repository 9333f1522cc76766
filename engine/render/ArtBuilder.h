#pragma once
// The art builder: every texture of the game is drawn with cairo from a recipe, once, at the
// window's pixel density, and cached by recipe key and density.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class ArtBuilder {
public:
    /// The sprite of `key`, made from `recipe` on first use. Same key, same sprite.
    static std::shared_ptr<Sprite> Get(const std::string& key, float designWidth, float designHeight,
                                       ArtRecipe recipe, Vector2 pivot = {0.5f, 0.5f});
    /// A sprite made from `recipe` outside the cache: for art whose size follows the screen, which
    /// lives (pixels included) only as long as its users hold it.
    static std::shared_ptr<Sprite> Make(const std::string& key, float designWidth, float designHeight,
                                        ArtRecipe recipe, Vector2 pivot = {0.5f, 0.5f});
    static std::shared_ptr<Sprite> Find(const std::string& key);
    /// Draws the recipe into premultiplied ARGB32 pixels at `density` (device px per design px).
    static std::vector<uint32_t> Rasterize(const Sprite& s, float density, int& outW, int& outH);
    /// Drops every cached texture (the window's density changed).
    static void InvalidateTextures();
    static void Clear();
};

}  // namespace engine
