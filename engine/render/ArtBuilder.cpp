/*
 * Keeps sprites by key in one process-wide map and paints their recipes into pixel arrays with
 * cairo. Sprites are created without pixels; the recipe runs when Rasterize is called.
 */
#include "engine/render/ArtBuilder.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <map>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<Sprite> ArtBuilder::Make(const std::string& key, float w, float h, ArtRecipe recipe, Vector2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->key = key;
    s->designWidth = w;
    s->designHeight = h;
    s->pivot = pivot;
    s->recipe = std::move(recipe);
    return s;
}

std::shared_ptr<Sprite> ArtBuilder::Get(const std::string& key, float w, float h, ArtRecipe recipe, Vector2 pivot) {
    auto& c = Cache();
    auto it = c.find(key);
    // The first sprite under a key wins: a later call's size, recipe and pivot are ignored.
    if (it != c.end()) return it->second;
    return c[key] = Make(key, w, h, std::move(recipe), pivot);
}

std::shared_ptr<Sprite> ArtBuilder::Find(const std::string& key) {
    auto it = Cache().find(key);
    return it == Cache().end() ? nullptr : it->second;
}

std::vector<uint32_t> ArtBuilder::Rasterize(const Sprite& s, float density, int& outW, int& outH) {
    // Rounds up to whole pixels, at least one: 10.25 units at density 2 give 21.
    outW = std::max(1, static_cast<int>(std::ceil(s.designWidth * density)));
    outH = std::max(1, static_cast<int>(std::ceil(s.designHeight * density)));
    std::vector<uint32_t> px(static_cast<size_t>(outW) * outH, 0);
    cairo_surface_t* surf = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(px.data()), CAIRO_FORMAT_ARGB32, outW, outH, outW * 4);
    cairo_t* cr = cairo_create(surf);
    // Scales by the rounded size, so the design fills the last pixel column and row too.
    cairo_scale(cr, static_cast<double>(outW) / s.designWidth, static_cast<double>(outH) / s.designHeight);
    if (s.recipe) s.recipe(cr, s.designWidth, s.designHeight);
    cairo_destroy(cr);
    // Cairo draws straight into px, so pending drawing must land before px is returned.
    cairo_surface_flush(surf);
    cairo_surface_destroy(surf);
    return px;
}

void ArtBuilder::InvalidateTextures() {
    for (auto& [k, s] : Cache()) {
        s->texture.reset();
        s->textureDensity = 0;
    }
}

// Sprites still held elsewhere live on through their shared pointers.
void ArtBuilder::Clear() { Cache().clear(); }

}  // namespace engine
