/*
 * Draws the visible sprites of a scene into a PNG with cairo, as the scene's camera frames them.
 * Sprites are filtered, sorted back to front, rasterized once each and then painted through a
 * transform from world units to pixels.
 */
#include "tools/SceneSnapshot.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <cairo.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SpriteRenderer.h"

namespace {

struct Image {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
};

}  // namespace

bool WriteSceneSnapshot(const engine::Scene& scene, const std::string& path, int width, int height) {
    // The half height of the view in world units, used when the scene has no camera.
    float half = 6.4f;
    engine::Vector3 eye{};
    if (auto* cam = scene.FindObjectOfType<engine::Camera>()) {
        half = cam->orthographicSize;
        eye = cam->transform().position();
    }
    const double ppu = height / (2.0 * half);  // pixels per world unit
    const float density = static_cast<float>(ppu / 100.0);

    std::vector<engine::SpriteRenderer*> sprites = scene.FindObjectsOfType<engine::SpriteRenderer>();
    std::erase_if(sprites, [](auto* r) { return !r->enabled || !r->sprite || r->color.a <= 0; });
    // Larger z is painted first and so lies behind; full ties keep the order in which the scene
    // returned them.
    std::stable_sort(sprites.begin(), sprites.end(), [](auto* a, auto* b) {
        float za = a->transform().position().z, zb = b->transform().position().z;
        if (za != zb) return za > zb;
        return a->sortingOrder < b->sortingOrder;
    });

    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    cairo_paint(cr);
    // Renderers that share a sprite share its pixels.
    std::map<const engine::Sprite*, Image> cache;
    for (auto* r : sprites) {
        Image& img = cache[r->sprite.get()];
        if (img.px.empty()) img.px = engine::ArtBuilder::Rasterize(*r->sprite, density, img.w, img.h);
        // The surface borrows the cached pixels without copying them, so they must outlive it.
        cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.px.data()),
                                                                 CAIRO_FORMAT_ARGB32, img.w, img.h, img.w * 4);
        engine::Vector3 p = r->transform().position();
        engine::Vector2 size = r->worldSize();
        float angle = r->transform().rotation().EulerAngles().z;
        cairo_save(cr);
        // Cairo applies the last call first: pivot shift, scale, rotation, then placement. Its y
        // axis points down, hence the flipped y and the negated angle.
        cairo_translate(cr, width / 2.0 + (p.x - eye.x) * ppu, height / 2.0 - (p.y - eye.y) * ppu);
        cairo_rotate(cr, -angle * 3.14159265358979 / 180.0);
        cairo_scale(cr, size.x * ppu / img.w, size.y * ppu / img.h);
        cairo_translate(cr, -img.w * r->sprite->pivot.x, -img.h * r->sprite->pivot.y);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint_with_alpha(cr, r->color.a);
        cairo_restore(cr);
        cairo_surface_destroy(s);
    }
    cairo_destroy(cr);
    // The result reflects the writing of the file, so a bad path returns false.
    bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    return ok;
}
