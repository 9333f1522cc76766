#pragma once
// The drawing backend: textures from the art builder's pixels and from text, textured quads and
// triangles in output (device) pixels, and a read-back for screenshots.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A textured rectangle in output pixels (origin top-left, y down).
struct Quad {
    const Texture* texture = nullptr;  // null draws a solid rectangle
    float sx = 0, sy = 0, sw = 0, sh = 0;  // source in texture pixels; sw <= 0 takes it whole
    float x = 0, y = 0, w = 0, h = 0;      // destination, top-left and size
    float angle = 0;                       // degrees clockwise about (x + cx, y + cy)
    float cx = 0, cy = 0;
    Color color = Color::white();          // multiplies the texture, alpha included
    bool flipX = false, flipY = false;
};

struct Vertex {
    float x = 0, y = 0;  // output pixels
    float u = 0, v = 0;  // 0..1 across the texture
    Color color = Color::white();
};

class Renderer {
public:
    virtual ~Renderer() = default;

    /// A texture from premultiplied ARGB32 pixels (the art builder's output).
    virtual std::shared_ptr<Texture> CreateTexture(const uint32_t* premultipliedArgb, int w, int h) = 0;
    /// The same from pixels the renderer may keep or overwrite (a big picture is then never
    /// held twice while it becomes a texture).
    virtual std::shared_ptr<Texture> AdoptTexture(std::vector<uint32_t>&& premultipliedArgb, int w, int h) {
        return CreateTexture(premultipliedArgb.data(), w, h);
    }
    /// White text of one line for colouring at draw time; null when no font is available.
    /// A positive outline draws the glyphs' outline of that many pixels instead.
    virtual std::shared_ptr<Texture> CreateTextTexture(const std::string& utf8, int pixelSize, bool bold,
                                                       int outlinePx) = 0;
    virtual void Clear(Color c) = 0;
    virtual void Draw(const Quad& q) = 0;
    /// Triangles (three vertices each) with `texture`, or solid when it is null.
    virtual void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices) = 0;
    virtual void Present() = 0;
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    /// The pixels drawn so far, as straight (not premultiplied) ARGB32.
    virtual bool ReadPixels(std::vector<uint32_t>& argb, int& w, int& h) = 0;

    /// Writes what was drawn as a PNG; false (with a message on stderr) when it cannot.
    bool SavePNG(const std::string& path);
};

}  // namespace engine
