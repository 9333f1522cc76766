#include "engine/render/SpanImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/render/PixelBlend.h"
#include "engine/render/WidePixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

using pixel::Lerp;
using pixel::Over;

#if defined(__SSE2__)
// Runs `half(source, destination)` over the run four pixels at a time, each pixel's channels
// widened to 16 bits (two pixels a call); returns the pixels done, all of them. The last one to
// three go four wide too, in the low lanes: most translucent runs are a ball's edge of a pixel or two.
template <class Half>
int OverFours(uint32_t* out, const uint32_t* in, int n, const Half& half) {
    const __m128i zero = _mm_setzero_si128();
    auto four = [&](__m128i s, __m128i d) {
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        return _mm_packus_epi16(lo, hi);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four(s, d));
    }
    // Up to three left, loaded into the low lanes; the lanes beyond are never stored.
    auto load = [](const uint32_t* p, int k) {
        const __m128i one = _mm_cvtsi32_si128(static_cast<int>(p[0]));
        if (k == 1) return one;
        const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        return k == 2 ? two : _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(static_cast<int>(p[2])));
    };
    if (const int k = n - i; k > 0) {
        const __m128i r = four(load(in + i, k), load(out + i, k));
        if (k == 1) {
            out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(r));
        } else {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), r);
            if (k == 3) out[i + 2] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(r, 8)));
        }
    }
    return n;
}
#endif

// Over() for a run whose alphas all lie in 1..254 (runs never mix in empty or opaque pixels), eight
// or four pixels at a time where AVX2 or SSE2 is there.
void BlendRun(uint32_t* out, const uint32_t* in, int n) {
    int i = n >= 8 && wide::Available() ? wide::BlendRun(out, in, n) : 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xff000000u));
    auto half = [&](__m128i s, __m128i d) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);  // each pixel's alpha
        const __m128i s255 = _mm_or_si128(s, _mm_unpacklo_epi8(alphaByte, zero));
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s255, a), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
    };
    i += OverFours(out + i, in + i, n - i, half);
#endif
    for (; i < n; ++i) out[i] = Over(in[i], out[i]);
}

// SDL's own tinted blend of a straight-alpha pixel, to the bit: each channel and the alpha
// scaled by the tint (x * t / 255), the colour then by that alpha where it is below 255, and put
// over the destination as c + d * (255 - a) / 255 (the alpha likewise).
inline uint32_t Modulate(uint32_t s, uint32_t d, uint32_t t) {
    const uint32_t a = (s >> 24) * (t >> 24) / 255, na = 255 - a;
    uint32_t out = (a + na * (d >> 24) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t c = ((s >> shift) & 255) * ((t >> shift) & 255) / 255;
        if (a < 255) c = c * a / 255;
        out |= (c + na * ((d >> shift) & 255) / 255) << shift;
    }
    return out;
}

// Modulate() along a run, eight or four pixels at a time where AVX2 or SSE2 is there.
void ModulateRun(uint32_t* out, const uint32_t* in, int n, uint32_t t) {
    int i = n >= 8 && wide::Available() ? wide::ModulateRun(out, in, n, t) : 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255);
    const __m128i div255 = _mm_set1_epi16(static_cast<short>(0x8081));  // (x * 0x8081) >> 23 == x / 255
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i tint = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(t)), zero);
    auto div = [&](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, div255), 7); };
    auto half = [&](__m128i s, __m128i d) {
        const __m128i m = div(_mm_mullo_epi16(s, tint));
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0xff), 0xff);
        // c * a / 255 for the colour; the alpha itself times 255 / 255. Also right at a == 255.
        const __m128i premultiplied = div(_mm_mullo_epi16(m, _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane)));
        return _mm_add_epi16(premultiplied, div(_mm_mullo_epi16(d, _mm_sub_epi16(c255, a))));
    };
    i += OverFours(out + i, in + i, n - i, half);
#endif
    for (; i < n; ++i) out[i] = Modulate(in[i], out[i], t);
}

}  // namespace

SpanImage::SpanImage(const uint32_t* px, int w, int h) : w_(w), h_(h) {
    if (w <= 0 || h <= 0 || w > std::numeric_limits<uint16_t>::max())
        throw std::invalid_argument("SpanImage: give a picture between 1 and 65535 pixels wide and at least 1 high");
    px_.assign(px, px + static_cast<size_t>(w) * h);
    CutRuns();
}

