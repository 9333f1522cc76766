#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#ifdef GP_NO_SDL_IMAGE
#include <cairo.h>
#else
#include <SDL_image.h>
#endif
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/render/Fonts.h"
#include "engine/render/PixelFill.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/SpanImage.h"

namespace engine {

namespace {

std::shared_ptr<SdlTexture> FromSurface(SDL_Renderer* r, SDL_Surface* s, bool opaque = false) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (!t) return nullptr;
    SdlTexture::Prepare(t, opaque);
    auto out = std::make_shared<SdlTexture>();
    out->tex = t;
    out->opaque = opaque;
    out->width = s->w;
    out->height = s->h;
    return out;
}

}  // namespace

bool Renderer::SavePNG(const std::string& path) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!ReadPixels(px, w, h)) {
        std::fprintf(stderr, "glimmerpop: cannot read the screen back for %s\n", path.c_str());
        return false;
    }
#ifdef GP_NO_SDL_IMAGE
    // Builds without SDL_image write the PNG with cairo; the screen is opaque, so its
    // premultiplied pixels are the straight ones.
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px.data()),
                                                             CAIRO_FORMAT_ARGB32, w, h, w * 4);
    const cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS)
        std::fprintf(stderr, "glimmerpop: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(st));
    return st == CAIRO_STATUS_SUCCESS;
#else
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "glimmerpop: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
#endif
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Surface* target, bool software)
    : renderer_(r), target_(target), software_(software) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // A software renderer draws into the window's surface. SDL would show that surface through
    // an OpenGL texture, which on a machine without a GPU loads a whole software GL stack (some
    // 90 MB) to copy one image a frame; the platform's own framebuffer does it directly.
    auto plainFramebuffer = [] { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); };
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && SDL_strcasecmp(driver, "software") == 0)
        plainFramebuffer();
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    bool software = false;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) {
        software = true;
        plainFramebuffer();
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) return nullptr;
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(r, &info) == 0;
    if (known && (info.flags & SDL_RENDERER_SOFTWARE)) software = true;
    std::unique_ptr<SdlRenderer> out(new SdlRenderer(r, nullptr, software));
    out->vsync_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s, true));
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(const uint32_t* px, int w, int h) {
    return AdoptTexture(std::vector<uint32_t>(px, px + static_cast<size_t>(w) * h), w, h);
}

