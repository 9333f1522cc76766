#pragma once
// Draws the running scene: the world first (sprites, larger z first, then sortingOrder, then
// creation order, through the main camera), then every root Canvas by sortingOrder with its
// Images and Texts in hierarchy order. Art is rasterised at the on-screen scale (device pixels
// per interface pixel, in quarter steps) and rebuilt when that scale changes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/math/Vector3.h"

namespace engine {

class Renderer;
class Scene;
struct Sprite;
struct Texture;
struct UIItem;
class Image;
class Text;

class ScenePainter {
public:
    explicit ScenePainter(Renderer& r);
    /// Drops the textures made through this painter's renderer.
    ~ScenePainter();
    ScenePainter(const ScenePainter&) = delete;
    ScenePainter& operator=(const ScenePainter&) = delete;

    /// Clears with the main camera's background and draws the scene; the caller presents.
    void Draw(Scene& scene);
    /// Device pixels per interface pixel that textures are currently made at.
    float rasterDensity() const { return density_; }
    /// Texture of a sprite at the current density, made on first use.
    const Texture* TextureOf(Sprite& s);

private:
    void UpdateDensity();
    void DrawWorld(Scene& scene);
    void DrawImage(const UIItem& item, Image& img);
    void DrawText(const UIItem& item, Text& text);
    const Texture* TextTexture(const std::string& line, int px, bool bold, int outline);

    Renderer& r_;
    float density_ = 0;
    int64_t frame_ = 0;
    std::shared_ptr<Texture> white_;
    struct TextEntry {
        std::shared_ptr<Texture> texture;
        int64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, bool, int>, TextEntry> texts_;
};

}  // namespace engine