SpanImage::SpanImage(std::vector<uint32_t>&& px, int w, int h) : w_(w), h_(h) {
    if (w <= 0 || h <= 0 || w > std::numeric_limits<uint16_t>::max() || px.size() != static_cast<size_t>(w) * h)
        throw std::invalid_argument("SpanImage: give a picture between 1 and 65535 pixels wide and at least 1 high");
    px_ = std::move(px);
    CutRuns();
}

void SpanImage::CutRuns() {
    const int w = w_, h = h_;
    rowStart_.reserve(static_cast<size_t>(h) + 1);
#if defined(__SSE2__)
    // Four pixels at a time through a stretch of one kind: the alpha bytes, each 0, 255 or between.
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u)), zero = _mm_setzero_si128();
    auto fourAlphas = [&](const uint32_t* p, __m128i& clear, __m128i& opaque) {
        const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), alphaMask);
        clear = _mm_cmpeq_epi32(a, zero);
        opaque = _mm_cmpeq_epi32(a, alphaMask);
    };
#endif
    for (int y = 0; y < h; ++y) {
        rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
        const uint32_t* row = px_.data() + static_cast<size_t>(y) * w;
        int x = 0, first = w, last = 0;  // the row's content
        while (x < w) {
#if defined(__SSE2__)
            for (__m128i clear, opaque; x + 4 <= w; x += 4) {
                fourAlphas(row + x, clear, opaque);
                if (_mm_movemask_epi8(clear) != 0xffff) break;
            }
            if (x >= w) break;
#endif
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const bool opaque = a == 255;
            int end = x + 1;
#if defined(__SSE2__)
            for (__m128i clear, full; end + 4 <= w; end += 4) {
                fourAlphas(row + end, clear, full);
                // All four opaque, or all four neither clear nor opaque.
                if (_mm_movemask_epi8(opaque ? full : _mm_or_si128(clear, full)) != (opaque ? 0xffff : 0)) break;
            }
#endif
            while (end < w) {
                const uint32_t b = row[end] >> 24;
                if (b == 0 || (b == 255) != opaque) break;
                ++end;
            }
            runs_.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end - x), opaque});
            first = std::min(first, x), last = end;
            x = end;
        }
        if (first < last) content_ = content_.Union({first, y, last, y + 1});
    }
    rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
}

int SpanImage::ToPixel(float v, int lo, int hi) {
    if (!(v > static_cast<float>(lo))) return lo;
    if (!(v < static_cast<float>(hi))) return hi;
    return static_cast<int>(v);
}

void SpanImage::Draw(const PixelTarget& dst, int sx, int sy, int sw, int sh, int dx, int dy, bool blend,
                     uint32_t tint) const {
    // Clip the source to the picture, then the destination to the target, moving both together.
    // In 64 bits: any int coordinate, however far off, clips without overflow.
    int64_t x0 = std::max<int64_t>(sx, 0), y0 = std::max<int64_t>(sy, 0);
    int64_t x1 = std::min<int64_t>(int64_t{sx} + sw, w_), y1 = std::min<int64_t>(int64_t{sy} + sh, h_);
    int64_t ox = int64_t{dx} + (x0 - sx), oy = int64_t{dy} + (y0 - sy);
    if (ox < 0) x0 -= ox, ox = 0;
    if (oy < 0) y0 -= oy, oy = 0;
    x1 = std::min<int64_t>(x1, x0 + dst.width - ox);
    y1 = std::min<int64_t>(y1, y0 + dst.height - oy);
    if (x0 >= x1 || y0 >= y1) return;
    // Now 0 <= x0 < x1 <= w_ and 0 <= ox < dst.width, so every figure below fits an int.
    Blit(dst, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1),
         static_cast<int>(ox), static_cast<int>(oy), blend, tint);
}

