#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"

typedef struct _cairo cairo_t;

namespace engine {

/// Draws into a cairo context scaled so that one unit is one design pixel (100 per world unit);
/// (w, h) is the design size of the image.
using ArtRecipe = std::function<void(cairo_t* cr, double w, double h)>;

/// Backend texture, created from pixels on first draw.
struct Texture {
    virtual ~Texture() = default;
    int width = 0, height = 0;  // device pixels
};

/// An image drawn from a recipe at the window's pixel density. The pixels are made only when a
/// renderer first draws it, so headless runs never pay for art.
struct Sprite {
    std::string key;              // cache key of the recipe
    float designWidth = 0;        // size in design pixels (100 per world unit)
    float designHeight = 0;
    Vector2 pivot{0.5f, 0.5f};    // in [0,1], from the top-left
    ArtRecipe recipe;
    std::shared_ptr<Texture> texture;  // filled by the renderer
    float textureDensity = 0;          // window density the texture was made for
    /// A sub-rectangle of another sprite's texture (fill amount, nine-slice); empty = whole.
    float borderPx = 0;           // nine-slice border in design pixels (0 = stretch)
    /// Share of the window's pixel density the picture is drawn at. A soft picture that covers
    /// much of the screen (a faint backdrop) looks the same drawn coarser and stretched, at a
    /// fraction of the pixels: a quarter of them at 0.5.
    float detail = 1;
};

}  // namespace engine
