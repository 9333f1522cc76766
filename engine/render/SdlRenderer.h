#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/SpanImage.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

struct SdlTexture;

/// Renderer over an SDL_Renderer: a window's (accelerated, software as a fallback) or a
/// software renderer drawing into a memory surface (headless screenshots, no display needed).
class SdlRenderer : public Renderer {
public:
    /// Render batching is switched on before the renderer is made. Null on failure (SDL_GetError).
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool vsync = true);
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);
    ~SdlRenderer() override;

    std::shared_ptr<Texture> CreateTexture(const uint32_t* premultipliedArgb, int w, int h) override;
    std::shared_ptr<Texture> AdoptTexture(std::vector<uint32_t>&& premultipliedArgb, int w, int h) override;
    std::shared_ptr<Texture> CreateTextTexture(const std::string& utf8, int pixelSize, bool bold,
                                               int outlinePx) override;
    void Clear(Color c) override;
    void Draw(const Quad& q) override;
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices) override;
    void Present() override;
    int outputWidth() const override;
    int outputHeight() const override;
    bool ReadPixels(std::vector<uint32_t>& argb, int& w, int& h) override;

    SDL_Renderer* sdl() const { return renderer_; }
    /// On a software target, plain unscaled copies (no tint, turn or mirror) are drawn by our own
    /// run-length blitter, which skips empty pixels and copies opaque ones; off leaves every quad
    /// to SDL (to compare the two). On by default.
    void setOwnBlits(bool on) { ownBlits_ = on; }
    bool software() const { return software_; }
    /// Present waits for the display's vertical blank.
    bool vsync() const { return vsync_; }

private:
    SdlRenderer(SDL_Renderer* r, SDL_Surface* target, bool software);
    bool DrawOwn(const Quad& q, const SdlTexture& t);
    void DrawTurnedCached(const PixelTarget& dst, const SdlTexture& t, const SpanImage::Turned& q);
    SDL_Surface* OwnTarget() const;
    void FlushClear();

    SDL_Renderer* renderer_;
    SDL_Surface* target_;  // owned when offscreen
    bool software_;
    bool ownBlits_ = true;
    bool vsync_ = false;
    bool pendingClear_ = false;
    Color clearColor_{};
};

}  // namespace engine
