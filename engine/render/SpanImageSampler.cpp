// The sampling of a turned or stretched quad: bilinear over the source's texels, tinted, and
// blended or kept, four samples a step with SSE2 and eight with AVX2 (WidePixels), all giving the
// same pixels as the one-by-one path.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/PixelBlend.h"
#include "engine/render/SpanImage.h"
#include "engine/render/WidePixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

using pixel::Lerp;
using pixel::Over;

void SpanImage::Sample(const PixelTarget& dst, const Turned& q, bool keep, const PixelRect* clip, const Frame& frame,
                       Sampler sampler) const {
    if (q.w <= 0 || q.h <= 0 || q.sw <= 0 || q.sh <= 0) return;
    const float rad = q.degrees * 3.14159265358979f / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    const float px = q.x + q.cx, py = q.y + q.cy;  // the pivot on screen
    // Screen bounds of the turned rectangle.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int k = 0; k < 4; ++k) {
        const float lx = (k & 1 ? q.w : 0) - q.cx, ly = (k & 2 ? q.h : 0) - q.cy;
        const float X = px + lx * c - ly * s, Y = py + lx * s + ly * c;
        minX = std::min(minX, X), maxX = std::max(maxX, X), minY = std::min(minY, Y), maxY = std::max(maxY, Y);
    }
    // Clamped in float first: a far-off or non-finite corner must not reach an int conversion.
    if (!(minX < frame.width && maxX > 0 && minY < frame.height && maxY > 0)) return;
    const int x0 = static_cast<int>(std::floor(std::max(minX, 0.f)));
    const int x1 = static_cast<int>(std::ceil(std::min(maxX, static_cast<float>(frame.width))));
    const int y0 = static_cast<int>(std::floor(std::max(minY, 0.f)));
    const int y1 = static_cast<int>(std::ceil(std::min(maxY, static_cast<float>(frame.height))));
    if (x0 >= x1 || y0 >= y1) return;
    if (!std::isfinite(q.sx) || !std::isfinite(q.sy) || !std::isfinite(q.sw) || !std::isfinite(q.sh) ||
        std::max({std::fabs(q.sx), std::fabs(q.sw), std::fabs(q.sy), std::fabs(q.sh)}) > 1e7f)
        return;
    // Screen to source: turn back about the pivot, undo the mirror, then scale into the source.
    const float kx = q.sw / q.w, ky = q.sh / q.h;
    const float ux = (q.flipX ? -c : c) * kx, uy = (q.flipX ? -s : s) * kx;  // du per screen x, y
    const float vx = (q.flipY ? s : -s) * ky, vy = (q.flipY ? -c : c) * ky;  // dv per screen x, y
    const float u0 = q.flipX ? q.sx + (q.w - q.cx) * kx : q.sx + q.cx * kx;
    const float v0 = q.flipY ? q.sy + (q.h - q.cy) * ky : q.sy + q.cy * ky;
    const int sx0 = std::max(0, static_cast<int>(std::floor(q.sx))), sy0 = std::max(0, static_cast<int>(std::floor(q.sy)));
    const int sx1 = std::min(w_, static_cast<int>(std::ceil(q.sx + q.sw))), sy1 = std::min(h_, static_cast<int>(std::ceil(q.sy + q.sh)));
    if (sx0 >= sx1 || sy0 >= sy1) return;  // the source lies off the picture: nothing to sample
    SpanSetup span;
    span.sx0 = sx0, span.sy0 = sy0, span.sx1 = sx1, span.sy1 = sy1;
    // Where a sample's four texels all lie inside the source: iu in [sx0, sx1 - 1), iv likewise.
    span.innerU = sx1 - sx0 > 1 ? static_cast<unsigned>(sx1 - sx0 - 1) : 0u;
    span.innerV = sy1 - sy0 > 1 ? static_cast<unsigned>(sy1 - sy0 - 1) : 0u;
    span.tint = q.tint;
    span.tinted = q.tint != 0xffffffffu;
    span.keep = keep;
    span.clamp = q.clampEdges;
    // Where along a row a linear coordinate c0 + x * dc stays inside (lo, hi).
    auto within = [](float c0, float dc, float lo, float hi, float& from, float& to) {
        if (std::fabs(dc) < 1e-9f) {
            if (c0 <= lo || c0 >= hi) from = 1, to = 0;
            return;
        }
        float a = (lo - c0) / dc, b = (hi - c0) / dc;
        if (a > b) std::swap(a, b);
        from = std::max(from, a), to = std::min(to, b);
    };
    constexpr float kOne = 65536.f;  // 16.16 fixed point along a row
    const int32_t du = static_cast<int32_t>(std::lround(ux * kOne)), dv = static_cast<int32_t>(std::lround(vx * kOne));
    // A clip only narrows the rows and the stretch of each row drawn; every sample keeps the
    // position the whole drawing gives it.
    const int rowFrom = clip ? std::max(y0, clip->y0) : y0, rowTo = clip ? std::min(y1, clip->y1) : y1;
    for (int y = rowFrom; y < rowTo; ++y) {
        uint32_t* out = dst.pixels + static_cast<ptrdiff_t>(y - frame.oy) * dst.pitch;
        const float dy = y + 0.5f - py;
        // Source position of a pixel's centre, in texel units with texel centres at .5.
        const float rowU = u0 + (x0 + 0.5f - px) * ux + dy * uy - 0.5f;
        const float rowV = v0 + (x0 + 0.5f - px) * vx + dy * vy - 0.5f;
        float from = 0, to = static_cast<float>(x1 - x0);
        within(rowU, ux, sx0 - 1.f, static_cast<float>(sx1), from, to);
        within(rowV, vx, sy0 - 1.f, static_cast<float>(sy1), from, to);
        const int a = std::max(0, static_cast<int>(std::floor(from))), b = std::min(x1 - x0, static_cast<int>(std::ceil(to)));
        if (a >= b) continue;
        int32_t u = static_cast<int32_t>(std::lround((rowU + a * ux) * kOne));
        int32_t v = static_cast<int32_t>(std::lround((rowV + a * vx) * kOne));
        int first = x0 + a, last = x0 + b;
        if (clip) {
            const int skip = std::max(0, clip->x0 - first);
            last = std::min(last, clip->x1);
            if (first + skip >= last) continue;
            first += skip;
            u = static_cast<int32_t>(static_cast<uint32_t>(u) + static_cast<uint32_t>(skip) * static_cast<uint32_t>(du));
            v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(skip) * static_cast<uint32_t>(dv));
        }
        // Upright and wide: only the stretches of the row that may not be clear (a ring's
        // inside, a glow's corners, the space around a word).
        if (dv == 0 && du > 0 && last - first >= kLiveRow && sampler != Sampler::Scalar) {
            SampleLive(out - frame.ox, first, last, u, v, du, span, sampler);
            continue;
        }
        SampleSpan(out + (first - frame.ox), last - first, u, v, du, dv, span, sampler);
    }
}