void SpanImage::Blit(const PixelTarget& dst, int x0, int y0, int x1, int y1, int dx, int dy, bool blend,
                     uint32_t tint) const {
    const int shift = dx - x0;  // destination x of source x is x + shift
    const bool tinted = tint != 0xffffffffu;
    for (int y = y0; y < y1; ++y) {
        uint32_t* out = dst.pixels + static_cast<ptrdiff_t>(dy + y - y0) * dst.pitch + shift;
        const uint32_t* in = px_.data() + static_cast<size_t>(y) * w_;
        if (!blend && !tinted) {
            std::memcpy(out + x0, in + x0, static_cast<size_t>(x1 - x0) * 4);
            continue;
        }
        for (uint32_t i = rowStart_[y], e = rowStart_[y + 1]; i < e; ++i) {
            const Run& r = runs_[i];
            const int a = std::max<int>(r.x, x0), b = std::min<int>(r.x + r.len, x1);
            if (a >= b) {
                if (r.x >= x1) break;
                continue;
            }
            if (tinted) {
                ModulateRun(out + a, in + a, b - a, tint);
            } else if (r.opaque) {
                std::memcpy(out + a, in + a, static_cast<size_t>(b - a) * 4);
            } else {
                BlendRun(out + a, in + a, b - a);
            }
        }
    }
}

void SpanImage::DrawTurned(const PixelTarget& dst, const Turned& q, const PixelRect* clip, Sampler sampler) const {
    Sample(dst, q, false, clip, {dst.width, dst.height, 0, 0}, sampler);
}

// The box of a turned picture's four corners on the target, in unrounded pixels.
void SpanImage::TurnedCorners(const Turned& q, float& minX, float& minY, float& maxX, float& maxY) {
    const float rad = q.degrees * 3.14159265358979f / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    const float px = q.x + q.cx, py = q.y + q.cy;
    minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int k = 0; k < 4; ++k) {
        const float lx = (k & 1 ? q.w : 0) - q.cx, ly = (k & 2 ? q.h : 0) - q.cy;
        const float X = px + lx * c - ly * s, Y = py + lx * s + ly * c;
        minX = std::min(minX, X), maxX = std::max(maxX, X), minY = std::min(minY, Y), maxY = std::max(maxY, Y);
    }
}

PixelRect SpanImage::TurnedBounds(const Turned& q) {
    float minX, minY, maxX, maxY;
    TurnedCorners(q, minX, minY, maxX, maxY);
    if (!(minX <= maxX && minY <= maxY)) return {};  // not finite
    // A pixel of slack each way: the sampling's own rounding of the same corners may differ.
    constexpr float kFar = 1 << 30;
    return {ToPixel(std::floor(std::max(minX, -kFar))) - 1, ToPixel(std::floor(std::max(minY, -kFar))) - 1,
            ToPixel(std::ceil(std::min(maxX, kFar))) + 1, ToPixel(std::ceil(std::min(maxY, kFar))) + 1};
}

SpanImage SpanImage::Turn(const Turned& q, int& x, int& y) const {
    float minX, minY, maxX, maxY;
    TurnedCorners(q, minX, minY, maxX, maxY);
    x = static_cast<int>(std::floor(minX));
    y = static_cast<int>(std::floor(minY));
    const int w = std::max(1, static_cast<int>(std::ceil(maxX)) - x), h = std::max(1, static_cast<int>(std::ceil(maxY)) - y);
    Turned moved = q;
    moved.x -= static_cast<float>(x);
    moved.y -= static_cast<float>(y);
    std::vector<uint32_t> picture(static_cast<size_t>(w) * h, 0u);
    Sample(PixelTarget{picture.data(), w, h, w}, moved, true, nullptr, {w, h, 0, 0}, Sampler::Fastest);
    return SpanImage(std::move(picture), w, h);
}

SpanImage SpanImage::TurnOnTarget(const Turned& q, int width, int height, PixelRect& at) const {
    at = TurnedBounds(q).Intersect({0, 0, width, height});
    if (at.empty()) at = {0, 0, 1, 1};
    const int w = at.x1 - at.x0, h = at.y1 - at.y0;
    std::vector<uint32_t> picture(static_cast<size_t>(w) * h, 0u);
    Sample(PixelTarget{picture.data(), w, h, w}, q, true, &at, {width, height, at.x0, at.y0}, Sampler::Fastest);
    return SpanImage(std::move(picture), w, h);
}

}  // namespace engine
