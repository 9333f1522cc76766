#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScaledPictures.h"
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
    /// On a software target a frame (Clear to Present) is kept as the list of what it draws, and
    /// only the rectangles where it differs from the frame before are drawn again over the kept
    /// pixels, giving pixel for pixel the whole frame. Off draws every frame whole. On by default.
    void setPartialRedraw(bool on);
    /// The next frame is drawn whole (the target's pixels were lost, replaced or shown elsewhere).
    void ForgetFrame() { kept_ = false; }
    /// Pixels the last frame drew: its damaged area, or the whole output when drawn whole.
    int64_t lastRedrawnPixels() const { return redrawn_; }
    /// Leading items of the frame drawn from one kept picture of them (0: none).
    size_t keptBaseItems() const { return baseCount_; }
    /// Present waits for the display's vertical blank.
    bool vsync() const { return vsync_; }

private:
    SdlRenderer(SDL_Renderer* r, SDL_Surface* target, bool software);
    // Upright: a plain blit (tinted or not) of a source as large as its destination. Scaled: an
    // upright stretch onto SDL's whole-pixel rectangle. Turned: turned or mirrored.
    enum class OwnShape { None, Upright, Scaled, Turned };
    struct Source {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // How the own blitter would draw the quad, and from which source rectangle.
    OwnShape ShapeOf(const Quad& q, const SdlTexture& t, Source& src) const;
    bool DrawOwn(const Quad& q, const SdlTexture& t, const PixelRect* clip);
    // A quad that is a plain colour (no texture, or one pixel stretched upright on a software
    // target): the rectangle SDL is given (the pixel's cut to the output) and the colour.
    struct Fill {
        float x = 0, y = 0, w = 0, h = 0;
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    bool FillOf(const Quad& q, Fill& fill) const;
    // The fill blended by our own loop where it covers whole pixels of our own target, cut to
    // `clip` when given, the very pixels SDL's fill gives; false leaves it to SDL.
    bool FillOwn(const Fill& fill, const PixelRect* clip);
    void DrawTurnedCached(const PixelTarget& dst, const PixelTarget& view, int ox, int oy, const SdlTexture& t,
                          const SpanImage::Turned& q, const PixelRect* clip);
    // The sampling of a Scaled or Turned quad from that source.
    static SpanImage::Turned TurnOf(const Quad& q, const Source& src, OwnShape shape);
    SDL_Surface* OwnTarget() const;
    void FlushClear();
    // An opaque picture over the whole output: the clear before it would never show.
    bool HidesClear(const Quad& q) const;
    void DrawNow(const Quad& q);
    void DrawTrianglesNow(const Texture* texture, const Vertex* vertices, size_t count);

    // The kept frame (SdlRendererFrame.cpp).
    void BeginFrame(Color clear);
    void Record(const Quad& q);
    void RecordTriangles(const Texture* texture, const std::vector<Vertex>& vertices);
    void Keep(DrawItem& item, const Texture* texture);
    // Draws the recorded frame: whole, or its damage over the kept pixels. True when partial.
    bool Commit();
    void DrawItemNow(const DrawItem& item, const PixelRect* clip);
    // Counts how long the leading items have stayed the same; drops a base they no longer make.
    void TrackStillItems();
    // A rectangle from the kept base, moved by the shift, to the target; or (`toBase`) from the
    // target to the base.
    void CopyBase(SDL_Surface* target, const PixelRect& r, bool toBase);
    // Draws the frame's damage over the kept pixels: each damaged rectangle from the base (or the
    // clear colour, unless `cleared` is false), then the items over it.
    void RedrawDamage(SDL_Surface* target, bool cleared);
    // The frame's leading items are the base's own, every one moved by the same whole pixels.
    bool BaseMoved(int& dx, int& dy) const;
    static constexpr int kStillFrames = 30;
    static constexpr uint64_t kBigTurnRest = 120;  // frames a big turn rests before it is kept as a picture

    SDL_Renderer* renderer_;
    SDL_Surface* target_;  // owned when offscreen
    bool software_;
    bool ownBlits_ = true;
    bool vsync_ = false;
    bool pendingClear_ = false;
    Color clearColor_{};

    bool partial_ = true;
    bool recording_ = false;  // between Clear and Present of a kept frame
    bool kept_ = false;       // the target holds `last_`'s pixels
    const void* keptSurface_ = nullptr;
    DrawList frame_, last_;
    std::vector<std::shared_ptr<const Texture>> holding_;  // the recorded frame's textures, until drawn
    DamageRegion damage_;
    int64_t redrawn_ = 0;
    // The output as the first `baseCount_` items leave it (over the clear), while they stay put.
    std::vector<uint32_t> base_;
    size_t baseCount_ = 0;
    // The items the base was made of, and over which clear; the whole pixels they are moved by
    // in this frame (a screen shake moves them all alike) and in the pixels the target holds.
    std::vector<DrawItem> baseItems_;
    Color baseClear_{};
    int shiftX_ = 0, shiftY_ = 0, shownX_ = 0, shownY_ = 0;
    size_t stillCount_ = 0;  // leading items the same for the last `stillFrames_` frames
    int stillFrames_ = 0;
    int partialRun_ = 0;  // frames drawn in part one after the other
    uint64_t frames_ = 0;  // frames begun (Clear)
    ScaledPictures scaled_{4u << 20};  // upright stretches met again, by source and whole-pixel size
};

}  // namespace engine