void SpanImage::SampleLive(uint32_t* row, int first, int last, int32_t u, int32_t v, int32_t du, const SpanSetup& k,
                           Sampler sampler) const {
    // A sample at texel column iu reads columns iu and iu + 1 of source rows iv and iv + 1 (rows
    // clamped to the source with clamped edges; columns keep to [sx0 - 1, sx1 - 1] either way),
    // so it is clear unless one of those is in a run. The runs of both rows, in order of x,
    // widened by one column to the left, give the columns worth sampling; gaps narrower than a
    // few samples are sampled through, which keeps the stretches long for the vector path.
    const int iv = v >> 16;
    int rows[2] = {iv, iv + 1};
    uint32_t at[2] = {0, 0}, end[2] = {0, 0};
    for (int j = 0; j < 2; ++j) {
        int y = rows[j];
        if (k.clamp) y = std::clamp(y, k.sy0, k.sy1 - 1);
        else if (y < k.sy0 || y >= k.sy1) continue;
        at[j] = rowStart_[y], end[j] = rowStart_[y + 1];
    }
    const int64_t n = last - first;
    auto firstAt = [&](int64_t column) {  // the first sample k whose column (u + k * du) >> 16 is at or past `column`
        const int64_t a = column * 65536 - u;
        return std::clamp<int64_t>(a <= 0 ? -(-a / du) : (a + du - 1) / du, 0, n);
    };
    auto draw = [&](int lo, int hi) {  // the samples at columns [lo, hi]
        const int64_t k0 = firstAt(lo), k1 = firstAt(int64_t{hi} + 1);
        if (k0 >= k1) return;
        const auto u0 = static_cast<int32_t>(static_cast<uint32_t>(u) + static_cast<uint32_t>(k0) * static_cast<uint32_t>(du));
        SampleSpan(row + first + k0, static_cast<int>(k1 - k0), u0, v, du, 0, k, sampler);
    };
    const int gap = static_cast<int>(std::min<int64_t>(int64_t{kLiveGap} * du >> 16, 1 << 20)) + 1;  // in columns
    bool open = false;
    int lo = 0, hi = 0;
    while (at[0] < end[0] || at[1] < end[1]) {
        const int j = at[1] >= end[1] || (at[0] < end[0] && runs_[at[0]].x <= runs_[at[1]].x) ? 0 : 1;
        const Run& r = runs_[at[j]++];
        const int a = std::max<int>(r.x, k.sx0), b = std::min<int>(r.x + r.len, k.sx1);
        if (a >= b) continue;
        if (open && a - 1 <= hi + gap) {
            hi = std::max(hi, b - 1);
            continue;
        }
        if (open) draw(lo, hi);
        open = true, lo = a - 1, hi = b - 1;
    }
    if (open) draw(lo, hi);
}

