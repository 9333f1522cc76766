// SdlRenderer's kept frame: a software target holds the last frame's pixels, the frame being
// drawn is recorded, and only where it differs from the last one is it drawn again.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlTexture.h"

namespace engine {

namespace {

// Whole pixels around a float box, `margin` wider each way, as far as the output reaches.
PixelRect Around(float x0, float y0, float x1, float y1, int margin, int width, int height) {
    if (!(x0 <= x1 && y0 <= y1)) return {};  // empty or not finite
    auto whole = [](float v, float hi) { return static_cast<int>(std::clamp(v, -4.f, hi + 4.f)); };
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const PixelRect r{whole(std::floor(x0), w) - margin, whole(std::floor(y0), h) - margin,
                      whole(std::ceil(x1), w) + margin, whole(std::ceil(y1), h) + margin};
    return r.Intersect({0, 0, width, height});
}

}  // namespace

void SdlRenderer::setPartialRedraw(bool on) {
    partial_ = on;
    kept_ = false;
}

void SdlRenderer::BeginFrame(Color clear) {
    recording_ = true;
    pendingClear_ = false;
    frame_.Reset();
    holding_.clear();
    frame_.clear = clear;
}

void SdlRenderer::Keep(DrawItem& item, const Texture* texture) {
    if (!texture) return;
    const auto* t = static_cast<const SdlTexture*>(texture);
    item.texture = t->serial;
    holding_.push_back(t->shared_from_this());
}

void SdlRenderer::Record(const Quad& q) {
    DrawItem item;
    item.quad = q;
    Keep(item, q.texture);
    const int W = outputWidth(), H = outputHeight();
    const auto* t = static_cast<const SdlTexture*>(q.texture);
    // The same choice DrawNow makes, and the pixels each way may touch. SDL places a rectangle by
    // truncating its corner, so its drawing gets two pixels of slack.
    Source src;
    const OwnShape shape = t && !(t->solid && q.angle == 0) ? ShapeOf(q, *t, src) : OwnShape::None;
    if (!t || (t->solid && q.angle == 0)) {
        item.bounds = Around(std::min(q.x, q.x + q.w), std::min(q.y, q.y + q.h), std::max(q.x, q.x + q.w),
                             std::max(q.y, q.y + q.h), 2, W, H);
    } else if (shape == OwnShape::Upright) {
        // The source cut to the picture's content, placed where the blit puts its corner.
        const PixelRect& c = t->spans->content();
        const int64_t dx = SpanImage::ToPixel(q.x), dy = SpanImage::ToPixel(q.y);
        const int64_t x0 = std::max<int64_t>(src.x, c.x0), x1 = std::min<int64_t>(int64_t{src.x} + src.w, c.x1);
        const int64_t y0 = std::max<int64_t>(src.y, c.y0), y1 = std::min<int64_t>(int64_t{src.y} + src.h, c.y1);
        auto in = [](int64_t v, int hi) { return static_cast<int>(std::clamp<int64_t>(v, 0, hi)); };
        if (x0 < x1 && y0 < y1) {
            item.bounds = {in(dx + x0 - src.x, W), in(dy + y0 - src.y, H), in(dx + x1 - src.x, W), in(dy + y1 - src.y, H)};
            item.inside = dx + x0 - src.x >= 0 && dy + y0 - src.y >= 0 && dx + x1 - src.x <= W && dy + y1 - src.y <= H;
        }
        item.placed = true;
        // The blit reads only these whole numbers, its tint (and the texture): nothing else tells
        // two apart.
        const Color& tint = q.color;
        const int placed[7] = {static_cast<int>(dx), static_cast<int>(dy), src.x, src.y, src.w, src.h,
                               (ToByte(tint.a) << 24) | (ToByte(tint.r) << 16) | (ToByte(tint.g) << 8) | ToByte(tint.b)};
        std::memcpy(item.key, placed, sizeof placed);
        frame_.Seal(item, true);
        frame_.items.push_back(item);
        return;
    } else {
        SpanImage::Turned turned;
        if (shape == OwnShape::None) {
            turned.x = q.x, turned.y = q.y, turned.w = q.w, turned.h = q.h;
            turned.degrees = q.angle, turned.cx = q.cx, turned.cy = q.cy;
        } else {
            turned = TurnOf(q, src, shape);
        }
        const PixelRect b = SpanImage::TurnedBounds(turned);
        const int slack = shape == OwnShape::None ? 2 : 0;
        item.bounds = PixelRect{b.x0 - slack, b.y0 - slack, b.x1 + slack, b.y1 + slack}.Intersect({0, 0, W, H});
        if (shape == OwnShape::None) item.clip = ClipKind::Whole;
    }
    frame_.Seal(item);
    frame_.items.push_back(item);
}

void SdlRenderer::RecordTriangles(const Texture* texture, const std::vector<Vertex>& vertices) {
    if (vertices.size() < 3) return;
    DrawItem item;
    item.triangles = true;
    item.clip = ClipKind::Whole;
    item.quad.texture = texture;
    Keep(item, texture);
    item.firstVertex = static_cast<uint32_t>(frame_.vertices.size());
    item.vertexCount = static_cast<uint32_t>(vertices.size());
    frame_.vertices.insert(frame_.vertices.end(), vertices.begin(), vertices.end());
    float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
    for (const Vertex& v : vertices) x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    item.bounds = Around(x0, y0, x1, y1, 2, outputWidth(), outputHeight());
    frame_.Seal(item);
    frame_.items.push_back(item);
}

void SdlRenderer::DrawItemNow(const DrawItem& item, const PixelRect* clip) {
    if (item.triangles) {
        DrawTrianglesNow(item.quad.texture, frame_.vertices.data() + item.firstVertex, item.vertexCount);
        return;
    }
    const Quad& q = item.quad;
    const auto* t = static_cast<const SdlTexture*>(q.texture);
    if (!clip) {
        DrawNow(q);
        return;
    }
    if (Fill fill; FillOf(q, fill)) {
        if (FillOwn(fill, clip)) return;
    } else if (t && DrawOwn(q, *t, clip)) {
        return;
    }
    // A filled rectangle is cut exactly by SDL's clip (and so is anything else, should our own
    // blit refuse after all).
    const SDL_Rect r{clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0};
    SDL_RenderSetClipRect(renderer_, &r);
    DrawNow(q);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::CopyBase(SDL_Surface* target, const PixelRect& r, bool toBase) {
    auto* px = static_cast<uint32_t*>(target->pixels);
    const int pitch = target->pitch / 4;
    const int W = frame_.width, H = frame_.height;
    const int sx = toBase ? 0 : shiftX_, sy = toBase ? 0 : shiftY_;
    // Where the base is shown moved, what it no longer covers is the bare clear colour (the
    // frame's colour mapped as SDL clears).
    const Color& c = frame_.clear;
    const uint32_t clear = SDL_MapRGBA(target->format, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    const int from = std::clamp(sx, r.x0, r.x1), to = std::clamp(W + sx, from, r.x1);  // columns the base covers
    for (int y = r.y0; y < r.y1; ++y) {
        uint32_t* screen = px + static_cast<ptrdiff_t>(y) * pitch;
        if (toBase) {
            std::memcpy(base_.data() + static_cast<size_t>(y) * W + r.x0, screen + r.x0, static_cast<size_t>(r.x1 - r.x0) * 4);
            continue;
        }
        const int by = y - sy;
        if (by < 0 || by >= H) {
            std::fill(screen + r.x0, screen + r.x1, clear);
            continue;
        }
        std::fill(screen + r.x0, screen + from, clear);
        std::memcpy(screen + from, base_.data() + static_cast<size_t>(by) * W + (from - sx), static_cast<size_t>(to - from) * 4);
        std::fill(screen + to, screen + r.x1, clear);
    }
}

void SdlRenderer::RedrawDamage(SDL_Surface* target, bool cleared) {
    // As SDL clears: the colour mapped to the target's format, written as it is.
    const Color& c = frame_.clear;
    const Uint32 px = SDL_MapRGBA(target->format, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    auto start = [&](const PixelRect& r) {
        if (!cleared) return;
        SDL_RenderFlush(renderer_);  // what SDL has queued lies underneath
        // (SDL leaves its last clip on the surface; a clear ignores it.)
        SDL_Rect sdlClip;
        SDL_GetClipRect(target, &sdlClip);
        SDL_SetClipRect(target, nullptr);
        const SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        if (baseCount_ > 0) CopyBase(target, r, false);
        else SDL_FillRect(target, &rect, px);
        SDL_SetClipRect(target, &sdlClip);
    };
    const auto begin = frame_.items.begin() + static_cast<std::ptrdiff_t>(baseCount_);
    const bool wholeOnly = std::any_of(begin, frame_.items.end(), [&](const DrawItem& item) {
        return item.clip == ClipKind::Whole && damage_.Overlaps(item.bounds);
    });
    if (!wholeOnly) {
        // Rectangle by rectangle, while its pixels are in the cache: its start, then every item
        // over it. Every pixel sees the same drawings in the same order as item by item.
        for (const PixelRect& r : damage_.rects()) {
            start(r);
            for (auto it = begin; it != frame_.items.end(); ++it)
                if (const PixelRect cut = r.Intersect(it->bounds); !cut.empty()) DrawItemNow(*it, &cut);
        }
        return;
    }
    // An item drawn only whole cannot be cut to one rectangle: every rectangle starts first, then
    // the items go over all of them, one by one.
    for (const PixelRect& r : damage_.rects()) start(r);
    for (auto it = begin; it != frame_.items.end(); ++it) {
        if (!damage_.Overlaps(it->bounds)) continue;
        if (it->clip == ClipKind::Whole) {  // the region holds all of it
            DrawItemNow(*it, nullptr);
            continue;
        }
        for (const PixelRect& r : damage_.rects())
            if (const PixelRect cut = r.Intersect(it->bounds); !cut.empty()) DrawItemNow(*it, &cut);
    }
}

bool SdlRenderer::BaseMoved(int& dx, int& dy) const {
    if (baseCount_ == 0 || baseItems_.size() != baseCount_ || frame_.items.size() < baseCount_ ||
        !(frame_.clear == baseClear_) || last_.width != frame_.width || last_.height != frame_.height)
        return false;
    int64_t mx = 0, my = 0;
    for (size_t i = 0; i < baseCount_; ++i) {
        const DrawItem& a = frame_.items[i];
        const DrawItem& b = baseItems_[i];
        if (!a.placed || !b.placed || !b.inside || a.texture != b.texture ||
            std::memcmp(a.key + 2, b.key + 2, sizeof a.key - 2 * sizeof a.key[0]) != 0)
            return false;
        const int64_t ix = int64_t{static_cast<int32_t>(a.key[0])} - static_cast<int32_t>(b.key[0]);
        const int64_t iy = int64_t{static_cast<int32_t>(a.key[1])} - static_cast<int32_t>(b.key[1]);
        if (i == 0) mx = ix, my = iy;
        else if (ix != mx || iy != my) return false;
    }
    if (std::abs(mx) >= frame_.width || std::abs(my) >= frame_.height) return false;
    dx = static_cast<int>(mx), dy = static_cast<int>(my);
    return true;
}

void SdlRenderer::TrackStillItems() {
    size_t same = 0;
    const bool comparable = last_.width == frame_.width && last_.height == frame_.height && last_.clear == frame_.clear;
    while (comparable && same < frame_.items.size() && same < last_.items.size() &&
           frame_.Same(frame_.items[same], last_, last_.items[same]))
        ++same;
    if (same < baseCount_) {  // something under the kept base changed: all of it moved alike (a shake), or drop it
        int dx = 0, dy = 0;
        if (BaseMoved(dx, dy)) {
            shiftX_ = dx, shiftY_ = dy;
        } else {
            baseCount_ = 0;
            base_ = {};
            baseItems_.clear();
            shiftX_ = shiftY_ = 0;
        }
    }
    stillCount_ = stillFrames_ == 0 ? same : std::min(stillCount_, same);
    stillFrames_ = stillCount_ == 0 ? 0 : stillFrames_ + 1;
}

bool SdlRenderer::Commit() {
    if (!recording_) return false;
    recording_ = false;
    SDL_Surface* target = OwnTarget();
    frame_.width = outputWidth();
    frame_.height = outputHeight();
    const int64_t screen = int64_t{frame_.width} * frame_.height;
    TrackStillItems();
    if (!target) {
        baseCount_ = 0;
        base_ = {};
        baseItems_.clear();
        shiftX_ = shiftY_ = 0;
    }
    // Leading items that stayed the same for a while (a background, its decoration) and cover
    // the output are kept as one picture: a redrawn rectangle starts from it. Only while frames
    // are drawn in part: a screen redrawn whole each frame would hold the picture for nothing.
    size_t snapshotAt = 0;
    if (target && baseCount_ == 0 && stillFrames_ >= kStillFrames && partialRun_ >= kStillFrames / 3) {
        int64_t covered = 0;
        for (size_t i = 0; i < stillCount_; ++i) covered += frame_.items[i].bounds.area();
        if (covered >= screen) snapshotAt = stillCount_;
    }
    // The target shows the base where the last frame had it: moved since, it is copied again whole.
    const bool baseShifted = baseCount_ > 0 && (shiftX_ != shownX_ || shiftY_ != shownY_);
    bool whole = snapshotAt > 0 || baseShifted || !target || !kept_ || target != keptSurface_ ||
                 last_.width != frame_.width || last_.height != frame_.height || !(last_.clear == frame_.clear);
    damage_.Clear();
    if (!whole) whole = !FindDamage(last_, frame_, damage_, baseCount_);
    if (whole) {
        damage_.Clear();
        if (baseCount_ > 0) {
            SDL_RenderFlush(renderer_);
            CopyBase(target, {0, 0, frame_.width, frame_.height}, false);
        } else {
            pendingClear_ = true;
            clearColor_ = frame_.clear;
        }
        auto snapshot = [&] {
            FlushClear();
            SDL_RenderFlush(renderer_);
            base_.resize(static_cast<size_t>(screen));
            CopyBase(target, {0, 0, frame_.width, frame_.height}, true);
            baseCount_ = snapshotAt;
            baseItems_.assign(frame_.items.begin(), frame_.items.begin() + static_cast<std::ptrdiff_t>(snapshotAt));
            for (DrawItem& kept : baseItems_) kept.quad.texture = nullptr;  // told apart by serial; valid only this frame
            baseClear_ = frame_.clear;
            shiftX_ = shiftY_ = 0;
        };
        for (size_t i = baseCount_; i < frame_.items.size(); ++i) {
            if (i == snapshotAt && snapshotAt > 0) snapshot();
            DrawItemNow(frame_.items[i], nullptr);
        }
        if (snapshotAt > 0 && snapshotAt == frame_.items.size()) snapshot();
        FlushClear();
        redrawn_ = screen;
    } else {
        redrawn_ = damage_.area();
        const bool hidden = !frame_.items.empty() && !frame_.items[0].triangles && HidesClear(frame_.items[0].quad);
        RedrawDamage(target, baseCount_ > 0 || !hidden);
    }
    shownX_ = shiftX_, shownY_ = shiftY_;
    partialRun_ = whole ? 0 : partialRun_ + 1;
    kept_ = target != nullptr;
    keptSurface_ = target;
    std::swap(last_, frame_);
    frame_.Reset();
    holding_.clear();
    return !whole;
}

}  // namespace engine
