#pragma once
// A texture of SdlRenderer: SDL's copy and, on a software renderer, the run-length picture our own
// blitter draws. Only the renderer's files see it.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/render/SpanImage.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A colour channel as SDL takes it.
inline Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

struct SdlTexture : Texture, std::enable_shared_from_this<SdlTexture> {
    // Tells one texture's pictures from another's even when a new one takes a freed one's address.
    const uint64_t serial = NextSerial();
    static uint64_t NextSerial() {
        static uint64_t next = 0;
        return ++next;
    }
    bool opaque = false;  // every pixel has full alpha
    std::unique_ptr<SpanImage> spans;  // software renderers only
    // SDL's own copy of the picture. On a software renderer it is made from `spans` only when
    // SDL must draw the picture itself (scaled, tinted, as triangles): most never need it.
    SDL_Texture* Sdl() const {
        if (!tex && spans && owner) {
            if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(spans->pixels()), width, height,
                                                                    32, width * 4, SDL_PIXELFORMAT_ARGB8888)) {
                tex = SDL_CreateTextureFromSurface(owner, s);
                SDL_FreeSurface(s);
                if (tex) Prepare(tex, opaque);
            }
        }
        return tex;
    }
    static void Prepare(SDL_Texture* t, bool opaque) {
        // An opaque picture (a level's background) is copied, not blended: on the software
        // renderer that is several times faster per pixel.
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    mutable SDL_Texture* tex = nullptr;
    SDL_Renderer* owner = nullptr;  // makes `tex` on demand; outlives its textures
    // The last turn drawn (a cannon at rest keeps its angle for many frames): the same turn on
    // the same target draws again as a copy of the pixels it drew.
    struct TurnCache {
        SpanImage::Turned key;
        int targetWidth = 0, targetHeight = 0;
        bool seen = false;
        uint64_t frame = 0;  // the renderer's frame it was first drawn in
        std::unique_ptr<SpanImage> picture;
        PixelRect at;
    };
    mutable TurnCache turn;
    bool solid = false;  // one pixel: a plain colour stretched over its quad
    uint32_t texel = 0;  // that pixel, straight ARGB
    ~SdlTexture() override {
        if (tex) SDL_DestroyTexture(tex);
    }
};

}  // namespace engine