// One pixel of the sampling: the four texels about (u, v) in 16.16, bilinear, tinted, blended.
// The vector path below gives bit for bit the same.
inline void SpanImage::SamplePixel(uint32_t* out, int32_t u, int32_t v, const SpanSetup& k) const {
    const int iu = u >> 16, iv = v >> 16;  // floor, also below zero
    const uint32_t fu = (static_cast<uint32_t>(u) >> 8) & 255, fv = (static_cast<uint32_t>(v) >> 8) & 255;
    uint32_t p00, p10, p01, p11;
    if (static_cast<unsigned>(iu - k.sx0) < k.innerU && static_cast<unsigned>(iv - k.sy0) < k.innerV) {
        const uint32_t* p = px_.data() + static_cast<size_t>(iv) * w_ + iu;  // all four inside
        p00 = p[0], p10 = p[1], p01 = p[w_], p11 = p[w_ + 1];
    } else {
        p00 = Texel(iu, iv, k), p10 = Texel(iu + 1, iv, k), p01 = Texel(iu, iv + 1, k), p11 = Texel(iu + 1, iv + 1, k);
    }
    if ((p00 | p10 | p01 | p11) >> 24 == 0) return;
    uint32_t src = Lerp(Lerp(p00, p01, fv), Lerp(p10, p11, fv), fu);  // down the columns, then across
    if (k.tinted) {
        const uint32_t t = k.tint;
        const uint32_t r = ((src >> 16) & 255) * ((t >> 16) & 255) / 255, g = ((src >> 8) & 255) * ((t >> 8) & 255) / 255;
        src = (((src >> 24) * (t >> 24) / 255) << 24) | (r << 16) | (g << 8) | ((src & 255) * (t & 255) / 255);
    }
    const uint32_t alpha = src >> 24;
    if (alpha == 0) return;
    *out = alpha == 255 || k.keep ? src : Over(src, *out);
}

inline uint32_t SpanImage::Texel(int x, int y, const SpanSetup& k) const {
    if (k.clamp) return px_[static_cast<size_t>(std::clamp(y, k.sy0, k.sy1 - 1)) * w_ + std::clamp(x, k.sx0, k.sx1 - 1)];
    return x < k.sx0 || y < k.sy0 || x >= k.sx1 || y >= k.sy1 ? 0u : px_[static_cast<size_t>(y) * w_ + x];
}

void SpanImage::SampleSpan(uint32_t* out, int n, int32_t u, int32_t v, int32_t du, int32_t dv, const SpanSetup& k,
                           Sampler sampler) const {
    // 16.16 steps wrap as the scalar sums do: unsigned arithmetic, taken back as int32.
    auto step = [](int32_t a, int32_t d) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(d)); };
    int x = 0;