std::shared_ptr<Texture> SdlRenderer::AdoptTexture(std::vector<uint32_t>&& px, int w, int h) {
    if (w <= 0 || h <= 0 || px.size() != static_cast<size_t>(w) * h) return nullptr;
    // SDL's blending (software renderer included) expects straight alpha.
    bool opaque = true;
    for (uint32_t& p : px) {
        const uint32_t a = p >> 24;
        if (a != 255) opaque = false;
        if (a == 0 || a == 255) continue;
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
    std::shared_ptr<SdlTexture> t;
    if (software_) {
        // The run-length picture keeps the pixels; SDL's copy waits until SDL must draw it.
        t = std::make_shared<SdlTexture>();
        t->opaque = opaque;
        t->width = w;
        t->height = h;
        t->owner = renderer_;
        t->texel = px[0];
        t->spans = std::make_unique<SpanImage>(std::move(px), w, h);
    } else {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        t = FromSurface(renderer_, s, opaque);
        SDL_FreeSurface(s);
        if (t) t->texel = px[0];
    }
    if (t && w == 1 && h == 1) t->solid = true;
    return t;
}

std::shared_ptr<Texture> SdlRenderer::CreateTextTexture(const std::string& utf8, int pixelSize, bool bold,
                                                        int outlinePx) {
    TTF_Font* f = Fonts::Outlined(pixelSize, bold, outlinePx);
    if (!f || utf8.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    std::shared_ptr<SdlTexture> t;
    if (!software_) {
        t = FromSurface(renderer_, s);
    } else if (SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {
        // As a picture: the run-length copy keeps the pixels and SDL's copy waits until SDL must
        // draw it (a counting score makes a new text every frame).
        std::vector<uint32_t> px(static_cast<size_t>(argb->w) * argb->h);
        for (int y = 0; y < argb->h; ++y)
            std::memcpy(px.data() + static_cast<size_t>(y) * argb->w,
                        static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                        static_cast<size_t>(argb->w) * 4);
        t = std::make_shared<SdlTexture>();
        t->width = argb->w;
        t->height = argb->h;
        t->owner = renderer_;
        t->texel = px[0];
        t->spans = std::make_unique<SpanImage>(std::move(px), argb->w, argb->h);
        if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
    return t;
}

// The clear waits for the first draw: a frame that starts with an opaque picture over the whole
// output (a level's background) would overwrite it at once, so it is left out.
void SdlRenderer::Clear(Color c) {
    ++frames_;
    if (software_ && partial_) {
        BeginFrame(c);
        return;
    }
    pendingClear_ = true;
    clearColor_ = c;
}

void SdlRenderer::FlushClear() {
    if (!pendingClear_) return;
    pendingClear_ = false;
    const Color c = clearColor_;
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(renderer_);
}

bool SdlRenderer::HidesClear(const Quad& q) const {
    return q.texture && static_cast<const SdlTexture*>(q.texture)->opaque && q.color.a >= 1.f && q.angle == 0 &&
           q.sw <= 0 && q.x <= 0 && q.y <= 0 && q.x + q.w >= static_cast<float>(outputWidth()) &&
           q.y + q.h >= static_cast<float>(outputHeight());
}

void SdlRenderer::Draw(const Quad& q) {
    if (recording_) {
        Record(q);
        return;
    }
    kept_ = false;  // drawn outside a kept frame: the kept pixels are no longer its list's
    DrawNow(q);
}

void SdlRenderer::DrawNow(const Quad& q) {
    if (pendingClear_ && HidesClear(q)) pendingClear_ = false;
    FlushClear();
    if (Fill fill; FillOf(q, fill)) {
        if (FillOwn(fill, nullptr)) return;
        SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
        const SDL_FRect rect{fill.x, fill.y, fill.w, fill.h};
        if (!q.texture || (rect.w > 0 && rect.h > 0)) SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    const SDL_FRect dst{q.x, q.y, q.w, q.h};
    const auto& st = *static_cast<const SdlTexture*>(q.texture);
    if (st.spans && ownBlits_ && DrawOwn(q, st, nullptr)) return;
    auto* t = st.Sdl();
    if (!t) return;
    // An opaque picture drawn see-through (a shade, a fade) needs blending after all.
    if (st.opaque) SDL_SetTextureBlendMode(t, q.color.a < 1.f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b));
    SDL_SetTextureAlphaMod(t, ToByte(q.color.a));
    SDL_Rect src;
    const SDL_Rect* srcp = nullptr;
    if (q.sw > 0 && q.sh > 0) {
        src = {static_cast<int>(q.sx + 0.5f), static_cast<int>(q.sy + 0.5f), std::max(1, static_cast<int>(q.sw + 0.5f)),
               std::max(1, static_cast<int>(q.sh + 0.5f))};
        srcp = &src;
    }
    const SDL_FPoint centre{q.cx, q.cy};
    const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, t, srcp, &dst, q.angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderer::FillOf(const Quad& q, Fill& fill) const {
    const auto* st = static_cast<const SdlTexture*>(q.texture);
    if (st && !(st->solid && q.angle == 0 && software_)) return false;
    if (st) {
        // A plain colour (a dialog's dimming, often far larger than the screen): SDL's software
        // renderer would stretch the pixel into a picture of the whole quad first, tens of
        // milliseconds for a big one; a filled rectangle blends only what is on screen.
        auto channel = [&](int shift, float f) { return ToByte(static_cast<float>((st->texel >> shift) & 255) / 255.f * f); };
        fill.r = channel(16, q.color.r), fill.g = channel(8, q.color.g), fill.b = channel(0, q.color.b);
        fill.a = channel(24, q.color.a);
        const float w = static_cast<float>(outputWidth()), h = static_cast<float>(outputHeight());
        const float x0 = std::max(q.x, 0.f), y0 = std::max(q.y, 0.f);
        fill.x = x0, fill.y = y0, fill.w = std::min(q.x + q.w, w) - x0, fill.h = std::min(q.y + q.h, h) - y0;
    } else {  // SDL cuts it to the output itself
        fill.r = ToByte(q.color.r), fill.g = ToByte(q.color.g), fill.b = ToByte(q.color.b), fill.a = ToByte(q.color.a);
        fill.x = q.x, fill.y = q.y, fill.w = q.w, fill.h = q.h;
    }
    return true;
}

bool SdlRenderer::FillOwn(const Fill& fill, const PixelRect* clip) {
    if (!ownBlits_) return false;
    // SDL takes the rectangle's coordinates and sizes by truncation, at least a pixel each way:
    // on whole pixels that is the rectangle itself; anything else stays SDL's.
    auto whole = [](float v) { return std::isfinite(v) && std::fabs(v) < 1e7f && v == std::floor(v); };
    if (!(fill.w >= 1 && fill.h >= 1) || !whole(fill.x) || !whole(fill.y) || !whole(fill.w) || !whole(fill.h)) return false;
    SDL_Surface* target = OwnTarget();
    if (!target) return false;
    PixelRect rect{static_cast<int>(fill.x), static_cast<int>(fill.y), static_cast<int>(fill.x + fill.w),
                   static_cast<int>(fill.y + fill.h)};
    rect = rect.Intersect({0, 0, target->w, target->h});
    if (clip) rect = rect.Intersect(*clip);
    SDL_RenderFlush(renderer_);  // what SDL has queued lies underneath
    if (rect.empty()) return true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    BlendFill({static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4}, rect, fill.r, fill.g,
              fill.b, fill.a, target->format->format == SDL_PIXELFORMAT_ARGB8888);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

SdlRenderer::OwnShape SdlRenderer::ShapeOf(const Quad& q, const SdlTexture& t, Source& src) const {
    if (!t.spans || !ownBlits_) return OwnShape::None;
    int& sx = src.x;
    int& sy = src.y;
    int& sw = src.w;
    int& sh = src.h;
    sx = 0, sy = 0, sw = t.width, sh = t.height;
    if (q.sw > 0 && q.sh > 0) {
        sx = SpanImage::ToPixel(q.sx + 0.5f);
        sy = SpanImage::ToPixel(q.sy + 0.5f);
        sw = std::max(1, SpanImage::ToPixel(q.sw + 0.5f));
        sh = std::max(1, SpanImage::ToPixel(q.sh + 0.5f));
        // As SDL takes it: cut to the picture first, then stretched over the whole destination.
        const int64_t x1 = std::min<int64_t>(int64_t{sx} + sw, t.width), y1 = std::min<int64_t>(int64_t{sy} + sh, t.height);
        sx = std::max(sx, 0), sy = std::max(sy, 0);
        if (x1 <= sx || y1 <= sy) return OwnShape::None;
        sw = static_cast<int>(x1 - sx), sh = static_cast<int>(y1 - sy);
    }
    const bool upright = !q.flipX && !q.flipY && std::trunc(q.angle / 360) == q.angle / 360;
    // Upright and as large as its source (SDL truncates the destination's size): a plain or a
    // tinted blit, as SDL draws it. Upright and stretched: sampled onto the rectangle SDL would
    // fill, which costs a fraction of SDL's stretch into a temporary picture and its tinted blend.
    // Turned: SDL makes a turned copy of the picture on every draw, so we sample it in place.
    // Opaque pictures too (a backdrop stretched to a tall screen, a map's chapter wash): SDL's
    // drawings are redrawn only whole, so a stretched backdrop under the frame would send every
    // frame through SDL's stretch of the whole screen.
    if (upright && SpanImage::ToPixel(q.w) == sw && SpanImage::ToPixel(q.h) == sh) return OwnShape::Upright;
    return upright ? OwnShape::Scaled : OwnShape::Turned;
}

namespace {

uint32_t TintOf(const Color& c) {
    return (uint32_t{ToByte(c.a)} << 24) | (uint32_t{ToByte(c.r)} << 16) | (uint32_t{ToByte(c.g)} << 8) | ToByte(c.b);
}

}  // namespace

SpanImage::Turned SdlRenderer::TurnOf(const Quad& q, const Source& src, OwnShape shape) {
    SpanImage::Turned turned;
    turned.sx = static_cast<float>(src.x);
    turned.sy = static_cast<float>(src.y);
    turned.sw = static_cast<float>(src.w);
    turned.sh = static_cast<float>(src.h);
    if (shape == OwnShape::Scaled) {  // where SDL puts it: each figure truncated
        turned.x = static_cast<float>(SpanImage::ToPixel(q.x));
        turned.y = static_cast<float>(SpanImage::ToPixel(q.y));
        turned.w = static_cast<float>(SpanImage::ToPixel(q.w));
        turned.h = static_cast<float>(SpanImage::ToPixel(q.h));
        turned.clampEdges = true;  // as SDL's stretch: the source's edge texels go on
    } else {
        turned.x = q.x, turned.y = q.y, turned.w = q.w, turned.h = q.h;
        turned.degrees = q.angle, turned.cx = q.cx, turned.cy = q.cy;
        turned.flipX = q.flipX, turned.flipY = q.flipY;
    }
    turned.tint = TintOf(q.color);
    return turned;
}

bool SdlRenderer::DrawOwn(const Quad& q, const SdlTexture& t, const PixelRect* clip) {
    Source src;
    const OwnShape shape = ShapeOf(q, t, src);
    if (shape == OwnShape::None) return false;
    const int sx = src.x, sy = src.y, sw = src.w, sh = src.h;
    SDL_Surface* target = OwnTarget();
    if (!target) return false;
    SDL_RenderFlush(renderer_);  // what SDL has queued lies underneath
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    const PixelTarget dst{static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4};
    // A clip is a window onto the target: an upright blit cut to it draws the same pixels there.
    PixelTarget view = dst;
    int ox = 0, oy = 0;
    if (clip) {
        const PixelRect cut = clip->Intersect({0, 0, dst.width, dst.height});
        if (cut.empty()) {
            if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
            return true;
        }
        view = {dst.pixels + static_cast<ptrdiff_t>(cut.y0) * dst.pitch + cut.x0, cut.x1 - cut.x0, cut.y1 - cut.y0,
                dst.pitch};
        ox = cut.x0, oy = cut.y0;
    }
    if (shape == OwnShape::Upright) {
        t.spans->Draw(view, sx, sy, sw, sh, SpanImage::ToPixel(q.x) - ox, SpanImage::ToPixel(q.y) - oy, !t.opaque,
                      TintOf(q.color));
    } else if (const SpanImage::Turned turned = TurnOf(q, src, shape);
               const SpanImage* scaled = shape == OwnShape::Scaled ? scaled_.Get(t.serial, *t.spans, turned, frames_) : nullptr) {
        // Stretched once to its whole-pixel size, then tinted and blended as a plain blit.
        scaled->Draw(view, 0, 0, scaled->width(), scaled->height(), SpanImage::ToPixel(turned.x) - ox,
                     SpanImage::ToPixel(turned.y) - oy, true, turned.tint);
    } else {
        DrawTurnedCached(dst, view, ox, oy, t, turned, clip);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

void SdlRenderer::DrawTurnedCached(const PixelTarget& dst, const PixelTarget& view, int ox, int oy, const SdlTexture& t,
                                   const SpanImage::Turned& q, const PixelRect* clip) {
    auto same = [](const SpanImage::Turned& a, const SpanImage::Turned& b) {
        return a.sx == b.sx && a.sy == b.sy && a.sw == b.sw && a.sh == b.sh && a.x == b.x && a.y == b.y && a.w == b.w &&
               a.h == b.h && a.degrees == b.degrees && a.cx == b.cx && a.cy == b.cy && a.flipX == b.flipX &&
               a.flipY == b.flipY && a.tint == b.tint && a.clampEdges == b.clampEdges;
    };
    SdlTexture::TurnCache& cache = t.turn;
    if (!cache.seen || !same(cache.key, q) || cache.targetWidth != dst.width || cache.targetHeight != dst.height) {
        cache.key = q;  // a new turn: drawn as it is, remembered
        cache.targetWidth = dst.width;
        cache.targetHeight = dst.height;
        cache.seen = true;
        cache.frame = frames_;
        cache.picture.reset();
        t.spans->DrawTurned(dst, q, clip);
        return;
    }
    // A picture of the turn costs a sampling of all of it. A small one is worth it from the first
    // later frame the turn is met in; one over a quarter of the target (a backdrop turning in
    // steps, a wash stretched over the screen) only once it has rested two seconds, its pieces
    // sampled where drawn meanwhile: by then a still backdrop is mostly in the kept picture
    // under the frame and drawn no more.
    auto big = [&] {
        const PixelRect box = SpanImage::TurnedBounds(q).Intersect({0, 0, dst.width, dst.height});
        return box.area() * 4 > int64_t{dst.width} * dst.height;
    };
    if (!cache.picture && (cache.frame == frames_ || (frames_ - cache.frame < kBigTurnRest && big()))) {
        t.spans->DrawTurned(dst, q, clip);  // its other pieces in the same frame, or a big turn not yet at rest
        return;
    }
    if (!cache.picture)  // the same turn in a later frame: it rests, worth a picture of its own
        cache.picture = std::make_unique<SpanImage>(t.spans->TurnOnTarget(q, dst.width, dst.height, cache.at));
    cache.picture->Draw(view, 0, 0, cache.picture->width(), cache.picture->height(), cache.at.x0 - ox,
                        cache.at.y0 - oy, true);
}

SDL_Surface* SdlRenderer::OwnTarget() const {
    if (!software_) return nullptr;
    SDL_Surface* s = target_;
    if (!s) {
        SDL_Window* w = SDL_RenderGetWindow(renderer_);
        s = w ? SDL_GetWindowSurface(w) : nullptr;
    }
    if (!s || s->format->BytesPerPixel != 4 || s->pitch % 4 != 0) return nullptr;
    const Uint32 f = s->format->format;
    if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return nullptr;
    // A scaled, offset or clipped output is SDL's to draw.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect vp{};
    SDL_RenderGetViewport(renderer_, &vp);
    if (scaleX != 1 || scaleY != 1 || vp.x != 0 || vp.y != 0 || SDL_RenderIsClipEnabled(renderer_)) return nullptr;
    return s;
}

void SdlRenderer::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices) {
    if (recording_) {
        RecordTriangles(texture, vertices);
        return;
    }
    kept_ = false;
    DrawTrianglesNow(texture, vertices.data(), vertices.size());
}

void SdlRenderer::DrawTrianglesNow(const Texture* texture, const Vertex* vertices, size_t count) {
    FlushClear();
    if (count < 3) return;
    std::vector<SDL_Vertex> v(count);
    for (size_t i = 0; i < count; ++i) {
        const Vertex& s = vertices[i];
        v[i].position = {s.x, s.y};
        v[i].tex_coord = {s.u, s.v};
        v[i].color = {ToByte(s.color.r), ToByte(s.color.g), ToByte(s.color.b), ToByte(s.color.a)};
    }
    SDL_Texture* t = texture ? static_cast<const SdlTexture*>(texture)->Sdl() : nullptr;
    if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlRenderer::Present() {
    const bool partial = Commit();
    FlushClear();
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (partial && window) {
        // Only the redrawn rectangles go to the screen (none when nothing changed).
        SDL_RenderFlush(renderer_);
        std::vector<SDL_Rect> rects;
        for (const PixelRect& r : damage_.rects()) rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
        if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
        return;
    }
    SDL_RenderPresent(renderer_);
}

int SdlRenderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

bool SdlRenderer::ReadPixels(std::vector<uint32_t>& argb, int& w, int& h) {
    Commit();
    FlushClear();
    w = outputWidth();
    h = outputHeight();
    if (w <= 0 || h <= 0) return false;
    argb.assign(static_cast<size_t>(w) * h, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0) return false;
    for (uint32_t& p : argb) p |= 0xFF000000u;  // the screen is opaque
    return true;
}

}  // namespace engine