#if defined(__SSE2__)
    if (sampler != Sampler::Scalar) {
        const __m128i zero = _mm_setzero_si128(), c256 = _mm_set1_epi16(256), c255 = _mm_set1_epi16(255);
        const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
        const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
        const __m128i div255 = _mm_set1_epi16(static_cast<short>(0x8081));  // (x * 0x8081) >> 23 == x / 255
        const uint32_t t = k.tint;
        const __m128i tint = _mm_setr_epi16(static_cast<short>(t & 255), static_cast<short>((t >> 8) & 255),
                                            static_cast<short>((t >> 16) & 255), static_cast<short>(t >> 24),
                                            static_cast<short>(t & 255), static_cast<short>((t >> 8) & 255),
                                            static_cast<short>((t >> 16) & 255), static_cast<short>(t >> 24));
        // Each channel (p * (256 - f) + q * f) >> 8: at most 255 * 256, so 16 bits hold it.
        auto lerp = [&](__m128i p, __m128i q, __m128i f) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, _mm_sub_epi16(c256, f)), _mm_mullo_epi16(q, f)), 8);
        };
        auto tinted = [&](__m128i s) {
            return k.tinted ? _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(s, tint), div255), 7) : s;
        };
        // Two pixels' channels in 16-bit lanes, sampled and tinted.
        auto sample = [&](__m128i p00, __m128i p10, __m128i p01, __m128i p11, __m128i fu, __m128i fv) {
            return tinted(lerp(lerp(p00, p01, fv), lerp(p10, p11, fv), fu));
        };
        // Over() of two pixels' channels in 16-bit lanes.
        auto Over16 = [&](__m128i s, __m128i d) {
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_or_si128(s, alphaLane), a), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(c255, a)), 8));
        };
        // Four samples (two pixels' channels in each half) into o[0, 4): stored as sampled where
        // kept or opaque, blended where translucent, left where clear.
        auto put = [&](uint32_t* o, __m128i sLo, __m128i sHi) {
            const __m128i s = _mm_packus_epi16(sLo, sHi);
            const __m128i alpha = _mm_and_si128(s, alphaMask);
            const __m128i full = _mm_cmpeq_epi32(alpha, alphaMask);
            if (_mm_movemask_epi8(full) == 0xffff || (k.keep && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0)) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o), s);
                return;
            }
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o));
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
            __m128i blended = s;
            if (!k.keep) {
                const __m128i over = _mm_packus_epi16(Over16(sLo, _mm_unpacklo_epi8(d, zero)), Over16(sHi, _mm_unpackhi_epi8(d, zero)));
                blended = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, over));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, blended)));
        };
        // Four fractions as 16-bit lanes, each repeated over its pixel's four channels.
        auto spread = [](__m128i f4, __m128i& lo, __m128i& hi) {
            __m128i f = _mm_packs_epi32(f4, f4);
            f = _mm_unpacklo_epi16(f, f);
            lo = _mm_unpacklo_epi32(f, f);
            hi = _mm_unpackhi_epi32(f, f);
        };
        // A row that keeps to one source row pair (upright, or a half turn): each column of the
        // pair is blended down once, then every sample only across two of those.
        const int32_t uLast = static_cast<int32_t>(static_cast<uint32_t>(u) + static_cast<uint32_t>(n - 1) * static_cast<uint32_t>(du));
        const int lo = std::min(u >> 16, uLast >> 16), hi = std::max(u >> 16, uLast >> 16) + 1;
        if (dv == 0 && n >= 8 && lo >= k.sx0 - 2 && hi <= k.sx1 + 2) {
            thread_local std::vector<uint32_t> columns;
            columns.resize(static_cast<size_t>(hi - lo + 1) + 8);  // 8 more for the wide form's reads
            const int iv = v >> 16;
            const uint32_t fv = (static_cast<uint32_t>(v) >> 8) & 255;
            int c = lo;
            if (static_cast<unsigned>(iv - k.sy0) < k.innerV) {  // both rows inside: four columns at a time
                const __m128i f = _mm_set1_epi16(static_cast<short>(fv));
                const uint32_t* row = px_.data() + static_cast<size_t>(iv) * w_;
                for (; c < std::min(hi + 1, k.sx0); ++c) columns[c - lo] = Lerp(Texel(c, iv, k), Texel(c, iv + 1, k), fv);
                for (; c + 4 <= std::min(hi + 1, k.sx1); c += 4) {
                    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + c));
                    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + w_ + c));
                    const __m128i down = _mm_packus_epi16(lerp(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), f),
                                                          lerp(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), f));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(columns.data() + (c - lo)), down);
                }
            }
            for (; c <= hi; ++c) columns[c - lo] = Lerp(Texel(c, iv, k), Texel(c, iv + 1, k), fv);
            const uint32_t* col = columns.data();  // column iu at col[iu - lo], iu in [lo, hi]
            if (sampler == Sampler::Fastest && wide::Available()) {
                x = wide::SampleUprightRow(out, n, u, du, col, lo, k.tint, k.tinted, k.keep);
                u = static_cast<int32_t>(static_cast<uint32_t>(u) + static_cast<uint32_t>(x) * static_cast<uint32_t>(du));
            }
            for (; x + 4 <= n; x += 4) {
                int32_t uu[4];
                for (int j = 0; j < 4; ++j) uu[j] = u, u = step(u, du);
                const __m128i t0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(col + ((uu[0] >> 16) - lo)));
                const __m128i t1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(col + ((uu[1] >> 16) - lo)));
                const __m128i t2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(col + ((uu[2] >> 16) - lo)));
                const __m128i t3 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(col + ((uu[3] >> 16) - lo)));
                const __m128i ab = _mm_unpacklo_epi32(t0, t1), cd = _mm_unpacklo_epi32(t2, t3);
                const __m128i left = _mm_unpacklo_epi64(ab, cd), right = _mm_unpackhi_epi64(ab, cd);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(_mm_or_si128(left, right), alphaMask), zero)) == 0xffff)
                    continue;  // all clear
                __m128i fLo, fHi;
                spread(_mm_setr_epi32(static_cast<int>((static_cast<uint32_t>(uu[0]) >> 8) & 255),
                                      static_cast<int>((static_cast<uint32_t>(uu[1]) >> 8) & 255),
                                      static_cast<int>((static_cast<uint32_t>(uu[2]) >> 8) & 255),
                                      static_cast<int>((static_cast<uint32_t>(uu[3]) >> 8) & 255)),
                       fLo, fHi);
                put(out + x, tinted(lerp(_mm_unpacklo_epi8(left, zero), _mm_unpacklo_epi8(right, zero), fLo)),
                    tinted(lerp(_mm_unpackhi_epi8(left, zero), _mm_unpackhi_epi8(right, zero), fHi)));
            }
            for (; x < n; ++x, u = step(u, du)) SamplePixel(out + x, u, v, k);
            return;
        }
        if (sampler == Sampler::Fastest && n >= 8 && w_ < 32768 && h_ < 32768 && wide::Available()) {
            const wide::Texels texels{px_.data(), w_, h_, k.sx0, k.sy0, k.sx1, k.sy1, k.innerU, k.innerV, k.clamp};
            x = wide::SampleRow(out, n, u, v, du, dv, texels, k.tint, k.tinted, k.keep);
            u = static_cast<int32_t>(static_cast<uint32_t>(u) + static_cast<uint32_t>(x) * static_cast<uint32_t>(du));
            v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(x) * static_cast<uint32_t>(dv));
        }
        // The four samples' positions side by side: their fractions and texels come from these.
        const int32_t u1 = step(u, du), u2 = step(u1, du), u3 = step(u2, du);
        const int32_t v1 = step(v, dv), v2 = step(v1, dv), v3 = step(v2, dv);
        __m128i u4 = _mm_setr_epi32(u, u1, u2, u3), v4 = _mm_setr_epi32(v, v1, v2, v3);
        const __m128i du4 = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(du) * 4u));
        const __m128i dv4 = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(dv) * 4u));
        const __m128i byte = _mm_set1_epi32(255);
        // Where all four texels of a sample are inside: sx0 <= iu < sx0 + innerU, likewise iv.
        const __m128i uBelow = _mm_set1_epi32(k.sx0 - 1), uEnd = _mm_set1_epi32(k.sx0 + static_cast<int>(k.innerU));
        const __m128i vBelow = _mm_set1_epi32(k.sy0 - 1), vEnd = _mm_set1_epi32(k.sy0 + static_cast<int>(k.innerV));
        // Inside, a texel's index iv * w + iu from the 16-bit pair (iu, iv) in one multiply-add.
        const bool pairs = w_ < 32768 && h_ < 32768;
        const __m128i rowStep = _mm_set1_epi32(static_cast<int>((static_cast<uint32_t>(w_) << 16) | 1u));
        const __m128i lowHalf = _mm_set1_epi32(0xffff);
        for (; x + 4 <= n; x += 4) {
            __m128i top[4], bottom[4];
            const __m128i iu4 = _mm_srai_epi32(u4, 16), iv4 = _mm_srai_epi32(v4, 16);
            const __m128i inside = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(iu4, uBelow), _mm_cmpgt_epi32(uEnd, iu4)),
                                                 _mm_and_si128(_mm_cmpgt_epi32(iv4, vBelow), _mm_cmpgt_epi32(vEnd, iv4)));
            if (pairs && _mm_movemask_epi8(inside) == 0xffff) {
                alignas(16) int32_t at[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(at),
                                _mm_madd_epi16(_mm_or_si128(_mm_and_si128(iu4, lowHalf), _mm_slli_epi32(iv4, 16)), rowStep));
                const uint32_t* p = px_.data();
                top[0] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[0]));
                bottom[0] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[0] + w_));
                top[1] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[1]));
                bottom[1] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[1] + w_));
                top[2] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[2]));
                bottom[2] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[2] + w_));
                top[3] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[3]));
                bottom[3] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[3] + w_));
            } else {  // near the source's edge: texel by texel
                alignas(16) int32_t iu[4], iv[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(iu), iu4);
                _mm_store_si128(reinterpret_cast<__m128i*>(iv), iv4);
                for (int j = 0; j < 4; ++j) {
                    top[j] = _mm_setr_epi32(static_cast<int>(Texel(iu[j], iv[j], k)), static_cast<int>(Texel(iu[j] + 1, iv[j], k)), 0, 0);
                    bottom[j] = _mm_setr_epi32(static_cast<int>(Texel(iu[j], iv[j] + 1, k)),
                                               static_cast<int>(Texel(iu[j] + 1, iv[j] + 1, k)), 0, 0);
                }
            }
            const __m128i fu4 = _mm_and_si128(_mm_srli_epi32(u4, 8), byte), fv4 = _mm_and_si128(_mm_srli_epi32(v4, 8), byte);
            u4 = _mm_add_epi32(u4, du4), v4 = _mm_add_epi32(v4, dv4);
            const __m128i any = _mm_or_si128(_mm_or_si128(_mm_or_si128(top[0], top[1]), _mm_or_si128(top[2], top[3])),
                                             _mm_or_si128(_mm_or_si128(bottom[0], bottom[1]), _mm_or_si128(bottom[2], bottom[3])));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, alphaMask), zero)) == 0xffff) continue;  // all clear
            // [p00 p10] of each pixel into four-pixel vectors of p00 and of p10, likewise below.
            const __m128i tAB = _mm_unpacklo_epi32(top[0], top[1]), tCD = _mm_unpacklo_epi32(top[2], top[3]);
            const __m128i bAB = _mm_unpacklo_epi32(bottom[0], bottom[1]), bCD = _mm_unpacklo_epi32(bottom[2], bottom[3]);
            const __m128i p00 = _mm_unpacklo_epi64(tAB, tCD), p10 = _mm_unpackhi_epi64(tAB, tCD);
            const __m128i p01 = _mm_unpacklo_epi64(bAB, bCD), p11 = _mm_unpackhi_epi64(bAB, bCD);
            __m128i fuLo, fuHi, fvLo, fvHi;
            spread(fu4, fuLo, fuHi);
            spread(fv4, fvLo, fvHi);
            const __m128i sLo = sample(_mm_unpacklo_epi8(p00, zero), _mm_unpacklo_epi8(p10, zero),
                                       _mm_unpacklo_epi8(p01, zero), _mm_unpacklo_epi8(p11, zero), fuLo, fvLo);
            const __m128i sHi = sample(_mm_unpackhi_epi8(p00, zero), _mm_unpackhi_epi8(p10, zero),
                                       _mm_unpackhi_epi8(p01, zero), _mm_unpackhi_epi8(p11, zero), fuHi, fvHi);
            put(out + x, sLo, sHi);
        }
        u = _mm_cvtsi128_si32(u4), v = _mm_cvtsi128_si32(v4);  // where the rest of the row goes on
    }
#else
    (void)sampler;
#endif
    for (; x < n; ++x, u = step(u, du), v = step(v, dv)) SamplePixel(out + x, u, v, k);
}

}  // namespace engine
